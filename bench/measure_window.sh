#!/bin/sh
# Measures the windowed game under a virtual display: CPU use, wake-ups (voluntary context switches),
# resident memory and the time from the loop's wake-up to the present (ms per frame), over a few seconds in
# a level while it plays and then paused (Escape); then the same level headless, whose resident set is the
# game's own share (the rest of the window's is the graphics stack: its libraries, buffers and textures).
# With --scene NAME (a menu scene such as MainMenu) that scene is measured as shown, then after each key of
# --keys (xdotool key names, comma-separated, e.g. "Return,Right") has been pressed; no pause, no headless run.
# Usage: bench/measure_window.sh [--renderer auto|software|gl] [--window WxH] [--seconds N] [--scene NAME]
#        [--keys K1,K2] [path/to/skipjack]
# (needs xvfb, xauth, xdotool)
set -eu
RENDERER=auto
SIZE=1280x720
SECONDS_EACH=5
SCENE=
KEYS=
while [ $# -gt 0 ]; do
    case "$1" in
        --renderer) RENDERER=$2; shift 2 ;;
        --window) SIZE=$2; shift 2 ;;
        --seconds) SECONDS_EACH=$2; shift 2 ;;
        --scene) SCENE=$2; shift 2 ;;
        --keys) KEYS=$2; shift 2 ;;
        *) break ;;
    esac
done
GAME=${1:-build/skipjack}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 ${SIZE}x24" "$0" --renderer "$RENDERER" --window "$SIZE" --seconds "$SECONDS_EACH" \
        --scene "$SCENE" --keys "$KEYS" "$GAME"
fi

DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
LOG="$DATA/presents.txt"

rss_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# The resident set of the graphics libraries' mappings (GL, its drivers, LLVM, X), in MB.
graphics_libs_mb() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { lib = ($6 ~ /(LLVM|dri|gallium|libGL|libEGL|libgbm|libdrm|libX|libxcb|libxshm)/) }
         /^Rss:/ { if (lib) sum += $2 }
         END { printf "%.1f", sum / 1024 }' "/proc/$1/smaps"
}

measure() {  # label pid seconds
    label=$1 pid=$2 seconds=$3
    ticks0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    switches0=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
    lines0=$(wc -l < "$LOG")
    sleep "$seconds"
    ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    switches=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
    lines=$(wc -l < "$LOG")
    hz=$(getconf CLK_TCK)
    frame=$(awk -v a="$lines0" -v b="$lines" 'NR > a && NR <= b && $1 == "present" {print $4 / 1000}' "$LOG" | sort -n |
        awk '{v[NR] = $1} END { if (NR) printf "%5.2f ms (p90 %5.2f), %3.0f presents/s", v[int((NR + 1) / 2)], v[int(NR * 0.9 + 0.5)], NR / s; else printf "no present" }' s="$seconds")
    awk -v l="$label" -v t="$((ticks - ticks0))" -v s="$((switches - switches0))" -v d="$seconds" -v hz="$hz" \
        -v rss="$(rss_mb "$pid")" -v gfx="$(graphics_libs_mb "$pid")" -v frame="$frame" \
        'BEGIN { printf "%-8s CPU %5.1f %%  wake-ups %4.0f /s  RSS %6.1f MB (graphics libraries %5.1f MB)  frame %s\n",
                 l, 100 * t / hz / d, s / d, rss, gfx, frame }'
}

echo "renderer $RENDERER, window $SIZE${SCENE:+, scene $SCENE}"
if [ -n "$SCENE" ]; then
    "$GAME" --scene "$SCENE" --mute --data-dir "$DATA" --window "$SIZE" --renderer "$RENDERER" --present-log "$LOG" \
        --verbose 2> "$DATA/stderr.txt" &
    pid=$!
    wid=$(xdotool search --sync --name Skipjack | head -1)
    xdotool windowfocus --sync "$wid"
    sleep 3
    grep -m1 "^Renderer" "$DATA/stderr.txt" || true
    measure shown "$pid" "$SECONDS_EACH"
    for key in $(echo "$KEYS" | tr ',' ' '); do
        xdotool key "$key"
        sleep 1
        measure "$key" "$pid" "$SECONDS_EACH"
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    exit 0
fi
"$GAME" --scene "World 1-1" --mute --data-dir "$DATA" --window "$SIZE" --renderer "$RENDERER" --present-log "$LOG" \
    --verbose 2> "$DATA/stderr.txt" &
pid=$!
wid=$(xdotool search --sync --name Skipjack | head -1)
xdotool windowfocus --sync "$wid"
sleep 4  # past the loading card
grep -m1 "^Renderer" "$DATA/stderr.txt" || true
measure playing "$pid" "$SECONDS_EACH"
xdotool key Escape
sleep 1
measure paused "$pid" "$SECONDS_EACH"
window_rss=$(rss_mb "$pid")
kill "$pid"
wait "$pid" 2>/dev/null || true

rm -f "$DATA/settings.db"*
"$GAME" --headless --frames 100000000 --scene "World 1-1" --mute --data-dir "$DATA/headless" &
pid=$!
sleep 4
headless_rss=$(rss_mb "$pid")
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v w="$window_rss" -v h="$headless_rss" \
    'BEGIN { printf "memory   headless %.1f MB; the window adds %.1f MB (the graphics stack and the drawn textures)\n", h, w - h }'
