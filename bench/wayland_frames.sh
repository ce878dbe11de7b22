#!/usr/bin/env bash
# What the saver costs natively on Wayland: glimra at Speed 100 on a headless sway with
# two 640x480 outputs (the processor drawing, no input devices), through the wayland
# backend, and through SDL on the same sway's Xwayland (the X11 path) in the same run.
# After SETTLE_SECONDS it measures for MEASURE_SECONDS:
#   - frames/s of each output: its surface's commits (WAYLAND_DEBUG=1), wayland only,
#   - cpu: the processor time of all glimra's threads, in % of one core, from the
#     scheduler's nanosecond counts (the tick counts of /proc/PID/stat are too coarse for
#     a process that runs a few per cent: they gave ratios from 1.0 to 2.3 for one binary),
#   - peak: its peak resident memory (VmHWM) at the end, in MB;
# the two paths' processor times are measured CPU_ROUNDS times in turn, so that the load of
# the machine weighs on both alike, and the ratio of their sums is printed;
# then, over COVER_RUNS runs, the time from a start until both outputs show the picture
# (grim's shots, more than 100 colours on each), and at the end the time from killing
# sway until glimra has ended, with its exit code.
# The X11 path's saver covers one output only (an X client full screen covers the X
# screen's first monitor): its figures are for less drawing than the wayland ones.
# Figures only: it fails only when it cannot measure. Run as root: sway and every
# client run as nobody.
#
#   bench/wayland_frames.sh [GLIMRA_BINARY]      MEASURE_SECONDS=10 SETTLE_SECONDS=3 SPEED=100
#                                                CPU_ROUNDS=3 COVER_RUNS=10
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/glimra}
measure_seconds=${MEASURE_SECONDS:-10}
settle_seconds=${SETTLE_SECONDS:-3}
speed=${SPEED:-100}
cover_runs=${COVER_RUNS:-10}
cpu_rounds=${CPU_ROUNDS:-3}
for tool in sway swaymsg setpriv Xwayland grim convert; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
[ "$(id -u)" -eq 0 ] || { echo "run as root: sway runs as nobody" >&2; exit 1; }
[ -x "$binary" ] || { echo "no glimra binary at $binary" >&2; exit 1; }

home=$(mktemp -d)
chmod 755 "$home"
sway_pid=
glimra_pid=
cleanup() {
  [ -n "$glimra_pid" ] && kill "$glimra_pid" 2>/dev/null
  # sway 1.7 may crash on its way out with Xwayland running: its end is no figure.
  [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null && { wait "$sway_pid" 2>/dev/null || true; }
  rm -rf "$home"
}
trap cleanup EXIT
mkdir -p "$home/rt" "$home/config"
cp "$binary" "$home/glimra"
printf '[Screen Saver.Glimra]\r\nSpeed=%s\r\n' "$speed" >"$home/config/control.ini"
printf 'output HEADLESS-1 resolution 640x480 position 0 0\n' >"$home/sway.config"
chown -R nobody:nogroup "$home"
chmod 700 "$home/rt"

setpriv --reuid=nobody --regid=nogroup --clear-groups env -i HOME="$home" \
  XDG_RUNTIME_DIR="$home/rt" PATH=/usr/bin:/bin WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$home/sway.config" >/dev/null 2>&1 &
sway_pid=$!
for _ in $(seq 100); do
  ls "$home"/rt/sway-ipc.* >/dev/null 2>&1 && [ -e "$home/rt/wayland-1" ] && break
  sleep 0.1
done
# A command line prefix; setpriv and env exec what follows, so $! is its pid.
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups env -i HOME="$home"
  XDG_RUNTIME_DIR="$home/rt" PATH=/usr/bin:/bin WAYLAND_DISPLAY=wayland-1
  SWAYSOCK="$(ls "$home"/rt/sway-ipc.* | head -1)")
"${as_nobody[@]}" swaymsg create_output >/dev/null
"${as_nobody[@]}" swaymsg output HEADLESS-2 resolution 640x480 position 640 0 >/dev/null

# Nanoseconds on a processor of all threads of process $1 so far.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%d", ns }'; }

# Each surface's commits so far in a WAYLAND_DEBUG log: "surface count" lines.
commits() {
  [ -f "$1" ] || return 0
  sed -n 's/^.*-> \(wl_surface@[0-9]*\)\.commit(.*$/\1/p' "$1" | sort | uniq -c |
    awk '{ print $2, $1 }'
}

# Measures the running glimra $glimra_pid: sets cpu and peak, and frames from the
# WAYLAND_DEBUG log $1 when given.
measure() {
  local log=${1:-}
  sleep "$settle_seconds"
  kill -0 "$glimra_pid" 2>/dev/null || { echo "glimra ended early" >&2; exit 1; }
  local t0 t1 c0 c1
  t0=$(cpu_ns "$glimra_pid")
  c0=$(commits "$log")
  sleep "$measure_seconds"
  t1=$(cpu_ns "$glimra_pid")
  c1=$(commits "$log")
  frames=$(join -a 2 -e 0 -o 2.1,1.2,2.2 <(echo "$c0") <(echo "$c1") |
    awk -v s="$measure_seconds" 'NF == 3 && $3 > $2 + 1 { printf "%s %.1f/s  ", $1, ($3 - $2) / s }')
  peak=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$glimra_pid/status")
  cpu=$(awk -v t=$((t1 - t0)) -v s="$measure_seconds" 'BEGIN { printf "%.2f", 100 * t / 1e9 / s }')
  kill "$glimra_pid"
  wait "$glimra_pid" 2>/dev/null || true
  # The X11 path's saver is sway's child, not ours: gone before the next is looked for.
  for _ in $(seq 50); do kill -0 "$glimra_pid" 2>/dev/null || break; sleep 0.1; done
  glimra_pid=
}

# The wayland backend, every request it sends in its log, stamped in milliseconds.
"${as_nobody[@]}" env WAYLAND_DEBUG=1 "$home/glimra" --config-dir="$home/config" /s \
  >/dev/null 2>"$home/debug.log" &
glimra_pid=$!
measure "$home/debug.log"
echo "wayland backend, two outputs: frames $frames"
# The log's writing costs as much as the drawing: the processor times are runs' without.
wayland_cpus=()
x11_cpus=()
for round in $(seq "$cpu_rounds"); do
  "${as_nobody[@]}" "$home/glimra" --config-dir="$home/config" /s >/dev/null 2>&1 &
  glimra_pid=$!
  measure
  wayland_cpus+=("$cpu")
  wayland_peak=$peak

  # The X11 path: SDL on the same sway's Xwayland.
  "${as_nobody[@]}" swaymsg exec "env SDL_VIDEODRIVER=x11 $home/glimra --display=sdl --config-dir=$home/config /s" >/dev/null
  glimra_pid=
  for _ in $(seq 100); do
    glimra_pid=$(pgrep -u nobody -x glimra | head -1 || true)
    [ -n "$glimra_pid" ] && break
    sleep 0.1
  done
  [ -n "$glimra_pid" ] || { echo "the X11 path did not start" >&2; exit 1; }
  measure
  x11_cpus+=("$cpu")
  x11_peak=$peak
done
echo "wayland backend, two outputs: cpu ${wayland_cpus[*]} % of a core, peak ${wayland_peak} MB"
echo "sdl on Xwayland (one output): cpu ${x11_cpus[*]} % of a core, peak ${x11_peak} MB"
awk -v w="${wayland_cpus[*]}" -v x="${x11_cpus[*]}" 'BEGIN {
  n = split(w, ws, " "); split(x, xs, " ")
  for (i = 1; i <= n; ++i) { sw += ws[i]; sx += xs[i] }
  if (sx > 0) printf "cpu ratio wayland / X11 path: %.2f\n", sw / sx
}'

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Colours of output $2 (0 or 1) in the shot $1.
colours() { convert "$1" -crop "640x480+$(($2 * 640))+0" -format %k info:; }
times=()
for _ in $(seq "$cover_runs"); do
  "${as_nobody[@]}" "$home/glimra" --config-dir="$home/config" /s >/dev/null 2>&1 &
  glimra_pid=$!
  start=$(now_ms)
  covered=
  while [ $(($(now_ms) - start)) -lt 20000 ]; do
    "${as_nobody[@]}" grim "$home/shot.png" 2>/dev/null || continue
    if [ "$(colours "$home/shot.png" 0)" -gt 100 ] && [ "$(colours "$home/shot.png" 1)" -gt 100 ]; then
      covered=$(($(now_ms) - start))
      break
    fi
  done
  times+=("${covered:-never}")
  kill "$glimra_pid"
  wait "$glimra_pid" 2>/dev/null || true
  glimra_pid=
done
echo "wayland backend, both outputs showing the picture after (ms): ${times[*]}"

"${as_nobody[@]}" "$home/glimra" --config-dir="$home/config" /s >/dev/null 2>&1 &
glimra_pid=$!
sleep 1
kill -KILL "$sway_pid"
killed=$(now_ms)
code=0
wait "$glimra_pid" 2>/dev/null || code=$?
echo "wayland backend, ended $(($(now_ms) - killed)) ms after sway was killed, exit code $code"
glimra_pid=
wait "$sway_pid" 2>/dev/null || true
sway_pid=
