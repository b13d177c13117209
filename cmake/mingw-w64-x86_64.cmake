# SPDX-License-Identifier: MIT
# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (package
# mingw-w64). Use with cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(quillow_mingw x86_64-w64-mingw32)
# The posix thread model: GCC 12's win32 model has no std::thread or std::mutex.
set(CMAKE_C_COMPILER ${quillow_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quillow_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${quillow_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${quillow_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Nothing is linked statically here: the game and Qt's DLLs must share one
# C++ runtime. Programs that use no Qt link theirs in (tests/windows).
