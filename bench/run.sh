#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark against one build and prints one table of figures,
# each beside the floor measured in the same run where there is one; writes
# the same figures to BUILD_DIR/bench.json. The figures are for reading:
# nothing here passes or fails on them.
#
# usage: bench/run.sh BUILD_DIR [--soak MINUTES] [--quick]
#
# Needs an X server (DISPLAY), a sound server (PULSE_SERVER) and a session
# bus (DBUS_SESSION_BUS_ADDRESS) of its own, as ./dev bench starts them, and
# the build's quillow, quillow-photos, photos folder and bench programs.
set -euo pipefail

usage() { echo "usage: bench/run.sh BUILD_DIR [--soak MINUTES] [--quick]" >&2; exit 2; }
[ $# -ge 1 ] || usage
build=$(cd "$1" && pwd)
shift
soak_minutes=0
quick=0
while [ $# -gt 0 ]; do
    case "$1" in
        --soak) [ $# -ge 2 ] || usage; soak_minutes=$2; shift 2 ;;
        --quick) quick=1; shift ;;
        *) usage ;;
    esac
done

: "${DISPLAY:?needs an X server: DISPLAY is not set}"
: "${PULSE_SERVER:?needs a sound server: PULSE_SERVER is not set}"

game="$build/quillow"
floor="$build/bench/quillow_floor_window"
probe="$build/bench/quillow_first_paint"
next_bench="$build/bench/quillow_next_bench"
hit_bench="$build/bench/quillow_hit_bench"
generator="$build/tools/photos/quillow-photos"
music="$build/photos/BGM.mp3"
for file in "$game" "$floor" "$probe" "$next_bench" "$hit_bench" "$generator" "$music"; do
    [ -e "$file" ] || { echo "bench/run.sh: missing $file; build quillow, quillow-photos, photos and the bench targets" >&2; exit 1; }
done

if [ "$quick" -eq 1 ]; then
    start_runs=3 next_rounds=1 hit_presses=5 idle_seconds=10 idle_slices=2 generate_runs=1
else
    start_runs=9 next_rounds=5 hit_presses=11 idle_seconds=60 idle_slices=6 generate_runs=3
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillow-bench.XXXXXX")
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# Qt wants a runtime folder of its own; a private one keeps its warning quiet.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# An X server without -noreset resets whenever its last client leaves, and
# turns away whoever connects meanwhile: keep one client on it throughout.
"$probe" --keep-display &
started+=($!)

figures="$work/figures"  # key median min max count
: >"$figures"
say() { printf '%s\n' "$*" >&2; }

# Reads numbers, one a line; prints "median min max count".
summarise() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan nan nan 0"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.3f %.3f %.3f %d\n", m, v[1], v[NR], NR }'
}
record() { echo "$1 $(summarise)" >>"$figures"; }

say "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

# --- Start-up and memory: the game and the floor, turn about ------------------
# The floor once more, showing the pictures and texts the game's window
# opens with: what drawing that content costs a stock Qt window.
assets="$(cd "$(dirname "${BASH_SOURCE[0]}")/../assets" && pwd)"
content=(--content "$assets/background.jpg" "$assets/level1-left.jpg" "$assets/level1-right.jpg")
say "start-up: $start_runs runs each of the game, the floor window, and the floor showing the game's content"
: >"$work/start.game"
: >"$work/start.floor"
: >"$work/start.content"
for i in $(seq "$start_runs"); do
    # mapped_ms painted_ms hwm_kb rss_kb captures cpu_ms
    "$probe" --title "Quillow 2.1" --hold 2 -- "$game" >>"$work/start.game" 2>"$work/probe.log" || { cat "$work/probe.log" >&2; exit 1; }
    "$probe" --title "Quillow floor" --hold 2 -- "$floor" "$music" >>"$work/start.floor" 2>"$work/probe.log" || { cat "$work/probe.log" >&2; exit 1; }
    "$probe" --title "Quillow floor" --hold 2 -- "$floor" "$music" "${content[@]}" >>"$work/start.content" 2>"$work/probe.log" || { cat "$work/probe.log" >&2; exit 1; }
done
for who in game floor content; do
    awk '{ print $2 }' "$work/start.$who" | record "start_$who"
    awk '{ print $6 }' "$work/start.$who" | record "start_cpu_$who"
    awk '{ print $3 / 1024 }' "$work/start.$who" | record "peak_$who"
done

# --- Next, in process -----------------------------------------------------------
say "Next: $next_rounds rounds over every level"
"$next_bench" "$build" "$next_rounds" >"$work/next" 2>"$work/next.log" || { cat "$work/next.log" >&2; exit 1; }
grep '^FIGURE' "$work/next" | cut -d' ' -f2- >>"$figures"
next_platform=$(awk '/^PLATFORM/ { print $2 }' "$work/next")

# --- A hit, in process ------------------------------------------------------------
say "a hit: $hit_presses presses on the difference, the music playing"
"$hit_bench" "$build" "$hit_presses" >"$work/hit" 2>"$work/hit.log" || { cat "$work/hit.log" >&2; exit 1; }
grep '^FIGURE' "$work/hit" | cut -d' ' -f2- >>"$figures"
chime=$(awk '/^CHIME/ { print $2 }' "$work/hit")

# --- Idle CPU and steady memory: both programs side by side ---------------------
wait_for_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null \
        || { echo "bench/run.sh: no window titled \"$1\" within 20 s" >&2; exit 1; }
}
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
status_mb() { awk -v key="$2:" '$1 == key { printf "%.3f\n", $2 / 1024 }' "/proc/$1/status"; }
say "idle: ${idle_seconds} s of music and clock, the game and the floor side by side"
"$game" >"$work/idle.game.log" 2>&1 &
game_pid=$!
started+=("$game_pid")
"$floor" "$music" >"$work/idle.floor.log" 2>&1 &
floor_pid=$!
started+=("$floor_pid")
wait_for_window "Quillow 2.1"
wait_for_window "Quillow floor"
sleep 5  # the music under way in both
tick=$(getconf CLK_TCK)
slice=$(awk -v s="$idle_seconds" -v n="$idle_slices" 'BEGIN { printf "%.3f", s / n }')
: >"$work/cpu.game"; : >"$work/cpu.floor"; : >"$work/rss.game"; : >"$work/rss.floor"
game_before=$(cpu_ticks "$game_pid"); floor_before=$(cpu_ticks "$floor_pid"); since=$EPOCHREALTIME
game_first=$game_before; floor_first=$floor_before; idle_start=$since
for _ in $(seq "$idle_slices"); do
    sleep "$slice"
    game_now=$(cpu_ticks "$game_pid"); floor_now=$(cpu_ticks "$floor_pid"); now=$EPOCHREALTIME
    awk -v a="$game_before" -v b="$game_now" -v t="$tick" -v s="$since" -v e="$now" \
        'BEGIN { printf "%.3f\n", 100 * (b - a) / t / (e - s) }' >>"$work/cpu.game"
    awk -v a="$floor_before" -v b="$floor_now" -v t="$tick" -v s="$since" -v e="$now" \
        'BEGIN { printf "%.3f\n", 100 * (b - a) / t / (e - s) }' >>"$work/cpu.floor"
    status_mb "$game_pid" VmRSS >>"$work/rss.game"
    status_mb "$floor_pid" VmRSS >>"$work/rss.floor"
    game_before=$game_now; floor_before=$floor_now; since=$now
done
idle_game_mean=$(awk -v a="$game_first" -v b="$game_before" -v t="$tick" -v s="$idle_start" -v e="$since" \
    'BEGIN { printf "%.3f", 100 * (b - a) / t / (e - s) }')
idle_floor_mean=$(awk -v a="$floor_first" -v b="$floor_before" -v t="$tick" -v s="$idle_start" -v e="$since" \
    'BEGIN { printf "%.3f", 100 * (b - a) / t / (e - s) }')
# Resident memory by kind, to tell what each program holds: font files
# (mapped by FreeType; each glyph read maps the 64 KB around it), anonymous
# memory (heap, decoded pictures, stacks), X shared memory (the window's
# back buffer), and the libraries' and program's own pages.
resident_by_kind() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 }
        /^Rss:/ {
            if (name ~ /\/fonts\/|\.(ttf|ttc|otf|pcf)$/) fonts += $2
            else if (name == "" || name ~ /^\[(heap|stack|anon)/) anon += $2
            else if (name ~ /^\/(memfd:|SYSV|dev\/shm)/) shm += $2
            else code += $2
        }
        END { printf "%.3f %.3f %.3f %.3f\n", fonts / 1024, anon / 1024, shm / 1024, code / 1024 }' "/proc/$1/smaps"
}
game_kinds=$(resident_by_kind "$game_pid")
floor_kinds=$(resident_by_kind "$floor_pid")
status_mb "$game_pid" VmHWM | record idle_peak_game
status_mb "$floor_pid" VmHWM | record idle_peak_floor
kill "$game_pid" "$floor_pid"
wait "$game_pid" "$floor_pid" 2>/dev/null || true
started=("${started[0]}")
record idle_cpu_game <"$work/cpu.game"
record idle_cpu_floor <"$work/cpu.floor"
record steady_game <"$work/rss.game"
record steady_floor <"$work/rss.floor"

# --- Soak: resident memory over the minutes given ----------------------------------
soak_slope=""
if [ "$soak_minutes" != 0 ]; then
    say "soak: ${soak_minutes} min of the game left open, a Hint and a Restart every 10 s, its resident memory sampled"
    "$game" >"$work/soak.log" 2>&1 &
    soak_pid=$!
    started+=("$soak_pid")
    wait_for_window "Quillow 2.1"
    soak_opened_mb=$(status_mb "$soak_pid" VmRSS)
    # Where the window opens with no window manager: the client area's
    # corner at (71, 97); Hint and Restart sit at (628, 520) and (628, 560) in it.
    hint_at="699 617" restart_at="699 657"
    # The first presses and the music's first pass grow the heap by some
    # 0.5 to 1 MB, once; sampling starts after two minutes of the same use,
    # so that a line through that warm-up is not taken for drift.
    soak_start=$(awk -v n="$EPOCHREALTIME" 'BEGIN { printf "%.3f", n + 120 }')
    soak_end=$(awk -v s="$soak_start" -v m="$soak_minutes" 'BEGIN { printf "%.3f", s + 60 * m }')
    : >"$work/soak"
    while :; do
        # A game that ended (or was ended) early would leave an hour of empty
        # samples and a drift of nothing: say so now instead.
        kill -0 "$soak_pid" 2>/dev/null || { echo "the game ended during the soak:" >&2; cat "$work/soak.log" >&2; exit 1; }
        now=$EPOCHREALTIME
        if awk -v n="$now" -v s="$soak_start" 'BEGIN { exit !(n >= s) }'; then
            echo "$(awk -v n="$now" -v s="$soak_start" 'BEGIN { printf "%.1f", n - s }') $(status_mb "$soak_pid" VmRSS)" >>"$work/soak"
        fi
        awk -v n="$now" -v e="$soak_end" 'BEGIN { exit !(n >= e) }' && break
        # The press loads the ringed picture, the restart the first pair.
        xdotool mousemove $hint_at click 1 >/dev/null
        sleep 1
        xdotool mousemove $restart_at click 1 >/dev/null
        sleep 9
    done
    kill "$soak_pid"
    wait "$soak_pid" 2>/dev/null || true
    started=("${started[0]}")
    # Least squares over (seconds, MB), as MB per hour; from a given second on.
    slope_from() {
        awk -v from="$1" '$1 >= from { n++; sx += $1; sy += $2; sxx += $1 * $1; sxy += $1 * $2 }
            END { d = n * sxx - sx * sx; if (n < 2 || d == 0) print "nan"; else printf "%.3f", 3600 * (n * sxy - sx * sy) / d }' "$work/soak"
    }
    soak_slope=$(slope_from 0)
    # A single step (a buffer pool filling once) and a steady climb give the
    # same line over the whole soak; the second half alone and the largest
    # step between two samples tell them apart.
    soak_second_half=$(slope_from "$(tail -n1 "$work/soak" | awk '{ print $1 / 2 }')")
    soak_step=$(awk 'NR > 1 && $2 - last > step { step = $2 - last; at = $1 } { last = $2 }
        END { printf "%.3f %.0f", step, at }' "$work/soak")
    soak_opened=$soak_opened_mb
    soak_first=$(head -n1 "$work/soak" | cut -d' ' -f2)
    soak_last=$(tail -n1 "$work/soak" | cut -d' ' -f2)
    soak_samples=$(wc -l <"$work/soak")
    echo "soak_drift $soak_slope $soak_slope $soak_slope 1" >>"$figures"
    echo "soak_drift_second_half $soak_second_half $soak_second_half $soak_second_half 1" >>"$figures"
    soak_step_mb=${soak_step% *}
    echo "soak_largest_step $soak_step_mb $soak_step_mb $soak_step_mb 1" >>"$figures"
fi

# --- Generating the whole picture folder ------------------------------------------
say "generating the picture folder: $generate_runs runs"
: >"$work/generate"
for i in $(seq "$generate_runs"); do
    rm -rf "$work/photos"
    /usr/bin/time -v "$generator" "$work/photos" >/dev/null 2>"$work/time.log" || { cat "$work/time.log" >&2; exit 1; }
    files=$(find "$work/photos" -type f | wc -l)
    expected=$(find "$build/photos" -type f | wc -l)
    [ "$files" -eq "$expected" ] || { echo "the generator wrote $files files, not $expected" >&2; exit 1; }
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; w = s }
        /User time/ { u = $2 } /System time/ { y = $2 } /Maximum resident/ { r = $2 / 1024 }
        END { printf "%.3f %.3f %.1f\n", w, u + y, r }' "$work/time.log" >>"$work/generate"
done
cut -d' ' -f1 "$work/generate" | record generate_wall
cut -d' ' -f2 "$work/generate" | record generate_cpu

# --- The success sound on its own, the wave player with a silent stream ------------
wave_bench="$build/bench/quillow_wave_player_bench"
if [ -x "$wave_bench" ]; then
    say "the wave player on its own"
    "$wave_bench" >"$work/wave" 2>&1 || { cat "$work/wave" >&2; exit 1; }
fi

# --- The table ------------------------------------------------------------------------
get() { awk -v k="$1" -v f="$2" '$1 == k { print $(f + 1) }' "$figures"; }
ratio() {
    local a b
    a=$(get "$1" 1); b=$(get "$2" 1)
    [ -n "$a" ] && [ -n "$b" ] && awk -v a="$a" -v b="$b" 'BEGIN { if (b > 0 && a == a + 0) printf "%.2f", a / b; else print "null" }' || echo null
}
# Rows: key | floor key | unit | label | target
rows=(
    "start_game|start_floor|ms|start to first painted window (Xvfb)|<= 1.3x floor"
    "start_cpu_game|start_cpu_floor|ms|  CPU time used by then, all threads|"
    "start_content|start_floor|ms|  the floor showing the game's content|(for reading)"
    "next_press_to_painted|next_decode_floor|ms|Next: press to both pictures painted|< 16 ms, <= 2x floor"
    "hit_first_sample||ms|hit: press to first sample at the server|< 30 ms"
    "hit_held_minus_length||ms|hit: window held minus sound length|< 60 ms"
    "idle_cpu_game|idle_cpu_floor|%core|idle CPU, music + clock (${idle_seconds} s)|< 2 %"
    "peak_game|peak_floor|MB|peak resident (VmHWM, 2 s after paint)|<= 1.2x floor"
    "peak_content|peak_floor|MB|  the floor showing the game's content|(for reading)"
    "idle_peak_game|idle_peak_floor|MB|peak resident (VmHWM, after idle run)|<= 1.2x floor"
    "steady_game|steady_floor|MB|steady resident (VmRSS, idle run)|<= 1.2x floor"
    "soak_drift||MB/h|resident drift over the soak|< 1 MB/h"
    "soak_drift_second_half||MB/h|  the same, over its second half only|< 1 MB/h"
    "soak_largest_step||MB|  largest rise between two samples|"
    "generate_wall||s|generating the picture folder (wall)|< 15 s on 2 cores"
    "generate_cpu||s|  the same, user + system CPU|"
)
print_table() {
    printf '%-41s %6s %9s %9s %9s %3s | %9s %9s %9s | %6s | %s\n' \
        figure unit median min max n "floor med" min max ratio target
    printf '%s\n' "$(printf '%.0s-' $(seq 140))"
    local row key floor_key unit label target
    for row in "${rows[@]}"; do
        IFS='|' read -r key floor_key unit label target <<<"$row"
        if ! grep -q "^$key " "$figures"; then
            [ "$key" = soak_drift ] && printf '%-41s %6s %9s\n' "$label" "$unit" "not run (--soak MINUTES)"
            continue
        fi
        local fm="" fmin="" fmax="" r="-"
        if [ -n "$floor_key" ]; then
            fm=$(get "$floor_key" 1); fmin=$(get "$floor_key" 2); fmax=$(get "$floor_key" 3); r=$(ratio "$key" "$floor_key")
            [ "$r" != null ] || r="-"
        fi
        printf '%-41s %6s %9.2f %9.2f %9.2f %3d | %9s %9s %9s | %6s | %s\n' "$label" "$unit" \
            "$(get "$key" 1)" "$(get "$key" 2)" "$(get "$key" 3)" "$(get "$key" 4)" \
            "${fm:+$(printf '%.2f' "$fm")}" "${fmin:+$(printf '%.2f' "$fmin")}" "${fmax:+$(printf '%.2f' "$fmax")}" "$r" "$target"
    done
}
print_table
echo
echo "Idle CPU over the whole ${idle_seconds} s: game ${idle_game_mean} %, floor ${idle_floor_mean} % of a core (median, min, max above are over ${idle_slices} slices)."
echo "Against the floor that shows the same pictures and texts in stock widgets, the game's start is $(ratio start_game start_content)x and its peak resident memory $(ratio peak_game peak_content)x."
echo
echo "Resident memory by kind at the end of the idle run (MB):"
printf '%-44s %9s %9s %9s\n' "" game floor extra
paste <(printf '%s\n' "font files (FreeType's mappings)" "anonymous (heap, pictures, stacks)" "X shared memory (back buffer)" "libraries and program" ) \
      <(tr ' ' '\n' <<<"$game_kinds") <(tr ' ' '\n' <<<"$floor_kinds") |
    awk -F'\t' '{ printf "%-44s %9.2f %9.2f %9.2f\n", $1, $2, $3, $2 - $3 }'
echo
echo "Next ran on Qt's ${next_platform} platform; the hit played the ${chime} s photos/sound.wav with the music stream muted at the server."
[ -z "$soak_slope" ] || echo "Soak: ${soak_samples} samples over ${soak_minutes} min after a 2-min warm-up; resident ${soak_opened} MB when the window opened, ${soak_first} MB at the first sample, ${soak_last} MB at the last; the largest rise between two samples ends ${soak_step#* } s in."
if [ -f "$work/wave" ]; then
    echo
    echo "The wave player on its own (quillow_wave_player_bench: a silent low-latency stream instead of the music):"
    cat "$work/wave"
fi
echo "Load average after the run: $(cut -d' ' -f1-3 /proc/loadavg) (others' builds on the same 2 cores make every figure noisier)."

# --- bench.json ---------------------------------------------------------------------------
{
    echo "{"
    echo "  \"quick\": $([ "$quick" -eq 1 ] && echo true || echo false),"
    echo "  \"idle_seconds\": $idle_seconds,"
    echo "  \"idle_cpu_whole_window\": {\"game\": $idle_game_mean, \"floor\": $idle_floor_mean},"
    echo "  \"next_platform\": \"$next_platform\","
    read -r gf ga gs gc <<<"$game_kinds"; read -r ff fa fs fc <<<"$floor_kinds"
    echo "  \"resident_by_kind_mb\": {\"game\": {\"font_files\": $gf, \"anonymous\": $ga, \"x_shared\": $gs, \"code\": $gc}, \"floor\": {\"font_files\": $ff, \"anonymous\": $fa, \"x_shared\": $fs, \"code\": $fc}},"
    [ -z "$soak_slope" ] || echo "  \"soak\": {\"minutes\": $soak_minutes, \"samples\": $soak_samples, \"opened_mb\": $soak_opened, \"first_mb\": $soak_first, \"last_mb\": $soak_last, \"mb_per_hour\": $soak_slope, \"second_half_mb_per_hour\": $soak_second_half, \"largest_step_mb\": $soak_step_mb, \"largest_step_at_s\": ${soak_step#* },"
    [ -z "$soak_slope" ] || echo "    \"seconds_mb\": [$(awk '{ printf "%s[%s, %s]", (NR > 1 ? ", " : ""), $1, $2 }' "$work/soak")]},"
    echo "  \"figures\": ["
    first=1
    for row in "${rows[@]}"; do
        IFS='|' read -r key floor_key unit label target <<<"$row"
        grep -q "^$key " "$figures" || continue
        [ $first -eq 1 ] || echo ","
        first=0
        printf '    {"figure": "%s", "label": "%s", "unit": "%s", "median": %s, "min": %s, "max": %s, "runs": %s' \
            "$key" "$(echo "$label" | sed 's/^ *//')" "$unit" "$(get "$key" 1)" "$(get "$key" 2)" "$(get "$key" 3)" "$(get "$key" 4)"
        if [ -n "$floor_key" ] && grep -q "^$floor_key " "$figures"; then
            printf ', "floor": {"figure": "%s", "median": %s, "min": %s, "max": %s, "runs": %s}, "ratio": %s' \
                "$floor_key" "$(get "$floor_key" 1)" "$(get "$floor_key" 2)" "$(get "$floor_key" 3)" "$(get "$floor_key" 4)" \
                "$(ratio "$key" "$floor_key")"
        fi
        printf ', "target": "%s"}' "$target"
    done
    echo
    echo "  ]"
    echo "}"
} | sed 's/: nan\b/: null/g; s/: -nan\b/: null/g' >"$build/bench.json"
say "wrote $build/bench.json"
