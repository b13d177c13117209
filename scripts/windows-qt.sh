#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt 6.4.2 for x86_64 Windows from Debian's own source packages
# (qtbase, qtshadertools, qtmultimedia with Media Foundation) with Debian's
# MinGW-w64, once, into a cache outside the clone that later clones reuse:
# ${XDG_CACHE_HOME:-~/.cache}/quillow/qt-6.4.2-mingw64. Prints where it is.
# The first step of the game's Windows build; not yet called by ./dev.
# Each step ran on a 2-core machine: qtbase about 16 min, qtshadertools and
# qtmultimedia about 4 min more; the cache is some 100 MB.
set -euo pipefail

version=6.4.2
cache="${XDG_CACHE_HOME:-$HOME/.cache}/quillow"
prefix="$cache/qt-$version-mingw64"
work="$cache/qt-$version-mingw64-work"
jobs=$(nproc 2>/dev/null || echo 2)

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# Debian's sources for the same mirror the binary packages come from.
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    say "adding Debian's source packages to apt"
    "${sudo[@]}" tee /etc/apt/sources.list.d/quillow-sources.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    dpkg-dev g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev qt6-base-dev-tools \
    qt6-shader-baker qt6-shadertools-dev >/dev/null

mkdir -p "$work"
cd "$work"
for source in qt6-base qt6-shadertools qt6-multimedia; do
    ls -d "$source"-*/ >/dev/null 2>&1 || apt-get source --download-only -qq "$source" >/dev/null
done
for tarball in qt6-base_*.orig.tar.* qt6-shadertools_*.orig.tar.* qt6-multimedia_*.orig.tar.*; do
    folder=$(tar -tf "$tarball" | head -1 | cut -d/ -f1 || true)
    [ -d "$folder" ] || tar -xf "$tarball"
done

# Qt's DLLs and the game share one C++ runtime: nothing is linked
# statically here.
cat > toolchain.cmake <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN

say "configuring qtbase for Windows"
cmake -G Ninja -S qtbase-everywhere-src-$version -B build-qtbase \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=ON \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_openssl=OFF -DFEATURE_tabletevent=OFF -DFEATURE_network=ON \
    -DFEATURE_testlib=OFF -DFEATURE_concurrent=ON -DFEATURE_sql_sqlite=OFF >/dev/null
say "building qtbase (about 20 minutes on two cores)"
cmake --build build-qtbase --parallel "$jobs"
cmake --install build-qtbase >/dev/null

# The other modules configure through the cross-built Qt's own wrapper.
modules=(-G Ninja -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
         -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF)
say "building qtshadertools for Windows"
"$prefix/bin/qt-cmake" "${modules[@]}" -S qtshadertools-everywhere-src-$version -B build-qtshadertools >/dev/null
cmake --build build-qtshadertools --parallel "$jobs"
cmake --install build-qtshadertools >/dev/null

# Media Foundation's sources name headers and libraries with capitals that
# MinGW-w64 spells in lower case; Windows' file system does not mind, this
# one does. Links in a folder of their own, and the libraries by path.
say "building qtmultimedia for Windows, with Media Foundation"
mkdir -p mixed-case-headers
for header in Mferror Mfidl Mfreadwrite Wmcodecdsp InitGuid Dbt Functiondiscoverykeys_devpkey; do
    ln -sf "/usr/x86_64-w64-mingw32/include/$(echo "$header" | tr 'A-Z' 'a-z').h" "mixed-case-headers/$header.h"
done
ln -sf "$prefix/include/QtCore/qurl.h" mixed-case-headers/QUrl.h
libraries=()
for library in MF:mf MFUUID:mfuuid MFPLAT:mfplat MFCORE:mfcore PROPSYS:propsys; do
    libraries+=(-DWMF_${library%%:*}_LIBRARY=/usr/x86_64-w64-mingw32/lib/lib${library##*:}.a)
done
"$prefix/bin/qt-cmake" "${modules[@]}" "${libraries[@]}" -DCMAKE_CXX_FLAGS="-I$work/mixed-case-headers" \
    -DFEATURE_gstreamer=OFF -DFEATURE_ffmpeg=OFF \
    -S qtmultimedia-everywhere-src-$version -B build-qtmultimedia >/dev/null
cmake --build build-qtmultimedia --parallel "$jobs"
cmake --install build-qtmultimedia >/dev/null
touch "$prefix/.complete"
echo "$prefix"
