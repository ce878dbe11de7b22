#!/usr/bin/env bash
# What a recording costs: the same headless run (default 10 s of the saver at 1920x1080)
# without a recording and with --video in each format, RUNS times each, in turn. For each
# it prints the median wall time, processor time and peak resident memory of the whole
# process, and the size of the file. Figures only: it fails only when it cannot measure.
#
#   bench/video_cost.sh [GLIMRA_BINARY]   (default: build/glimra of this checkout)
#   SCREEN=1920x1080 LENGTH_MS=10000 RUNS=3 FORMATS="webm mp4 webp" to choose.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-${GLIMRA_BINARY:-$root/build/glimra}}
screen=${SCREEN:-1920x1080}
length=${LENGTH_MS:-10000}
runs=${RUNS:-3}
formats=${FORMATS:-webm mp4 webp}

[ -x "$binary" ] || { echo "no glimra binary at $binary (build it, or name it)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian: time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# measure NAME [OPTIONS...]: RUNS runs, one line of medians.
measure() {
  local name=$1
  shift
  local log="$work/$name.times"
  : >"$log"
  for _ in $(seq "$runs"); do
    rm -rf "$work/config"
    /usr/bin/time -f '%e %U %S %M' -a -o "$log" "$binary" --display=headless \
      --config-dir="$work/config" --screen="$screen" --at="$length" "$@" /s
  done
  local wall cpu peak size=-
  wall=$(awk '{ print $1 }' "$log" | median)
  cpu=$(awk '{ print $2 + $3 }' "$log" | median)
  peak=$(awk '{ print $4 / 1024 }' "$log" | median)
  [ -f "$work/out.$name" ] && size=$(awk -v b="$(stat -c %s "$work/out.$name")" 'BEGIN { printf "%.1f", b / 1048576 }')
  printf '%-8s %10.2f %10.2f %10.0f %10s\n' "$name" "$wall" "$cpu" "$peak" "$size"
}

echo "$screen, $length ms of the saver, median of $runs runs"
printf '%-8s %10s %10s %10s %10s\n' video "wall s" "cpu s" "peak MiB" "file MiB"
measure none
for format in $formats; do
  measure "$format" --video="$work/out.$format"
done
