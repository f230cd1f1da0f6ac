#!/usr/bin/env bash
# Plays every committed replay with the native program and with the web program under node, and fails unless
# each run finishes its level and both leave the same stored settings and the same game-state changes.
#
#   bash scripts/web-replays.sh [NATIVE_BUILD [WEB_BUILD]]     (defaults: build, build-web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native="${1:-$root/build}/skipjack"
web="${2:-$root/build-web}/skipjack-node.js"
for program in "$native" "$web"; do
  [ -f "$program" ] || { echo "web-replays: $program is missing (build it first)" >&2; exit 1; }
done
# Dated settings (the daily-gift countdown) follow the clock: both runs start at the same moment.
now="2026-12-24T08:00:00"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The stored settings as sorted text lines, and the game-state changes of the log.
summary() {
  python3 - "$1/replay-settings.db" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for key, kind, value in sorted(db.execute("SELECT key, kind, value FROM settings")):
    print(f"setting {key} ({kind}) = {value!r}")
EOF
  grep -o 'Game state: .*' "$1/skipjack.log" || true
}

failed=0
for replay in "$root"/tests/replays/*.replay; do
  name="$(basename "$replay" .replay)"
  started=$SECONDS
  "$native" --headless --mute --now "$now" --replay "$replay" --content "$root/content" --data-dir "$out/$name-native" \
    >"$out/$name-native.txt" 2>&1 || { echo "FAIL $name: the native run failed"; cat "$out/$name-native.txt"; failed=1; continue; }
  native_seconds=$((SECONDS - started))
  started=$SECONDS
  node --no-experimental-fetch "$web" --headless --mute --now "$now" --replay "$replay" --content "$root/content" \
    --data-dir "$out/$name-web" >"$out/$name-web.txt" 2>&1 ||
    { echo "FAIL $name: the run under node failed"; cat "$out/$name-web.txt"; failed=1; continue; }
  web_seconds=$((SECONDS - started))
  summary "$out/$name-native" >"$out/$name-native.summary"
  summary "$out/$name-web" >"$out/$name-web.summary"
  if ! grep -q -- '-> Finish' "$out/$name-native.summary"; then
    echo "FAIL $name: the native run does not finish its level"; failed=1
  elif ! diff -u "$out/$name-native.summary" "$out/$name-web.summary" >"$out/$name.diff"; then
    echo "FAIL $name: native and web runs differ:"; cat "$out/$name.diff"; failed=1
  else
    echo "ok   $name (native ${native_seconds} s, node ${web_seconds} s, $(grep -c '^setting' "$out/$name-web.summary") settings)"
  fi
done
exit "$failed"
