# SPDX-License-Identifier: MIT
# The Windows resources of the game's program file: its icon, the generated
# window icon, and its version information. The Windows tests build them
# too, so a cross build checks them without Qt.
function(quillow_add_program_resources target)
    set(QUILLOW_ICON_FILE ${PROJECT_SOURCE_DIR}/assets/icon.ico)
    configure_file(${PROJECT_SOURCE_DIR}/app/quillow.rc.in ${CMAKE_CURRENT_BINARY_DIR}/quillow.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/quillow.rc)
endfunction()
