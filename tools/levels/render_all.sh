#!/usr/bin/env bash
# Writes docs/levels/<map file name>.png for every level of the build list (content/project.json): the
# whole level at one pixel per art pixel with its objects and its recorded run's path (skipjack
# --render-level), removes the pictures of levels no longer listed, and rewrites the README's level list
# (between its "levels" markers) to show them. A level added to the build list gets its picture and its
# line in the README the next time this runs.
#
#   tools/levels/render_all.sh [--scale N]        (SKIPJACK=path/to/skipjack to use another build)
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${SKIPJACK:-build/skipjack}"
if [[ ! -x "$game" ]]; then
  echo "render_all: no $game; build the game first (see the README) or set SKIPJACK" >&2
  exit 1
fi
mkdir -p docs/levels
levels="$(python3 - <<'PY'
import json, os
for scene in json.load(open("content/project.json"))["scenes"]:
    if scene["path"].endswith(".tmj"):
        print(scene["name"] + "\t" + os.path.splitext(os.path.basename(scene["path"]))[0])
PY
)"
while IFS=$'\t' read -r name stem; do
  "$game" --scene "$name" --render-level "docs/levels/$stem.png" "$@"
done <<<"$levels"

LEVELS="$levels" python3 - <<'PY'
import os, re
levels = [line.split("\t") for line in os.environ["LEVELS"].splitlines() if line]
stems = {stem for _, stem in levels}
for picture in os.listdir("docs/levels"):
    if picture.endswith(".png") and picture[:-4] not in stems:
        os.remove(os.path.join("docs/levels", picture))
rows = ["| level | the whole level (click for the full picture) |", "|---|---|"]
rows += [f'| {name} | <a href="docs/levels/{stem}.png"><img src="docs/levels/{stem}.png" height="48" alt="{name}"></a> |'
         for name, stem in levels]
text = open("README.md", encoding="utf-8").read()
begin, end = "<!-- levels: written by tools/levels/render_all.sh -->", "<!-- /levels -->"
block = begin + "\n" + "\n".join(rows) + "\n" + end
if begin in text and end in text:
    text = re.sub(re.escape(begin) + ".*?" + re.escape(end), lambda _: block, text, flags=re.S)
else:
    print("render_all: README.md has no level list markers; add\n" + begin + "\n" + end)
open("README.md", "w", encoding="utf-8").write(text)
PY
