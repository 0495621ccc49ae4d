#!/bin/sh
# The map maker end to end: nested squares about Annapolis on top of the
# bundled list, made twice (the second run replaces the first's entries),
# and what it says when GMT is not there.
#   makemaps_check.sh MAKEMAPS DATA_DIR
set -u
tool=$1; data=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$(PATH=/nonexistent "$tool" --around 38.975 76.49 "$work/none" 2>&1); rc=$?
[ $rc -eq 3 ] || fail "without GMT the exit status is $rc, not 3"
echo "$out" | grep -q "missing: GMT is not installed (Debian package gmt)" || fail "without GMT it says: $out"
[ -e "$work/none/MAPLIST.zol" ] && fail "without GMT a list was written"

"$tool" --check >/dev/null 2>&1 || { echo "skipped: GMT or the GeoNames places are not installed"; exit 77; }
cp "$data/MAPLIST.zol" "$work/base.zol"
mkdir -p "$work/station" && cp "$work/base.zol" "$work/station/MAPLIST.zol"
for run in 1 2; do
  "$tool" --around 38.975 76.49 "$work/station" --views 8-16 --base "$work/station/MAPLIST.zol" >"$work/log" 2>&1 ||
    fail "run $run: $(cat "$work/log")"
  list=$work/station/MAPLIST.zol
  base=$(grep -c , "$work/base.zol"); now=$(grep -c , "$list")
  [ "$now" -eq $((base + 2)) ] || fail "run $run: $now entries, the base's $base and two more expected"
  [ "$(tail -n 2 "$list" | cut -d, -f1 | tr -d '\r' | tr '\n' ' ')" = "LOC0016.MAP LOC0008.MAP " ] ||
    fail "run $run: the list does not end with the new maps, finest last: $(tail -n 2 "$list")"
  for m in LOC0016.MAP LOC0008.MAP; do
    recs=$(sed -n 7p "$work/station/MAPS/$m" | cut -d, -f1)
    [ "$recs" -gt 500 ] && [ "$recs" -le 1500 ] || fail "run $run: $m holds $recs records"
  done
  ls "$work/station/MAPS" | grep -q '\.new$' && fail "run $run: a temporary file was left"
done
echo "makemaps: 2 runs passed"
