# Writes the service worker into `site` from `template`, naming the files in `core` that it keeps from the start.
# Its build tag follows every file in the folder, so that a new build is a new worker and is installed at once.

file(GLOB_RECURSE files FOLLOW_SYMLINKS RELATIVE "${site}" "${site}/*")
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
foreach(file IN LISTS files)
    file(SHA256 "${site}/${file}" digest)
    string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 tag "${digests}")
string(SUBSTRING "${tag}" 0 16 tag)

set(names "")
foreach(file IN LISTS core)
    string(APPEND names "'${file}', ")
endforeach()
file(READ "${template}" worker)
string(REPLACE "self.quillmoorCore ?? ['./']" "['./', ${names}]" worker "${worker}")
file(WRITE "${site}/sw.js.new" "// Build ${tag}\n${worker}")
file(RENAME "${site}/sw.js.new" "${site}/sw.js")
