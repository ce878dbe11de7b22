#!/usr/bin/env bash
# Sets everything up and runs the saver: ./run.sh [ARGS] runs build/glimra ARGS
# (with no ARGS: build/glimra /s).
set -euo pipefail
GLIMRA_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$GLIMRA_ROOT/scripts/setup.sh"
glimra_install_packages
glimra_build build >&2
if [ $# -eq 0 ]; then
  set -- /s
fi
exec "$GLIMRA_ROOT/build/glimra" "$@"
