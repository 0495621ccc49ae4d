#!/bin/sh
# The ingest race: the headless station and direwolf's decode_aprs take in the
# same mixed lines; both rates are printed per CPU-second (user + system).
#
#     tools/ingest-race.sh [BUILD_DIR] [LINES] [CALLS] [RUNS]
#
# Each contestant runs RUNS times (3) and its best run counts: a shared
# machine's noise only ever adds time.
#
# Build a release tree first (cmake -B build-rel -DCMAKE_BUILD_TYPE=Release).
# The station runs as an operator runs it, its TNC on COM1 printing the lines
# (the headless `tnclines` command), once with the beacon log written and once
# with logging off (ctrl-G). decode_aprs only decodes and prints.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-rel}
lines=${2:-240000}
calls=${3:-3000}
runs=${4:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/tools/ingest-corpus.py" "$lines" "$calls" "$work/corpus.txt"

cpu() {  # command... : prints user+system seconds of the command
  /usr/bin/time -f "%U %S" -o "$work/time" "$@" > /dev/null 2>&1 || true
  awk '{ printf "%.3f\n", $1 + $2 }' "$work/time"
}

best() {  # command... : the least user+system seconds of $runs runs
  for i in $(seq "$runs"); do "$@"; done | sort -n | head -1
}

run_station() {  # log|nolog
  rm -rf "$work/stn" && mkdir -p "$work/stn/LOGS" "$work/stn/HSTS" "$work/stn/BAKS"
  {
    echo "clock 06-15-2024 12:00:00"
    echo "station N0ZLT"
    [ "$1" = nolog ] && echo "key ctrl-G"
    echo "tnclines \"$work/corpus.txt.tnc2\""
    echo "tables \"$work/tables-$1.txt\""
  } > "$work/race.zs"
  cpu "$build/zolt" --headless --script "$work/race.zs" --dir "$work/stn"
}

rate() { awk -v n="$lines" -v s="$1" 'BEGIN { printf "%.0f", n / s }'; }

zl=$(best run_station log)
zn=$(best run_station nolog)
dw=$(best cpu decode_aprs "$work/corpus.txt.tnc2")
errors=$(grep '^errorCount' "$work/tables-nolog.txt" | cut -d' ' -f2)
echo "lines $lines, calls $calls, best of $runs runs (station errors without the log: $errors)"
printf "%-34s %8s CPU-s %9s lines/s\n" "ZOLT, beacon log off" "$zn" "$(rate "$zn")"
printf "%-34s %8s CPU-s %9s lines/s\n" "ZOLT, beacon log written" "$zl" "$(rate "$zl")"
printf "%-34s %8s CPU-s %9s lines/s\n" "decode_aprs" "$dw" "$(rate "$dw")"
awk -v a="$zn" -v b="$dw" -v c="$zl" 'BEGIN { printf "ratio (log off) %.2fx, (log written) %.2fx\n", b / a, b / c }'
