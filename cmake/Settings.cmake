# Writes the shipped settings, with the digests of the level packages that the build has baked.

file(GLOB packages "${data}/games/quillmoor/level*.pack")
foreach(package IN LISTS packages)
    string(REGEX REPLACE ".*/level([0-9]+)\\.pack" "\\1" level "${package}")
    file(SHA256 "${package}" digest)
    list(APPEND entries "\"${level}\": \"${digest}\"")
endforeach()
list(JOIN entries ",\n        " digests)
configure_file("${template}" "${data}/settings.json" @ONLY)
file(TOUCH "${data}/settings.json")
