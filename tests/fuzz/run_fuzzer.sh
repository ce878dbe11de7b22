#!/usr/bin/env bash
# run_fuzzer.sh BINARY NAME WORK SECONDS: runs a fuzz target for SECONDS over a fresh copy of
# its seeds in WORK/corpus, so that the committed seeds never change. An input that fails
# is kept in WORK/findings/ and ends the run with the fuzzer's non-zero code.
set -euo pipefail
binary=$1 name=$2 work=$3 seconds=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work/corpus"
mkdir -p "$work/corpus" "$work/findings"
cp -R "$here/corpus/$name/." "$work/corpus/"
args=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
      -artifact_prefix="$work/findings/")
[ -f "$here/$name.dict" ] && args+=(-dict="$here/$name.dict")
exec "$binary" "${args[@]}" "$work/corpus"
