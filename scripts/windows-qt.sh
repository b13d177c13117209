#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt 6.4.2 for x86_64 Windows from Debian's own source packages
# (qtbase, qtshadertools, qtmultimedia with Media Foundation) with Debian's
# MinGW-w64, once, into a cache outside the clone that later clones reuse:
# ${XDG_CACHE_HOME:-~/.cache}/quillow/qt-6.4.2-mingw64. Prints where it is.
# ./dev package --windows and ./dev test --windows call it. On a 2-core
# machine qtbase takes about 16 min, qtshadertools and qtmultimedia about 4
# min more; the cache is some 100 MB. The sources and the build folders
# (2 GB) go once the cache is complete.
#
# A project configures against the cache with its bin/qt-cmake, naming the
# toolchain each time (-DQT_CHAINLOAD_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# and -DQT_HOST_PATH=/usr): the one the cache was built with may have gone
# with the clone that built it.
set -euo pipefail
# Everything but the answer goes to the standard error.
exec 3>&1 1>&2

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

version=6.4.2
cache="${XDG_CACHE_HOME:-$HOME/.cache}/quillow"
prefix="$cache/qt-$version-mingw64"
work="$cache/qt-$version-mingw64-work"
jobs=$(nproc 2>/dev/null || echo 2)

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

# What the build is made of. The cache records it and is built afresh when
# any of it changes: the features, the compilers the toolchain names.
qtbase_options=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=ON
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_openssl=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_network=ON -DFEATURE_testlib=OFF -DFEATURE_concurrent=ON -DFEATURE_sql_sqlite=OFF)
module_options=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF)
multimedia_options=(-DFEATURE_gstreamer=OFF -DFEATURE_ffmpeg=OFF)
# Media Foundation's sources name headers and libraries with capitals that
# MinGW-w64 spells in lower case; Windows' file system does not mind, this
# one does: links to the headers, and the libraries by path.
mixed_case_headers=(Mferror Mfidl Mfreadwrite Wmcodecdsp InitGuid Dbt Functiondiscoverykeys_devpkey)
for library in MF:mf MFUUID:mfuuid MFPLAT:mfplat MFCORE:mfcore PROPSYS:propsys; do
    multimedia_options+=(-DWMF_${library%%:*}_LIBRARY=/usr/x86_64-w64-mingw32/lib/lib${library##*:}.a)
done
# The toolchain's settings, not its comments, and the versions of the
# compiler and of the host's Qt tools.
describe_recipe() {
    local toolchain_settings versions
    toolchain_settings=$(grep -v '^[[:space:]]*#' "$toolchain" | sha256sum | cut -d' ' -f1)
    versions=$(dpkg-query -W -f='${Package} ${Version} ' g++-mingw-w64-x86-64-posix qt6-base-dev 2>/dev/null || true)
    echo "Qt $version; qtbase ${qtbase_options[*]}; modules ${module_options[*]};" \
        "multimedia ${multimedia_options[*]} ${mixed_case_headers[*]}; toolchain $toolchain_settings; $versions"
}
recipe=$(describe_recipe)

# One build at a time into the cache, which other clones may be reading.
mkdir -p "$cache"
exec 9>"$cache/qt-$version-mingw64.lock"
flock 9
if [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.complete")" = "$recipe" ]; then
    echo "$prefix" >&3
    exit 0
fi
rm -rf "$prefix"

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
# Now with the compiler's version, where it was not installed before.
recipe=$(describe_recipe)

mkdir -p "$work"
cd "$work"
# A build cut short goes on where it stopped, unless it was of another recipe.
if [ "$(cat recipe 2>/dev/null)" != "$recipe" ]; then
    rm -rf build-qtbase build-qtshadertools build-qtmultimedia
    echo "$recipe" > recipe
fi
for source in qt6-base qt6-shadertools qt6-multimedia; do
    ls "$source"_*.orig.tar.* >/dev/null 2>&1 || apt-get source --download-only -qq "$source" >/dev/null
done
for tarball in qt6-base_*.orig.tar.* qt6-shadertools_*.orig.tar.* qt6-multimedia_*.orig.tar.*; do
    folder=$(tar -tf "$tarball" | head -1 | cut -d/ -f1 || true)
    [ -d "$folder" ] || tar -xf "$tarball"
done

# The game's own toolchain, which links nothing statically: Qt's DLLs and
# the game share one C++ runtime. The features cut are those the game does
# not use.
say "configuring qtbase for Windows"
cmake -G Ninja -S qtbase-everywhere-src-$version -B build-qtbase -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${qtbase_options[@]}" >/dev/null
say "building qtbase (about 20 minutes on two cores)"
cmake --build build-qtbase --parallel "$jobs"
cmake --install build-qtbase >/dev/null

# The other modules configure through the cross-built Qt's own wrapper.
modules=(-G Ninja -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${module_options[@]}")
say "building qtshadertools for Windows"
"$prefix/bin/qt-cmake" "${modules[@]}" -S qtshadertools-everywhere-src-$version -B build-qtshadertools >/dev/null
cmake --build build-qtshadertools --parallel "$jobs"
cmake --install build-qtshadertools >/dev/null

say "building qtmultimedia for Windows, with Media Foundation"
mkdir -p mixed-case-headers
for header in "${mixed_case_headers[@]}"; do
    ln -sf "/usr/x86_64-w64-mingw32/include/$(echo "$header" | tr 'A-Z' 'a-z').h" "mixed-case-headers/$header.h"
done
ln -sf "$prefix/include/QtCore/qurl.h" mixed-case-headers/QUrl.h
"$prefix/bin/qt-cmake" "${modules[@]}" -DCMAKE_CXX_FLAGS="-I$work/mixed-case-headers" \
    "${multimedia_options[@]}" \
    -S qtmultimedia-everywhere-src-$version -B build-qtmultimedia >/dev/null
cmake --build build-qtmultimedia --parallel "$jobs"
cmake --install build-qtmultimedia >/dev/null
echo "$recipe" > "$prefix/.complete"
cd "$cache"
rm -rf "$work"
echo "$prefix" >&3
