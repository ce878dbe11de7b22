#!/usr/bin/env bash
# What the saver costs on a real display: glimra on Xvfb at 1920x1080, full screen (/s)
# and as a screen-saver host's hack drawing into the root window (--root), at Speed 30
# and Speed 100. After SETTLE_SECONDS it measures for MEASURE_SECONDS:
#   - cpu: the processor time of all its threads, in % of one core,
#   - wakes: its context switches a second (voluntary and not, all threads),
#   - timers, palettes: the timer messages and palette changes it hands out a second, as
#     GLIMRA_TRACE_RATES tells them ("?" for a build that cannot tell),
#   - peak: its peak resident memory (VmHWM) at the end.
# With --before, two builds are measured side by side in one run, their runs interleaved
# (before, after, before, ...) so that a machine whose load drifts treats both alike;
# each run is printed, then each figure as the range over the runs, with the ratio of the
# medians. Figures only: it fails only when it cannot measure.
#
#   bench/sdl_cpu_usage.sh [--before OLD_BINARY] [--after NEW_BINARY] [--runs N]
#                          [--after-options="OPTIONS"]
#   (default after: build/glimra of this checkout; runs: 3; --after-options, e.g.
#   "--tick=55", go to the after build only)
#   MEASURE_SECONDS=10 SETTLE_SECONDS=5 MODES="full hack" SPEEDS="30 100" to choose.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
after=${GLIMRA_BINARY:-$root/build/glimra}
before=
runs=3
after_options=()
usage="usage: $0 [--before OLD_BINARY] [--after NEW_BINARY] [--runs N] [--after-options=\"OPTIONS\"]"
while [ $# -gt 0 ]; do
  case "$1" in
    --before | --after | --runs | --after-options)
      [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; } ;;
  esac
  case "$1" in
    --before) before=$2; shift 2 ;;
    --after) after=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --after-options) read -r -a after_options <<<"$2"; shift 2 ;;
    --after-options=*) read -r -a after_options <<<"${1#--after-options=}"; shift ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
measure_seconds=${MEASURE_SECONDS:-10}
settle_seconds=${SETTLE_SECONDS:-5}
modes=${MODES:-full hack}
speeds=${SPEEDS:-30 100}
width=1920
height=1080

for tool in Xvfb xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
binaries=("$after")
[ -n "$before" ] && binaries=("$before" "$after")
for binary in "${binaries[@]}"; do
  [ -x "$binary" ] || { echo "no glimra binary at $binary (build it, or name it)" >&2; exit 1; }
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

# A display number nobody uses; -noreset keeps the server's state between the runs.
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
unset WAYLAND_DISPLAY XSCREENSAVER_WINDOW

ticks_per_second=$(getconf CLK_TCK)
# utime + stime of the whole process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Context switches of all its threads.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}

# One run: "cpu% wakes/s timers/s palettes/s peakMB" of BINARY in MODE at SPEED, with
# any further arguments given to it.
measure() {
  local binary=$1 mode=$2 speed=$3 config="$work/config-$2-$3"
  shift 3
  mkdir -p "$config"
  printf '[Screen Saver.Glimra]\r\nSpeed=%s\r\n' "$speed" >"$config/control.ini"
  local args=(--config-dir="$config" /s)
  [ "$mode" = hack ] && args=(--root)
  GLIMRA_TRACE_RATES=1 GLIMRA_CONFIG_DIR="$config" "$binary" "$@" "${args[@]}" 2>"$work/stderr" &
  glimra_pid=$!
  sleep "$settle_seconds"
  kill -0 "$glimra_pid" 2>/dev/null || { echo "glimra ended early:" >&2; cat "$work/stderr" >&2; exit 1; }
  local t0 s0 t1 s1 peak lines
  lines=$(wc -l <"$work/stderr")
  t0=$(cpu_ticks "$glimra_pid"); s0=$(switches "$glimra_pid")
  sleep "$measure_seconds"
  t1=$(cpu_ticks "$glimra_pid"); s1=$(switches "$glimra_pid")
  peak=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$glimra_pid/status")
  kill -TERM "$glimra_pid"
  wait "$glimra_pid" 2>/dev/null || true
  glimra_pid=
  # The rate lines of the measured seconds, less the first: part of it fell before them.
  tail -n +"$((lines + 2))" "$work/stderr" |
    awk -v t=$((t1 - t0)) -v s=$((s1 - s0)) -v hz="$ticks_per_second" -v d="$measure_seconds" -v p="$peak" '
      /^glimra: rates:/ { timers += $3; palettes += $6; ms += $10 }
      END {
        printf "%.2f %.0f ", 100 * t / hz / d, s / d
        if (ms > 0) printf "%.0f %.1f", timers * 1000 / ms, palettes * 1000 / ms; else printf "? ?"
        printf " %s\n", p
      }'
}

echo "glimra on Xvfb ${width}x${height}, $runs runs of ${measure_seconds} s after ${settle_seconds} s"
[ -n "$before" ] && echo "before: $before"
echo "after:  $after"
[ ${#after_options[@]} -gt 0 ] && echo "after's options: ${after_options[*]}"
printf '%-6s %-5s %5s %4s %7s %7s %8s %10s %7s\n' build mode speed run cpu wakes/s timers/s palettes/s peakMB
results="$work/results"
: >"$results"
for run in $(seq "$runs"); do
  for mode in $modes; do
    for speed in $speeds; do
      for i in "${!binaries[@]}"; do
        label=after
        options=("${after_options[@]}")
        if [ -n "$before" ] && [ "$i" -eq 0 ]; then label=before; options=(); fi
        read -r cpu wakes timers palettes peak < <(measure "${binaries[$i]}" "$mode" "$speed" "${options[@]}")
        printf '%-6s %-5s %5s %4s %6s%% %7s %8s %10s %7s\n' \
          "$label" "$mode" "$speed" "$run" "$cpu" "$wakes" "$timers" "$palettes" "$peak"
        echo "$label $mode $speed $cpu $wakes $timers $palettes $peak" >>"$results"
      done
    done
  done
done

# min-max of each figure, and with a before the ratio before/after of the medians; "?"
# where a run could not tell.
printf '%-5s %5s  %-18s %-17s %-17s %s\n' mode speed figure before after "${before:+before/after}"
awk -v compare="${before:+1}" '
  function sorted(list, n,    i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
  }
  function median(list, n) { return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2 }
  {
    key = $2 " " $3; keys[key] = 1
    for (f = 1; f <= 5; f++) {
      k = $1 SUBSEP key SUBSEP f; count[k]++; value[k, count[k]] = $(f + 3)
      if ($(f + 3) == "?") unknown[k] = 1
    }
  }
  END {
    split("cpu % of a core|wakes a second|timers a second|palettes a second|peak MB", names, "|")
    for (key in keys) {
      split(key, kv, " ")
      for (f = 1; f <= 5; f++) {
        line = sprintf("%-5s %5s  %-18s", kv[1], kv[2], names[f])
        for (b = 0; b < 2; b++) {
          label = b == 0 ? "before" : "after"
          k = label SUBSEP key SUBSEP f
          n = count[k]
          med[b] = 0
          if (n == 0) { line = line sprintf(" %-17s", "-"); continue }
          if (k in unknown) { line = line sprintf(" %-17s", "?"); continue }
          delete list
          for (i = 1; i <= n; i++) list[i] = value[k, i] + 0
          sorted(list, n)
          med[b] = median(list, n)
          line = line sprintf(" %-17s", list[1] "-" list[n])
        }
        if (compare && med[0] > 0 && med[1] > 0) line = line sprintf(" %.2f", med[0] / med[1])
        print line
      }
    }
  }' "$results" | sort -k1,1 -k2,2n -s
echo "goals of the comparison: 2 times less processor at Speed 30, 1.5 times less at Speed 100; peak 40 MB full screen, 24 MB hack"
