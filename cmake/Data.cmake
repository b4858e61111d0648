# Bakes assets/ into the data folder beside the programs.

set(QUILLMOOR_BAKE_CACHE "${PROJECT_BINARY_DIR}/bake-cache" CACHE PATH "Where the bake keeps the pictures it has painted")
set(data "${PROJECT_BINARY_DIR}/data")
set(assets "${PROJECT_SOURCE_DIR}/assets")

# One bake uses every core; a second fills the gaps while the first reads its sources.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS bake=2)

function(bake_pack source pack)
    cmake_path(GET pack STEM name)
    set(depfile "${PROJECT_BINARY_DIR}/${name}.pack.d")
    add_custom_command(OUTPUT "${pack}"
        COMMAND quillmoor-bake pack "${source}" "${pack}" "${QUILLMOOR_BAKE_CACHE}" "${depfile}"
        DEPENDS quillmoor-bake "${source}"
        DEPFILE "${depfile}" JOB_POOL bake COMMENT "Baking ${name}" VERBATIM)
    set(baked ${baked} "${pack}" PARENT_SCOPE)
endfunction()

file(GLOB rooms CONFIGURE_DEPENDS "${assets}/level*/room.svg")
foreach(room IN LISTS rooms)
    string(REGEX REPLACE ".*/level([0-9]+)/room.svg" "\\1" level "${room}")
    if(level LESS 11)
        bake_pack("${room}" "${data}/level${level}.pack")
    else()
        list(APPEND packages "${data}/games/quillmoor/level${level}.pack")
        bake_pack("${room}" "${data}/games/quillmoor/level${level}.pack")
    endif()
endforeach()
bake_pack("${assets}/shell/shell.svg" "${data}/shell.pack")
bake_pack("${assets}/shell/ads.svg" "${data}/ads.pack")

add_custom_command(OUTPUT "${data}/bgSound.wav"
    COMMAND quillmoor-bake tune "${assets}/tune/quillmoor.score" "${data}/bgSound.wav"
    DEPENDS quillmoor-bake "${assets}/tune/quillmoor.score" COMMENT "Playing the tune" VERBATIM)

add_custom_command(OUTPUT "${data}/settings.json"
    COMMAND "${CMAKE_COMMAND}" "-Ddata=${data}" "-Dtemplate=${assets}/settings.json.in"
            -P "${PROJECT_SOURCE_DIR}/cmake/Settings.cmake"
    DEPENDS "${assets}/settings.json.in" "${PROJECT_SOURCE_DIR}/cmake/Settings.cmake" ${packages}
    COMMENT "Writing the settings" VERBATIM)

# The bold of each face that text set by code may use, in the order of stage::Faces.
find_file(QUILLMOOR_FONT LinLibertine_RB.otf PATHS /usr/share/fonts/opentype/linux-libertine REQUIRED)
configure_file("${QUILLMOOR_FONT}" "${data}/text.otf" COPYONLY)
find_file(QUILLMOOR_ROUNDED_FONT Quicksand-Bold.ttf PATHS /usr/share/fonts/truetype/quicksand REQUIRED)
configure_file("${QUILLMOOR_ROUNDED_FONT}" "${data}/rounded.ttf" COPYONLY)
find_file(QUILLMOOR_SCRIPT_FONT DancingScript-Bold.otf PATHS /usr/share/fonts/opentype/dancingscript REQUIRED)
configure_file("${QUILLMOOR_SCRIPT_FONT}" "${data}/script.otf" COPYONLY)

add_custom_target(baked-data ALL DEPENDS ${baked} "${data}/bgSound.wav" "${data}/settings.json")

# The web page's own pictures: the icons of the installed game, and the card that asks for the phone to be turned.
function(paint_picture source width png)
    add_custom_command(OUTPUT "${png}"
        COMMAND quillmoor-bake picture "${source}" ${width} "${png}"
        DEPENDS quillmoor-bake "${source}" COMMENT "Painting ${png}" VERBATIM)
    set(painted ${painted} "${png}" PARENT_SCOPE)
endfunction()
set(page "${data}/page")
foreach(size 180 192 512)
    paint_picture("${assets}/web/icon.svg" ${size} "${page}/icon-${size}.png")
endforeach()
paint_picture("${assets}/web/turn.svg" 960 "${page}/turn.webp")
add_custom_target(page-pictures ALL DEPENDS ${painted})

