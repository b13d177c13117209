#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The picture folder that the build painted: the checker passes it, a second
# painting gives the same bytes, and the pictures compiled into the window
# are the folder's own level-1 pair.
set -euo pipefail
build=$1
source=$2
case=$3

case $case in
checker)
    "$build/photos-check" "$build/photos"
    ;;
deterministic)
    again=$(mktemp -d)
    trap 'rm -rf "$again"' EXIT
    "$build/tools/photos/quillow-photos" "$again/photos"
    diff -r "$build/photos" "$again/photos"
    ;;
design)
    cmp "$source/assets/level1-left.jpg" "$build/photos/紫玉兰.jpg"
    cmp "$source/assets/level1-right.jpg" "$build/photos/复件 紫玉兰.jpg"
    ;;
esac
