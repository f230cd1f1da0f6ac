#!/usr/bin/env bash
# The web stage of the checks: builds the page and the node program (scripts/web-build.sh), plays every
# committed replay natively and under node and compares them (scripts/web-replays.sh), then opens the page in
# Chromium at phone size with touch (tests/web/touch-smoke.mjs). Needs a native build:
#   bash scripts/web-test.sh [NATIVE_BUILD]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
native="${1:-build}"
need=(chromium)
command -v npm >/dev/null || need+=(npm)  # npm may come from elsewhere than its Debian package
bash scripts/apt-install.sh web-test "${need[@]}"

started=$SECONDS
bash scripts/web-build.sh --node
built=$SECONDS
bash scripts/web-replays.sh "$native" build-web
replayed=$SECONDS
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/touch-smoke.mjs build-web
echo "web-test: build $((built - started)) s, replays $((replayed - built)) s, browser $((SECONDS - replayed)) s"
