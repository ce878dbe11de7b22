#!/usr/bin/env bash
# What the saver costs on a real display: on Xvfb at 1920x1080, drawing as it chooses by
# itself (the window's own pixels, as OpenGL runs on the processor there) and through
# SDL's OpenGL renderer, at Speed 100 and Speed 30, it prints
#   - the time from the start to the first presented frame,
#   - the time until the first image is on the screen, complete,
#   - the CPU time the glimra process uses per second of a finished image (goals: under
#     10% of one core at Speed 100, under 4% at Speed 30),
#   - its peak resident memory (VmHWM),
#   - the time from a key press to the end of the process.
# Figures only: it fails only when it cannot measure.
#
#   bench/sdl_cpu_usage.sh [GLIMRA_BINARY]   (default: build/glimra of this checkout)
#   MEASURE_SECONDS=10 RENDERERS="default opengl" SPEEDS="100 30" to choose; a renderer
#   other than "default" is passed on as SDL_RENDER_DRIVER.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-${GLIMRA_BINARY:-$root/build/glimra}}
measure_seconds=${MEASURE_SECONDS:-10}
renderers=${RENDERERS:-default opengl}
speeds=${SPEEDS:-100 30}
width=1920
height=1080

for tool in Xvfb xdpyinfo xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
[ -x "$binary" ] || { echo "no glimra binary at $binary (build it, or name it)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
glimra_pid=
cleanup() {
  [ -n "$glimra_pid" ] && kill "$glimra_pid" 2>/dev/null && wait "$glimra_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses; -noreset keeps the pointer where xdotool puts it.
display=
for n in $(seq 200 299); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 "${width}x${height}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    xdpyinfo -display ":$n" >/dev/null 2>&1 && break
    sleep 0.05
  done
  if kill -0 "$xvfb_pid" 2>/dev/null && [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ]; then
    display=":$n"
    break
  fi
  kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done
[ -n "$display" ] || { echo "cannot start Xvfb" >&2; exit 1; }
export DISPLAY=$display
unset WAYLAND_DISPLAY

ticks_per_second=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
now_ns() { date +%s%N; }

echo "glimra on Xvfb ${width}x${height}: $binary"
printf '%-9s %5s %12s %12s %12s %10s %12s\n' renderer speed first-frame image-shown cpu-per-sec peak-rss key-to-end
for renderer in $renderers; do
  for speed in $speeds; do
    config="$work/config-$renderer-$speed"
    mkdir -p "$config"
    printf '[Screen Saver.Glimra]\r\nSpeed=%s\r\n' "$speed" >"$config/control.ini"
    xdotool mousemove 100 100
    env_renderer=()
    [ "$renderer" = default ] || env_renderer=(SDL_RENDER_DRIVER="$renderer")

    started=$(now_ns)
    env "${env_renderer[@]}" GLIMRA_TRACE_FIRST_PRESENT=1 GLIMRA_TRACE_NEW_PIXELS=1 \
      "$binary" --config-dir="$config" /s \
      2>"$work/stderr" &
    glimra_pid=$!

    # While the first image grows, new pixels reach the screen at least every two seconds
    # (the growing image's blits); once it is complete, none until the image duration is
    # over. Two and a half seconds without new pixels: the image is finished.
    grown=
    for _ in $(seq 240); do
      sleep 0.25
      kill -0 "$glimra_pid" 2>/dev/null || { echo "glimra ended early:" >&2; cat "$work/stderr" >&2; exit 1; }
      last=$(sed -n 's/^glimra: new pixels presented at \([0-9]*\) ns.*/\1/p' "$work/stderr" | tail -n 1)
      count=$(grep -c '^glimra: new pixels presented' "$work/stderr" || true)
      if [ -n "$last" ] && [ "$count" -ge 2 ] && [ $(( $(now_ns) - last )) -gt 2500000000 ]; then
        grown=$(( (last - started) / 1000000 ))
        break
      fi
    done
    [ -n "$grown" ] || { echo "the first image never finished" >&2; exit 1; }

    before=$(cpu_ticks "$glimra_pid")
    sleep "$measure_seconds"
    after=$(cpu_ticks "$glimra_pid")
    percent=$(awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$measure_seconds" \
      'BEGIN { printf "%.1f%%", 100 * t / hz / s }')
    peak=$(awk '/^VmHWM:/ { printf "%d MB", $2 / 1024 }' "/proc/$glimra_pid/status")

    first_at=$(sed -n 's/^glimra: first frame presented at \([0-9]*\) ns.*/\1/p' "$work/stderr" | head -n 1)
    first="?"
    [ -n "$first_at" ] && first="$(( (first_at - started) / 1000000 )) ms"

    pressed=$(now_ns)
    xdotool key a
    status=0
    wait "$glimra_pid" || status=$?
    ended=$(( ($(now_ns) - pressed) / 1000000 ))
    glimra_pid=
    [ "$status" -eq 0 ] || { echo "glimra ended with $status:" >&2; cat "$work/stderr" >&2; exit 1; }

    printf '%-9s %5s %12s %12s %12s %10s %12s\n' "$renderer" "$speed" "$first" "$grown ms" \
      "$percent" "$peak" "$ended ms"
  done
done
echo "goals: cpu-per-sec under 10% at Speed 100, under 4% at Speed 30"
# What this machine charges for the saver's 1 ms timer alone, which no drawing can save.
wake_bench="$(dirname "$binary")/bench/bench_timer_wake"
if [ -x "$wake_bench" ]; then
  "$wake_bench" --benchmark_filter=BareOneMillisecondSleep --benchmark_format=csv 2>/dev/null |
    awk -F, '/BareOneMillisecondSleep/ { printf "this machine: a bare 1 ms sleep and wake costs %.1f us of processor time, %.1f%% of a core at 1000 a second\n", $4, $4 / 10 }'
fi
