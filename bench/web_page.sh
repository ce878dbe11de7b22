#!/usr/bin/env bash
# The web page's figures at 1920x1080 in Chromium (headless, software drawing): sizes,
# time to the first frame, a frame's cost, the main thread's busy share at Speed 30.
#   bench/web_page.sh [PAGE_DIR]    (default: builds the page into build-web/page)
set -euo pipefail
GLIMRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
page=${1:-}
if [ -z "$page" ]; then
  "$GLIMRA_ROOT/scripts/web.sh" build "$GLIMRA_ROOT/build-web/page" >/dev/null 2>&1
  page=$GLIMRA_ROOT/build-web/page
fi
if [ ! -d "$GLIMRA_ROOT/tests/web/node_modules/puppeteer-core" ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$GLIMRA_ROOT/tests/web" --no-audit --no-fund >&2
fi
GLIMRA_PAGE_DIR=$(realpath "$page") node "$GLIMRA_ROOT/tests/web/bench_page.js"
