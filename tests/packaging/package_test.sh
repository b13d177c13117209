#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a distribution takes from the build: an install into a folder of its
# own that validates as the desktop reads it, and a Debian package that
# lintian finds no error in and that holds exactly the game; and the licence
# named in every source file it is built from.
set -euo pipefail
build=$1
id=$2
case=$3
source=${4:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

case $case in
installed-files)
    cmake --install "$build" --prefix "$scratch/usr" >/dev/null
    desktop-file-validate "$scratch/usr/share/applications/$id.desktop"
    appstreamcli validate --no-net --pedantic "$scratch/usr/share/metainfo/$id.metainfo.xml"
    for page in quillow quillow-photos-check; do
        # man warns on stderr about anything it cannot typeset.
        warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$scratch/usr/share/man/man6/$page.6.gz" 2>&1 >/dev/null || echo "man failed")
        [ -z "$warnings" ] || { echo "$page.6: $warnings"; exit 1; }
    done
    # Each command is a relative link to the private program, and beside it
    # the picture folder, reached through a relative link as well.
    for command in quillow quillow-photos-check; do
        link=$(readlink "$scratch/usr/bin/$command")
        [[ $link == ../* ]] || { echo "bin/$command links to $link"; exit 1; }
        [ -x "$scratch/usr/bin/$link" ] || { echo "bin/$command leads nowhere"; exit 1; }
    done
    [[ $(readlink "$scratch/usr/lib/quillow/photos") == ../* ]]
    # The command line answers without a window system, and refuses what it
    # does not know with status 2; the toolkit's own options pass through to
    # a game that starts (and runs until the timeout ends it).
    game="$scratch/usr/bin/quillow"
    [ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --version)" = "quillow 2.1.0" ]
    env -u DISPLAY -u WAYLAND_DISPLAY "$game" --help | grep -q '^Usage: '
    for refused in --bogus -x extra; do
        status=0
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" "$refused" 2>"$scratch/err") || status=$?
        [ "$status" -eq 2 ] && [ -z "$out" ] && grep -q '^Usage: ' "$scratch/err" ||
            { echo "quillow $refused: status $status, stderr: $(cat "$scratch/err")"; exit 1; }
    done
    status=0
    timeout 5 env QT_QPA_PLATFORM=offscreen PULSE_SERVER=unix:/nonexistent "$game" -session restored-1 \
        >/dev/null 2>&1 || status=$?
    [ "$status" -eq 124 ] || { echo "quillow -session ended with status $status instead of playing"; exit 1; }
    "$scratch/usr/bin/quillow-photos-check"
    ;;
package)
    (cd "$build" && cpack -G DEB -B "$scratch" >/dev/null)
    deb=$(ls "$scratch"/quillow_*_*.deb)
    contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
    # The commands where Debian keeps games' commands, the folder holds only
    # what the game reads, and the desktop finds its entry and icons.
    for path in ./usr/games/quillow ./usr/games/quillow-photos-check ./usr/lib/quillow/quillow \
        ./usr/lib/quillow/photos ./usr/share/quillow/photos/BGM.mp3 ./usr/share/doc/quillow/copyright \
        "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
        "./usr/share/icons/hicolor/scalable/apps/$id.svg" "./usr/share/icons/hicolor/48x48/apps/$id.png" \
        ./usr/share/man/man6/quillow.6.gz; do
        grep -qxF "$path" <<<"$contents" || { echo "the package lacks $path"; exit 1; }
    done
    pictures=$(grep -c '^./usr/share/quillow/photos/.' <<<"$contents" || true)
    [ "$pictures" -eq 400 ] || { echo "the package's picture folder holds $pictures files, not 400"; exit 1; }
    if grep -q '^./usr/bin/' <<<"$contents"; then echo "the package puts commands in /usr/bin"; exit 1; fi
    dpkg-deb -f "$deb" Depends | grep -q 'gstreamer1.0-plugins-good'
    dpkg-deb -f "$deb" Depends | grep -q 'libqt6multimedia6'
    report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
    echo "$report"
    if grep -q '^E:' <<<"$report"; then exit 1; fi
    ;;
licence)
    # The line sits first, or right under a script's #! line.
    # Build trees (ours, or a packager's obj-* one) hold generated sources.
    missing=$(find "$source" \( -path "$source/build*" -o -path "$source/.git" -o -path "$build" \
        -o -type d -exec test -e '{}/CMakeCache.txt' \; \) -prune -o -type f \
        \( -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt -o -name '*.sh' -o -name '*.cmake' \) -print |
        while read -r file; do
            head -n 2 "$file" | grep -qE '^(//|#) SPDX-License-Identifier: MIT$' || echo "$file"
        done)
    [ -z "$missing" ] || { echo "no SPDX licence line in:"; echo "$missing"; exit 1; }
    grep -q '^MIT License$' "$source/LICENSE"
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
