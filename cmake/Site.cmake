# The web version's folder, as a static web host serves it: the page, its pictures, the program and the data.

set(page_sources "${PROJECT_SOURCE_DIR}/platform/web/page")
set(page_files index.html page.js page.css manifest.webmanifest)

# Copies `files` from `from` into `site`, and names the copies in `out`.
function(site_copy out site from)
    set(copies)
    foreach(file IN LISTS ARGN)
        add_custom_command(OUTPUT "${site}/${file}"
            COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${from}/${file}" "${site}/${file}"
            DEPENDS "${from}/${file}" VERBATIM)
        list(APPEND copies "${site}/${file}")
    endforeach()
    set(${out} ${${out}} ${copies} PARENT_SCOPE)
endfunction()

# Makes the target `name`, which fills `site` with the page, the pictures in `pictures` and the program's files in
# `PROGRAM` (given by name, as built into the folder `program_folder`), and its folder data/ with the baked `data`.
function(add_site name site pictures data program_folder)
    cmake_parse_arguments(PARSE_ARGV 5 site "" "" "PROGRAM;DEPENDS")
    set(files)
    site_copy(files "${site}" "${page_sources}" ${page_files})
    site_copy(files "${site}" "${pictures}" icon-180.png icon-192.png icon-512.png turn.png)
    site_copy(files "${site}/data" "${data}" shell.pack ads.pack settings.json text.otf bgSound.wav)
    if(site_PROGRAM)
        site_copy(files "${site}" "${program_folder}" ${site_PROGRAM})
    endif()
    # The rooms' packs are many and large: they are kept as each is first fetched, not all at install.
    file(GLOB rooms CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/level*/room.svg")
    set(names)
    foreach(room IN LISTS rooms)
        string(REGEX REPLACE ".*/level([0-9]+)/room.svg" "\\1" level "${room}")
        if(level LESS 11)
            list(APPEND names level${level}.pack)
        else()
            list(APPEND names games/quillmoor/level${level}.pack)
        endif()
    endforeach()
    set(packs)
    site_copy(packs "${site}/data" "${data}" ${names})

    set(core index.html page.js page.css manifest.webmanifest icon-192.png icon-512.png turn.png
             data/shell.pack data/ads.pack data/settings.json data/text.otf data/bgSound.wav ${site_PROGRAM})
    add_custom_command(OUTPUT "${site}/sw.js"
        COMMAND "${CMAKE_COMMAND}" "-Dsite=${site}" "-Dtemplate=${page_sources}/sw.js" "-Dcore=${core}"
                -P "${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake"
        DEPENDS "${page_sources}/sw.js" "${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake" ${files} ${packs}
        COMMENT "Writing the service worker" VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${files} ${packs} "${site}/sw.js" ${site_DEPENDS})
endfunction()
