# The game for a phone's browser. Its output, site/, is all that a static web host needs: the page, the
# program, the page's two helper scripts and data/ with the same packs as the desktop build.
set(QUILLMOOR_NODE_MODULES "${PROJECT_SOURCE_DIR}/node_modules" CACHE PATH "Where npm installed the page's packages")
set(QUILLMOOR_JSON_HEADERS "/usr/include" CACHE PATH "The folder that holds nlohmann/json.hpp")
if(NOT QUILLMOOR_BAKED_DATA)
    message(FATAL_ERROR "The web build takes the packs of a desktop build: set QUILLMOOR_BAKED_DATA")
endif()

set(site "${PROJECT_BINARY_DIR}/site")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${site}")

# The JSON library is all headers; only it is taken from the system's include folder.
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/include" "${site}")
file(CREATE_LINK "${QUILLMOOR_JSON_HEADERS}/nlohmann" "${PROJECT_BINARY_DIR}/include/nlohmann" SYMBOLIC)
add_library(json INTERFACE)
target_include_directories(json SYSTEM INTERFACE "${PROJECT_BINARY_DIR}/include")

# The stage throws PackError and ArtError. The browser's own exceptions cost nothing until one is thrown, where
# those made of calls out to JavaScript slow down every call that might throw (reading a pack's manifest took a
# third longer).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_layer(stage stage PRIVATE json)
add_layer(shell shell PUBLIC stage PRIVATE json)
add_layer(rooms rooms PUBLIC shell)
# The rooms' tables are three quarters of the program, and run once a level starts: built for size, the program is
# 1.4 MB instead of 2.1 (506 KB instead of 618 compressed), which a phone fetches on its first visit, and no slower.
target_compile_options(rooms PRIVATE -Os)

# The desktop's platform files that need no library of the desktop, and the browser's own.
file(GLOB web_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/platform/web/*.cpp")
list(FILTER web_sources EXCLUDE REGEX "/main\\.cpp$")
add_library(platform STATIC platform/house_ads.cpp platform/halo.cpp platform/record_text.cpp platform/zip_reader.cpp
            ${web_sources})
target_link_libraries(platform PUBLIC shell PRIVATE json)

set(glue "${PROJECT_SOURCE_DIR}/platform/web/browser.js")
add_executable(quillmoor platform/web/main.cpp)
target_link_libraries(quillmoor PRIVATE platform rooms)
set_target_properties(quillmoor PROPERTIES SUFFIX ".js" LINK_DEPENDS "${glue}")
target_link_options(quillmoor PRIVATE "--js-library=${glue}" -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
                    -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sENVIRONMENT=web)

# The inflater and the digest come from npm, pinned by the lockfile.
set(helpers "${QUILLMOOR_NODE_MODULES}/fflate/umd/index.js" "${QUILLMOOR_NODE_MODULES}/js-sha256/build/sha256.min.js")
foreach(helper IN LISTS helpers)
    if(NOT EXISTS "${helper}")
        message(FATAL_ERROR "${helper} is missing: run npm ci at the top of the project")
    endif()
endforeach()
add_custom_command(OUTPUT "${site}/inflate.js" "${site}/sha256.js" "${site}/index.html"
    COMMAND "${CMAKE_COMMAND}" -E copy "${QUILLMOOR_NODE_MODULES}/fflate/umd/index.js" "${site}/inflate.js"
    COMMAND "${CMAKE_COMMAND}" -E copy "${QUILLMOOR_NODE_MODULES}/js-sha256/build/sha256.min.js" "${site}/sha256.js"
    COMMAND "${CMAKE_COMMAND}" -E copy "${PROJECT_SOURCE_DIR}/platform/web/index.html" "${site}/index.html"
    DEPENDS ${helpers} "${PROJECT_SOURCE_DIR}/platform/web/index.html" VERBATIM)
add_custom_target(page ALL DEPENDS "${site}/inflate.js" "${site}/sha256.js" "${site}/index.html")

# A link to the desktop build's data: copy the site with `cp -rL` to put it on a host.
file(CREATE_LINK "${QUILLMOOR_BAKED_DATA}" "${site}/data" SYMBOLIC)

include(cmake/Page.cmake)
add_page("${site}")
