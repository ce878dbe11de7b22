#!/usr/bin/env bash
# scripts/fuzz.sh NAME [SECONDS]: builds the fuzz targets and runs fuzz_NAME for SECONDS
# (default 600) over a fresh copy of its seeds. What it finds is kept in
# build-fuzz/tests/fuzz/long/NAME/findings/.
set -euo pipefail
GLIMRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: scripts/fuzz.sh NAME [SECONDS]  (NAME: the X of a tests/fuzz/fuzz_X.cpp)" >&2
  exit 2
fi
name=$1
seconds=${2:-600}
source "$GLIMRA_ROOT/scripts/setup.sh"
glimra_install_packages
glimra_build_fuzz
binary=$GLIMRA_ROOT/build-fuzz/tests/fuzz/fuzz_$name
if [ ! -x "$binary" ]; then
  echo "scripts/fuzz.sh: no fuzz target '$name'" >&2
  exit 2
fi
exec "$GLIMRA_ROOT/tests/fuzz/run_fuzzer.sh" "$binary" "$name" \
  "$GLIMRA_ROOT/build-fuzz/tests/fuzz/long/$name" "$seconds"
