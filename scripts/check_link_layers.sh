#!/usr/bin/env bash
# The platform's libraries link downward only: no library needs a symbol that only a
# library above it defines. The libraries come bottom first; a backend's may come anywhere
# above the display layer's, as none of them needs another.
#
#   scripts/check_link_layers.sh LIB...
set -euo pipefail
if (($# < 2)); then
  echo "usage: $0 LIB... (bottom first)" >&2
  exit 2
fi
libs=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in "${!libs[@]}"; do
  nm -C --defined-only -g "${libs[$i]}" | awk 'NF >= 3 { $1 = ""; $2 = ""; print substr($0, 3) }' |
    sort -u >"$work/defined.$i"
  nm -C -u "${libs[$i]}" | awk '{ $1 = ""; print substr($0, 2) }' | sort -u >"$work/needed.$i"
done
faults=0
for i in "${!libs[@]}"; do
  # What the library needs and defines nowhere itself nor below.
  for j in "${!libs[@]}"; do
    ((j > i)) || continue
    upward=$(comm -12 "$work/needed.$i" "$work/defined.$j" | comm -23 - "$work/defined.$i")
    [[ -z $upward ]] && continue
    faults=1
    echo "$(basename "${libs[$i]}") needs what only $(basename "${libs[$j]}") above it defines:" >&2
    sed 's/^/  /' <<<"$upward" | head -10 >&2
  done
done
exit $faults
