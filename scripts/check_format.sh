#!/usr/bin/env bash
# Fails, naming each file, when a C++ source or header is not laid out as .clang-format
# says; scripts/format.sh lays them out so.
set -euo pipefail
GLIMRA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$GLIMRA_ROOT/scripts/setup.sh"
tool=$(glimra_clang_format)
cd "$GLIMRA_ROOT"
# One clang-format per file, side by side: each prints its name when it would change it.
unformatted=$(glimra_cxx_sources | xargs -0 -r -n 1 -P "$(nproc)" sh -c \
  '"$0" --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' "$tool" | sort)
if [ -n "$unformatted" ]; then
  echo "Not laid out as .clang-format says (scripts/format.sh fixes them):" >&2
  echo "$unformatted" >&2
  exit 1
fi
