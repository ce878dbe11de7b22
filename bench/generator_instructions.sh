#!/usr/bin/env bash
# Instructions per 1920x1080 image, counted by callgrind: the module's frame ticks and the
# bare loop of the same arithmetic, as bench_generator's side-by-side benchmark grows them.
# Counts, unlike times, hold still on a loaded machine. Figures only: it fails only when it
# cannot measure.
#
#   bench/generator_instructions.sh [BENCH_GENERATOR]   (default: build/bench/bench_generator)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/bench/bench_generator}
[ -x "$binary" ] || { echo "no bench_generator at $binary (build it, or name it)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "needs valgrind (Debian: valgrind)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$binary" \
  --benchmark_filter='^BM_GrowImage1920x1080/' --benchmark_min_time=0 >"$work/bench.txt" \
  2>"$work/valgrind.txt" || { cat "$work/valgrind.txt" >&2; exit 1; }
if grep -q ERROR "$work/bench.txt"; then
  cat "$work/bench.txt" >&2
  exit 1
fi

# Every call of a function: its call count, and on the line after, its inclusive cost.
# Callgrind names a function in full once, as caller or callee, and by its number after.
awk '
  /^c?fn=/ {
    id = $1; sub(/^c?fn=/, "", id)
    rest = $0; sub(/^c?fn=\([0-9]+\) ?/, "", rest)
    if (rest != "") name[id] = rest
    if ($0 ~ /^cfn=/) callee = name[id]
    next
  }
  /^calls=/ { split($1, c, "="); pending = c[2]; want = 1; next }
  want {
    want = 0
    if (callee ~ /GrowByFrameTicks\(\)$/) { moduleCalls += pending; moduleIr += $2 }
    if (callee ~ /BareGeneratorLoop\(/) { bareCalls += pending; bareIr += $2 }
  }
  END {
    if (moduleCalls == 0 || bareCalls == 0) { print "no image was grown" > "/dev/stderr"; exit 1 }
    module = moduleIr / moduleCalls
    bare = bareIr / bareCalls
    printf "module frame ticks  %.0f instructions per image (%d images)\n", module, moduleCalls
    printf "bare loop           %.0f instructions per image (%d images)\n", bare, bareCalls
    printf "ratio               %.3f\n", module / bare
  }
' "$work/callgrind.out"
