#!/usr/bin/env bash
# Sets everything up and runs the saver: ./run.sh [ARGS] runs build/glimra ARGS
# (with no ARGS: build/glimra /s); ./run.sh --web [PORT] serves the web page.
set -euo pipefail
GLIMRA_ROOT=$(cd "$(dirname "$0")" && pwd)
# ./run.sh --web [PORT]: builds the web page and serves it on 127.0.0.1.
if [ "${1:-}" = --web ]; then
  shift
  exec "$GLIMRA_ROOT/scripts/web.sh" serve "$@"
fi
source "$GLIMRA_ROOT/scripts/setup.sh"
glimra_install_packages
glimra_build build >&2
if [ $# -eq 0 ]; then
  set -- /s
fi
exec "$GLIMRA_ROOT/build/glimra" "$@"
