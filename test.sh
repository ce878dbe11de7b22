#!/usr/bin/env bash
# Sets everything up and runs every test: the layout check, the release build's whole suite,
# then the web page's tests in Chromium, then the sanitizer build's unit and headless
# end-to-end tests, then each fuzz target for half a minute.
set -euo pipefail
GLIMRA_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$GLIMRA_ROOT/scripts/setup.sh"
glimra_install_packages

# The layout check takes seconds, so a stray line fails before any build starts.
"$GLIMRA_ROOT/scripts/check_format.sh"

jobs=$(nproc)
glimra_build build -DGLIMRA_WERROR=ON
ctest --no-tests=error --test-dir "$GLIMRA_ROOT/build" --output-on-failure -j "$jobs" --timeout 300 \
  --label-exclude '^(x11|wayland)$'
# The real-screen tests run on the host's real clock: two at a time, so that load does not
# decide what they see. The longest takes under half a minute, so a hang fails in two.
ctest --no-tests=error --test-dir "$GLIMRA_ROOT/build" --output-on-failure -j 2 --timeout 120 --label-regex '^(x11|wayland)$'

# The page in a real browser (Chromium): it installs what it needs; where it cannot, a
# machine of one's own goes on without it, CI fails.
web_status=0
"$GLIMRA_ROOT/scripts/web.sh" test || web_status=$?
if [ "$web_status" -eq 77 ] && [ "${CI:-}" != true ]; then
  echo "test.sh: the page's tests did not run (see above)" >&2
elif [ "$web_status" -ne 0 ]; then
  exit "$web_status"
fi

# The sanitizer run covers what runs without a real screen, so it builds without one.
glimra_build build-sanitize -DGLIMRA_WERROR=ON -DGLIMRA_SANITIZE=ON -DGLIMRA_BENCH=OFF \
  -DGLIMRA_SDL=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --no-tests=error --test-dir "$GLIMRA_ROOT/build-sanitize" --output-on-failure -j "$jobs" --timeout 600

# The fuzz targets run side by side, each for its fixed time.
glimra_build_fuzz
ctest --no-tests=error --test-dir "$GLIMRA_ROOT/build-fuzz" --output-on-failure -j "$jobs" --label-regex fuzz
