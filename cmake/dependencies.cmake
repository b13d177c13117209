# SPDX-License-Identifier: MIT
# Everything the build takes from outside, found once before any folder is
# added, so that a folder links what it uses whatever order the folders come
# in. On Linux all of it comes from Debian's packages (./dev installs them).
find_package(PkgConfig REQUIRED)
if(NOT WIN32)
    # The wave player's PulseAudio back end reads the file with libsndfile.
    pkg_check_modules(PULSE_SIMPLE REQUIRED IMPORTED_TARGET GLOBAL libpulse-simple)
endif()
# The back end, the checker and the tests' fixtures read and write sounds.
if(NOT WIN32 OR NOT (QUILLOW_BELOW_WINDOW OR QUILLOW_GAME_ONLY))
    pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET GLOBAL sndfile)
endif()
if(QUILLOW_BELOW_WINDOW)
    return()
endif()

find_package(Qt6 REQUIRED COMPONENTS Gui Widgets Multimedia)
if(QUILLOW_GAME_ONLY)
    return()
endif()
# The generator draws the design's pictures from SVG.
find_package(Qt6 REQUIRED COMPONENTS Svg)
# libjpeg-turbo (libjpeg62-turbo-dev) writes the full-colour JPEG files.
find_package(JPEG REQUIRED)
pkg_check_modules(LAME REQUIRED IMPORTED_TARGET GLOBAL lame)

if(BUILD_TESTING)
    find_package(GTest REQUIRED)
    find_package(Qt6 REQUIRED COMPONENTS Test)
    # The tests and benchmarks watch and close the real window through xcb.
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET GLOBAL xcb)
endif()
