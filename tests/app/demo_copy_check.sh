#!/bin/sh
# The README's demo runs the station from a copy: tools/demo.sh makes
# BUILD/demo from data/demo when it is missing, the station saves into the
# copy (closing the window writes BACKUP.BK), the checkout's data/demo is
# left byte for byte as shipped, and a second run keeps what the first saved.
#   demo_copy_check.sh ZOLT SOURCE_DIR
zolt=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") src=$(cd "$2" && pwd)
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
ln -s "$zolt" "$work/zolt"
shipped() { (cd "$src/data/demo" && find . -type f | LC_ALL=C sort | xargs sha256sum); }
shipped >"$work/before"
fail=0
printf 'start\nwait 30\nclose\n' >"$work/first.zs"
printf 'start\nwait 5\n' >"$work/second.zs"
if ! "$src/tools/demo.sh" "$work" --headless --script "$work/first.zs" >"$work/out" 2>&1; then
  echo "FAILED: the first run:"; cat "$work/out"; fail=1
fi
if cmp -s "$work/demo/BAKS/BACKUP.BK" "$src/data/demo/BAKS/BACKUP.BK"; then
  echo "FAILED: the close wrote no BACKUP.BK of its own into the copy"; fail=1
fi
cp "$work/demo/BAKS/BACKUP.BK" "$work/saved.BK" 2>/dev/null
touch "$work/demo/BAKS/OPERATOR.BK"
if ! "$src/tools/demo.sh" "$work" --headless --script "$work/second.zs" >"$work/out" 2>&1; then
  echo "FAILED: the second run:"; cat "$work/out"; fail=1
fi
if [ ! -e "$work/demo/BAKS/OPERATOR.BK" ] || ! cmp -s "$work/demo/BAKS/BACKUP.BK" "$work/saved.BK"; then
  echo "FAILED: the second run did not keep what was saved in the copy"; fail=1
fi
shipped >"$work/after"
if ! cmp -s "$work/before" "$work/after"; then
  echo "FAILED: data/demo changed:"; diff "$work/before" "$work/after"; fail=1
fi
[ $fail -eq 0 ] && echo "ok: the demo ran from $work/demo twice and data/demo is as shipped"
exit $fail
