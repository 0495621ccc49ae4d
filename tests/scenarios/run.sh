#!/bin/sh
# Runs every scenario script (*.zs) through the headless station and compares
# what it wrote with the expected files in NAME.expected/. A scenario may have
# a station directory NAME.dir/ that is copied fresh for each run.
#   run.sh ZOLT DIR            check all scenarios
#   run.sh ZOLT DIR --update   rebuild the expected files
#   run.sh ZOLT DIR --update NAME   rebuild one
zolt=$(cd "$(dirname "$1")" && pwd)/$(basename "$1"); dir=$(cd "$2" && pwd); update=$3; only=$4
fail=0; count=0
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
for script in "$dir"/*.zs; do
  [ -e "$script" ] || continue
  name=$(basename "$script" .zs)
  [ -n "$only" ] && [ "$only" != "$name" ] && continue
  count=$((count + 1))
  out="$work/$name"; mkdir -p "$out/station"
  [ -d "$dir/$name.dir" ] && cp -R "$dir/$name.dir/." "$out/station/"
  (cd "$out" && "$zolt" --headless --script "$script" --dir "$out/station") >"$out.log" 2>&1
  rc=$?
  if [ $rc -ne 0 ]; then
    echo "FAIL $name (exit $rc)"; sed 's/^/    /' "$out.log" | head -40; fail=$((fail + 1)); continue
  fi
  expected="$dir/$name.expected"
  if [ "$update" = "--update" ]; then
    rm -rf "$expected"; mkdir -p "$expected"
    find "$out" -maxdepth 1 -type f -exec cp {} "$expected/" \;
    echo "updated $name"; continue
  fi
  bad=0
  if [ -d "$expected" ]; then
    for f in "$expected"/*; do
      [ -e "$f" ] || continue
      b=$(basename "$f")
      if ! cmp -s "$f" "$out/$b"; then
        echo "FAIL $name: $b differs"; bad=1
        case "$b" in *.png) ;; *) diff "$f" "$out/$b" | head -20 | sed 's/^/    /';; esac
      fi
    done
  fi
  if [ $bad -ne 0 ]; then fail=$((fail + 1)); else echo "ok   $name"; fi
done
echo "$count scenarios, $fail failed"
[ $fail -eq 0 ]
