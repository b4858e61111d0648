# The page around the game in `site`: its style and script, the manifest that makes it installable, and the service
# worker that keeps it for offline play. Its pictures are baked with the data, into data/page/.

function(add_page site)
    set(sources "${PROJECT_SOURCE_DIR}/platform/web/page")
    set(files)
    foreach(file page.js page.css manifest.webmanifest dusk.svg)
        add_custom_command(OUTPUT "${site}/${file}"
            COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${sources}/${file}" "${site}/${file}"
            DEPENDS "${sources}/${file}" VERBATIM)
        list(APPEND files "${site}/${file}")
    endforeach()

    # What the title needs, kept from the start; the rooms' packs are kept as each is first fetched.
    set(core index.html page.js page.css manifest.webmanifest dusk.svg inflate.js sha256.js quillmoor.js quillmoor.wasm
             data/page/icon-192.png data/page/icon-512.png data/page/turn.webp data/shell.pack data/ads.pack
             data/settings.json data/text.otf data/rounded.ttf data/script.otf data/bgSound.wav)
    add_custom_command(OUTPUT "${site}/sw.js"
        COMMAND "${CMAKE_COMMAND}" "-Dsite=${site}" "-Dtemplate=${sources}/sw.js" "-Dcore=${core}"
                -P "${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake"
        DEPENDS "${sources}/sw.js" "${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake" ${files} quillmoor
                "${site}/index.html" "${site}/quillmoor.js"
        COMMENT "Writing the service worker" VERBATIM)
    add_custom_target(page-files ALL DEPENDS ${files} "${site}/sw.js")
endfunction()
