#!/bin/sh
# The ingest race: the station and direwolf's decode_aprs take in the same
# file of mixed lines; the CPU time of each (user + system) is printed with
# the lines per CPU-second and the ratios.
#
#     tools/ingest-race.sh [BUILD_DIR] [LINES] [CALLS] [ROUNDS]
#
# Build a release tree first (cmake -B build-rel -DCMAKE_BUILD_TYPE=Release).
#
# The station runs as an operator runs it: a copy of the demo station
# (data/demo) goes through its real start-up (`start`: configuration file,
# map on the screen, stations plotted as they are heard), its TNC on COM1
# printing the lines (`tnclines`), once with the beacon log and track
# history written and once with logging off (ctrl-G). Beside it, labelled as
# such, the bare station (`station CALL`: no map, nothing plotted), and the
# floor: tools/ingest-floor.c only splits each line into its fields.
#
# The contestants take turns, ROUNDS (5) rounds of one run each, all in one
# sitting; each one's best round counts (a shared machine's noise only ever
# adds time) and its median is printed beside it. The floor's time is a
# fiftieth of 50 readings of the file, too short otherwise for the clock.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-rel}
lines=${2:-240000}
calls=${3:-3000}
rounds=${4:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/tools/ingest-corpus.py" "$lines" "$calls" "$work/corpus.txt"
corpus="$work/corpus.txt.tnc2"
cc -O2 -o "$work/floor" "$here/tools/ingest-floor.c"

cpu() {  # command... : prints user+system seconds of the command
  /usr/bin/time -f "%U %S" -o "$work/time" "$@" > /dev/null 2>&1 || true
  awk '{ printf "%.3f\n", $1 + $2 }' "$work/time"
}

station() {  # demo|bare log|nolog : one run of the station on the corpus
  rm -rf "$work/stn" && mkdir -p "$work/stn"
  if [ "$1" = demo ]; then
    cp -R "$here/data/demo/." "$work/stn/"
    sed -i '/^com1 *=/d' "$work/stn/ZOLT.SET"  # COM1 is the script's line
  else
    mkdir -p "$work/stn/LOGS" "$work/stn/HSTS" "$work/stn/BAKS"
  fi
  {
    echo "clock 06-15-2024 12:00:00"
    if [ "$1" = demo ]; then echo "start"; else echo "station N0ZLT"; fi
    [ "$2" = nolog ] && echo "key ctrl-G"
    echo "tnclines \"$corpus\""
    echo "tables \"$work/tables-$1-$2.txt\""
  } > "$work/race.zs"
  cpu "$build/zolt" --headless --script "$work/race.zs" --dir "$work/stn"
}

FLOOR_PASSES=50  # the floor is timed over 50 readings of the file, for the clock's resolution
contestants="demo-log demo-nolog decode bare-log bare-nolog floor"
run() {
  case $1 in
    demo-log) station demo log ;;
    demo-nolog) station demo nolog ;;
    bare-log) station bare log ;;
    bare-nolog) station bare nolog ;;
    decode) cpu decode_aprs "$corpus" ;;
    floor) cpu "$work/floor" "$corpus" "$FLOOR_PASSES" | awk -v n="$FLOOR_PASSES" '{ printf "%.4f\n", $1 / n }' ;;
  esac
}
for r in $(seq "$rounds"); do
  for c in $contestants; do run "$c" >> "$work/$c.cpu"; done
done

best() { sort -n "$work/$1.cpu" | head -1; }
median() { sort -n "$work/$1.cpu" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
dw=$(best decode)
echo "lines $lines, calls $calls, $rounds interleaved rounds; CPU-s best (median)"
for c in $contestants; do
  case $c in
    demo-log) label="ZOLT as run, log written" ;;
    demo-nolog) label="ZOLT as run, log off" ;;
    bare-log) label="bare station, log written" ;;
    bare-nolog) label="bare station, log off" ;;
    decode) label="decode_aprs" ;;
    floor) label="floor (split into fields)" ;;
  esac
  b=$(best "$c"); m=$(median "$c")
  awk -v l="$label" -v b="$b" -v m="$m" -v n="$lines" -v d="$dw" 'BEGIN {
    rate = b > 0 ? sprintf("%.0f", n / b) : "inf"; ratio = b > 0 ? sprintf("%.2fx", d / b) : "-"
    printf "%-28s %7s (%5s) CPU-s %9s lines/s  decode_aprs/this %s\n", l, b, m, rate, ratio }'
done
for c in demo-log demo-nolog bare-nolog; do
  e=$(grep '^errorCount' "$work/tables-$c.txt" 2>/dev/null | cut -d' ' -f2)
  [ -n "$e" ] && [ "$e" != 0 ] && echo "station errors ($c): $e"
done
exit 0
