#!/bin/sh
# A FIFO where the station expects one of its files must never freeze it:
# opening a FIFO for reading waits for a writer, for good. Each run below
# puts a FIFO in the station directory of a headless station (a backup, a
# backup's companion, the configuration file, the settings file) and checks
# that the station carries on and says what it met. A run that has not ended
# after 60 s is the freeze.
#   special_files_fifo.sh ZOLT CONFIG_DIR
zolt=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
config=$(cd "$2" && pwd)/CFIG403.ZOL
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
fail=0

# run NAME SCRIPT: a fresh station directory work/NAME/dir, prepared by the
# caller through $dir, then the script; reports and counts a failure.
fresh() {
  dir="$work/$1/dir"
  mkdir -p "$dir/BAKS" "$dir/HSTS" "$dir/LOGS"
  cp "$config" "$dir/"
}
run() {
  printf '%s\n' "$2" >"$work/$1/run.zs"
  (cd "$work/$1" && timeout 60 "$zolt" --headless --script run.zs --dir dir) >"$work/$1/log" 2>&1
  rc=$?
  if [ $rc -eq 0 ]; then
    echo "ok   $1"
  else
    [ $rc -eq 124 ] && echo "FAIL $1: still blocked after 60 s" || echo "FAIL $1 (exit $rc)"
    sed 's/^/    /' "$work/$1/log" | head -20
    fail=$((fail + 1))
  fi
}

# ctrl-L of a backup that is a FIFO: the notice, and the station goes on.
fresh backup
mkfifo "$dir/BAKS/FIFO1.BK"
run backup 'clock 06-15-2024 12:00:00
start
key ctrl-L
wait 1
expect screen "Enter file for reload"
type "FIFO1"
key Enter
wait 1
expect screen "BAKS\FIFO1.BK-NotAFile"
tnc "W3ABC>APRS:!3850.00N/07620.00W#still hearing\r"
wait 2
expect tables "W3ABC"'

# A save whose companion is a FIFO leaves the FIFO alone and saves no
# backup without its companion.
fresh companion
mkfifo "$dir/BAKS/PAIR.BKX"
run companion 'clock 06-15-2024 12:00:00
start
tnc "W3ABC>APRS:!3850.00N/07620.00W#digi\r"
wait 2
key ctrl-S
type "PAIR"
key Enter
expect screen "BAKS\PAIR.BKX-NotAFile"
key ctrl-S
type "OTHER"
key Enter'
[ -p "$dir/BAKS/PAIR.BKX" ] || { echo "FAIL companion: the FIFO was replaced"; fail=$((fail + 1)); }
[ -e "$dir/BAKS/PAIR.BK" ] && { echo "FAIL companion: a backup without its companion was saved"; fail=$((fail + 1)); }

# A good backup whose companion has become a FIFO loads its rows without it.
rm "$dir/BAKS/OTHER.BKX"
mkfifo "$dir/BAKS/OTHER.BKX"
run companion 'clock 06-15-2024 12:10:00
start
key ctrl-L
type "OTHER"
key Enter
expect screen "BAKS\OTHER.BKX: could not be read - not used"
expect tables "W3ABC"'

# The configuration file a FIFO: start-up says so and asks the set-up
# questions, as for a station without one (the last Enter leaves the own
# position to the map).
fresh config
rm "$dir/CFIG403.ZOL"
mkfifo "$dir/CFIG403.ZOL"
run config 'clock 06-15-2024 12:00:00
start
expect screen "CALLSIGN"
type "w3new"
key Enter
key Enter
type "9600"
key Enter
key Enter
type "tapr"
key Enter
type "-5"
key Enter
key Enter
key Enter
wait 1
expect screen "CFIG403.ZOL: not read (no plain file, or refused)"
key alt-C
key S
key Enter
wait 1
expect screen "CFIG403.ZOL-NotAFile"'
[ -p "$dir/CFIG403.ZOL" ] || { echo "FAIL config: the FIFO was replaced"; fail=$((fail + 1)); }

# The settings file a FIFO: the station starts on its default settings and
# says so on its first screen.
fresh settings
mkfifo "$dir/ZOLT.SET"
run settings 'clock 06-15-2024 12:00:00
start
wait 1
expect screen "ZOLT.SET: not read"
tnc "W3ABC>APRS:!3850.00N/07620.00W#still hearing\r"
wait 2
expect tables "W3ABC"'

[ $fail -eq 0 ]
