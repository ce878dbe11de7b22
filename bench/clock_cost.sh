#!/usr/bin/env bash
# What the real clock costs, for two builds side by side in one run: on Xvfb at 1920x1080,
# full screen and in hack mode (--root), at Speed 30 and Speed 100, once the first image
# has had time to grow, it prints for each run
#   - the processor time of the glimra process, in % of one core,
#   - its wakes a second (voluntary context switches),
#   - the timer messages and palette changes it hands out a second (GLIMRA_TRACE_RATES;
#     "?" for a build that cannot tell),
# and at the end the range of each figure over the runs. The runs of the two builds take
# turns, so that what else the machine does weighs on both alike. Figures only: it fails
# only when it cannot measure.
#
#   bench/clock_cost.sh [BEFORE_BINARY] AFTER_BINARY
#   RUNS=3 MEASURE_SECONDS=10 WARMUP_SECONDS=8 SPEEDS="30 100" MODES="full hack"
#   AFTER_OPTIONS="--tick=55" passes options to the second build only.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 2 ]; then
  binaries=("$1" "$2")
  names=(before after)
else
  binaries=("${1:-$root/build/glimra}")
  names=(after)
fi
runs=${RUNS:-3}
measure_seconds=${MEASURE_SECONDS:-10}
warmup_seconds=${WARMUP_SECONDS:-8}
speeds=${SPEEDS:-30 100}
modes=${MODES:-full hack}
read -r -a after_options <<<"${AFTER_OPTIONS:-}"
width=1920
height=1080

for tool in Xvfb xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
for binary in "${binaries[@]}"; do
  [ -x "$binary" ] || { echo "no glimra binary at $binary" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
glimra_pid=
cleanup() {
  [ -n "$glimra_pid" ] && kill "$glimra_pid" 2>/dev/null && wait "$glimra_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

display=
for n in $(seq 300 399); do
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
unset WAYLAND_DISPLAY XSCREENSAVER_WINDOW

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
wakes() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$1/status"; }

# One measurement: prints "cpu% wakes timers palettes".
measure() {
  local binary=$1 mode=$2 speed=$3
  shift 3
  local config="$work/config-$speed"
  mkdir -p "$config"
  printf '[Screen Saver.Glimra]\r\nSpeed=%s\r\n' "$speed" >"$config/control.ini"
  local how=(/s)
  [ "$mode" = hack ] && how=(--root)
  GLIMRA_TRACE_RATES=1 "$binary" --config-dir="$config" "$@" "${how[@]}" 2>"$work/stderr" &
  glimra_pid=$!
  sleep "$warmup_seconds"
  kill -0 "$glimra_pid" 2>/dev/null || { echo "glimra ended early:" >&2; cat "$work/stderr" >&2; exit 1; }
  local lines_before cpu_before wakes_before
  lines_before=$(wc -l <"$work/stderr")
  cpu_before=$(cpu_ticks "$glimra_pid")
  wakes_before=$(wakes "$glimra_pid")
  sleep "$measure_seconds"
  local cpu_after wakes_after
  cpu_after=$(cpu_ticks "$glimra_pid")
  wakes_after=$(wakes "$glimra_pid")
  kill -TERM "$glimra_pid"
  local status=0
  wait "$glimra_pid" || status=$?
  glimra_pid=
  [ "$status" -eq 0 ] || { echo "glimra ended with $status:" >&2; cat "$work/stderr" >&2; exit 1; }
  # The rate lines of the measured seconds, the first (partly warm-up) left out.
  tail -n +"$((lines_before + 2))" "$work/stderr" | awk \
    -v cpu=$((cpu_after - cpu_before)) -v hz="$ticks_per_second" -v s="$measure_seconds" \
    -v w=$((wakes_after - wakes_before)) '
    /^glimra: rates:/ { t += $3; p += $6; ms += $10 }
    END {
      printf "%.1f %.0f ", 100 * cpu / hz / s, w / s
      if (ms > 0) printf "%.0f %.1f\n", t * 1000 / ms, p * 1000 / ms; else print "? ?"
    }'
}

echo "glimra on Xvfb ${width}x${height}, $runs runs of $measure_seconds s after $warmup_seconds s"
for i in "${!binaries[@]}"; do echo "${names[$i]}: ${binaries[$i]}"; done
[ ${#after_options[@]} -gt 0 ] && echo "after's options: ${after_options[*]}"
printf '%-6s %-5s %5s %4s %7s %7s %9s %9s\n' build mode speed run cpu wakes/s timers/s palette/s
results="$work/results"
: >"$results"
for run in $(seq "$runs"); do
  for mode in $modes; do
    for speed in $speeds; do
      for i in "${!binaries[@]}"; do
        options=()
        [ "${names[$i]}" = after ] && options=("${after_options[@]}")
        read -r cpu w t p < <(measure "${binaries[$i]}" "$mode" "$speed" "${options[@]}")
        printf '%-6s %-5s %5s %4s %6s%% %7s %9s %9s\n' "${names[$i]}" "$mode" "$speed" "$run" "$cpu" "$w" "$t" "$p"
        echo "${names[$i]} $mode $speed $cpu $w $t $p" >>"$results"
      done
    done
  done
done

echo "ranges over the runs (min-max):"
printf '%-6s %-5s %5s %13s %11s %11s %11s\n' build mode speed cpu wakes/s timers/s palette/s
for mode in $modes; do
  for speed in $speeds; do
    for name in "${names[@]}"; do
      awk -v n="$name" -v m="$mode" -v s="$speed" '
        function range(lo, hi, unit) { return lo == hi ? lo unit : lo "-" hi unit }
        $1 == n && $2 == m && $3 == s {
          for (f = 4; f <= 7; ++f) {
            if (!(f in lo) || $f + 0 < lo[f] + 0) lo[f] = $f
            if (!(f in hi) || $f + 0 > hi[f] + 0) hi[f] = $f
          }
        }
        END { printf "%-6s %-5s %5s %13s %11s %11s %11s\n", n, m, s, range(lo[4], hi[4], "%"),
              range(lo[5], hi[5], ""), range(lo[6], hi[6], ""), range(lo[7], hi[7], "") }' "$results"
    done
  done
done
