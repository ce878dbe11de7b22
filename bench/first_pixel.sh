#!/usr/bin/env bash
# How soon the saver's first frame is on an X screen: glimra /s full screen on Xvfb at
# 1920x1080, with GLIMRA_TRACE_FIRST_PRESENT=1, from the moment it is executed to the
# moment its first frame was handed to X (the trace's wall-clock stamp). Each run is
# printed, then the least, the median and the most. Figures only: it fails only when it
# cannot measure.
#
#   bench/first_pixel.sh [BINARY] [RUNS]   (default: build/glimra of this checkout, 10 runs)
#   MODE="--window --screen=1024x768" for the saver in a window instead of full screen.
#   PROBE=1 for the OpenGL probe a machine with a graphics device runs: the system's OpenGL
#   library is named (SDL_OPENGL_LIBRARY), which glimra then asks about even where /dev
#   shows no graphics device. The answer's time is printed too.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/glimra}
runs=${2:-10}
for tool in Xvfb xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
[ -x "$binary" ] || { echo "no glimra binary at $binary (build it, or name it)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display number no other server holds: a server that finds its number taken ends, and
# the runs would go to the other one.
number=$((500 + RANDOM % 300))
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do
  number=$((500 + RANDOM % 300))
done
display=:$number
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start on $display" >&2; xvfb_pid=; exit 1; }

probe=()
if [ "${PROBE:-}" = 1 ]; then
  library=$(ldconfig -p | sed -n 's/.*libGL\.so\.1 (libc6,x86-64) => //p' | head -1)
  [ -n "$library" ] || { echo "PROBE=1 needs the system's libGL.so.1" >&2; exit 1; }
  probe=(SDL_OPENGL_LIBRARY="$library")
fi

times=()
for run in $(seq "$runs"); do
  started=$(date +%s%N)
  env DISPLAY=$display GLIMRA_TRACE_FIRST_PRESENT=1 "${probe[@]}" \
    "$binary" --config-dir="$work/config" ${MODE:-} /s 2>"$work/err" &
  pid=$!
  wanted="first frame presented"
  [ ${#probe[@]} -gt 0 ] && wanted="frames go as"
  for _ in $(seq 100); do
    grep -q "$wanted" "$work/err" && break
    sleep 0.02
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  shown=$(sed -n 's/.*first frame presented at \([0-9]*\) ns.*/\1/p' "$work/err" | head -1)
  [ -n "$shown" ] || { echo "run $run: no first frame traced" >&2; cat "$work/err" >&2; exit 1; }
  ms=$(( (shown - started) / 1000000 ))
  answered=$(sed -n 's/.*OpenGL probe answered .* at \([0-9]*\) ns.*/\1/p' "$work/err" | head -1)
  if [ -n "$answered" ]; then
    echo "run $run: first frame $ms ms after exec, the probe's answer $(( (answered - started) / 1000000 )) ms"
  else
    echo "run $run: first frame $ms ms after exec"
  fi
  times+=("$ms")
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "first frame after exec: least ${sorted[0]} ms, median ${sorted[$((runs / 2))]} ms, most ${sorted[$((runs - 1))]} ms"
