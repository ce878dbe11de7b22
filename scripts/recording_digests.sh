#!/usr/bin/env bash
# Records a fixed set of headless runs (the saver in every colour mode, setup and its
# dialogs, the password prompt) and prints one line per snapshot: its name and SHA-256.
# Two builds that print the same lines draw the same pixels; run it before and after a
# change that must not alter what is drawn:
#   scripts/recording_digests.sh build/glimra > before.txt
# A second argument names a folder to keep the snapshots in, to look at them.
set -euo pipefail
glimra=$(realpath "${1:?usage: recording_digests.sh PATH/TO/glimra [KEEP_DIR]}")
if [ $# -ge 2 ]; then
  work=$2
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

record() {  # NAME CONFIG_TEXT SCRIPT_TEXT TIMES ARGS...
  local name=$1 config=$2 script=$3 times=$4
  shift 4
  mkdir -p "$work/$name/config"
  [ -n "$config" ] && printf '%s' "$config" >"$work/$name/config/control.ini"
  printf '%s' "$script" >"$work/$name/script.txt"
  local status=0
  "$glimra" --display=headless --config-dir="$work/$name/config" --record="$work/$name/shots" \
    --script="$work/$name/script.txt" --at="$times" "$@" >/dev/null 2>&1 || status=$?
  echo "$name exit $status"
  for shot in $(ls "$work/$name/shots" | sort -n); do
    echo "$name/$shot $(sha256sum <"$work/$name/shots/$shot" | cut -c1-64)"
  done
}

for colors in 256 16 65536 16777216; do
  record "saver-$colors" "" "" 0,500,3000,15000,40000 --screen=640x480 --colors="$colors" /s
done
record saver-tick55 "" "" 0,2100,13200 --screen=640x480 --tick=55 /s
record saver-wide "" "" 0,9000 --screen=1024x768 --start-tick=4294960000 /s

record setup "" "" 0,300 --screen=640x480 /c
record setup-password "" $'300 key Alt+P\n500 key Alt+S\n1500 type abc\n1800 key Tab\n2000 type abd\n2500 key Return\n3200 key Return\n3400 key Alt+H\n' \
  400,1000,1700,2200,3000,3300,3600 --screen=640x480 /c
record setup-help "" $'500 key F1\n1000 key PageDown\n1500 key Escape\n' 0,800,1200,1600 --screen=640x480 /c
record setup-move "" $'400 key Alt+Space\n800 key m\n1000 key Right\n1100 key Right\n1200 key Down\n1400 key Return\n1600 key Alt+Space\n' \
  600,1300,1500,1900 --screen=640x480 /c
record setup-mouse "" $'300 move 263 86\n400 click left\n600 move 214 112\n700 down left\n800 move 250 112\n900 up left\n1100 move 310 242\n1200 click left\n1500 move 150 280\n1600 click left\n1800 move 348 119\n1900 click left\n2100 move 60 40\n2200 down left\n2300 move 160 90\n2400 up left\n' \
  500,850,1000,1300,1700,2000,2250,2350,2500 --screen=640x480 /c

protected=$'[Screen Saver.Glimra]\nPWProtected=1\nPassword=\n'
record prompt "$protected" $'3000 key a\n3500 type wrong\n4000 key Return\n5000 key Return\n6000 move 10 10\n' \
  2900,3200,3900,4500,5500,6500 --screen=640x480 /s
