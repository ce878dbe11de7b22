#!/usr/bin/env bash
# Lays out every C++ source and header under version control as .clang-format says.
set -euo pipefail
GLIMRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$GLIMRA_ROOT/scripts/setup.sh"
tool=$(glimra_clang_format)
cd "$GLIMRA_ROOT"
glimra_cxx_sources | xargs -0 -r -n 16 -P "$(nproc)" "$tool" -i
