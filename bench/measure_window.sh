#!/bin/sh
# Measures the windowed game under a virtual display: CPU use, wake-ups (voluntary context switches) and
# resident memory over a few seconds, in a level while it plays and then paused (Escape).
# Usage: bench/measure_window.sh [path/to/skipjack] [seconds]   (needs xvfb, xauth, xdotool)
set -eu
GAME=${1:-build/skipjack}
SECONDS_EACH=${2:-5}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT

measure() {  # label pid seconds
    set -- "$1" "$2" "$3" "$(awk '{print $14 + $15}' /proc/$2/stat)" \
        "$(awk '/^voluntary_ctxt_switches/ {print $2}' /proc/$2/status)"
    sleep "$3"
    ticks=$(awk '{print $14 + $15}' /proc/$2/stat)
    switches=$(awk '/^voluntary_ctxt_switches/ {print $2}' /proc/$2/status)
    rss=$(awk '/^VmRSS/ {print $2}' /proc/$2/status)
    hz=$(getconf CLK_TCK)
    awk -v l="$1" -v t="$((ticks - $4))" -v s="$((switches - $5))" -v d="$3" -v hz="$hz" -v rss="$rss" \
        'BEGIN { printf "%-8s CPU %5.1f %%  wake-ups %5.0f /s  RSS %6.1f MB\n", l, 100 * t / hz / d, s / d, rss / 1024 }'
}

run() {
    "$GAME" --scene "World 1-1" --mute --data-dir "$DATA" --window 1280x720 &
    pid=$!
    wid=$(xdotool search --sync --name Skipjack | head -1)
    xdotool windowfocus --sync "$wid"
    sleep 4  # past the loading card
    measure playing "$pid" "$SECONDS_EACH"
    xdotool key Escape
    sleep 1
    measure paused "$pid" "$SECONDS_EACH"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
run
