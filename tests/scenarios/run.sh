#!/bin/sh
# Runs every scenario script (*.zs) through the headless station and compares
# what it wrote with the expected files in NAME.expected/. A scenario may have
# a station directory NAME.dir/ that is copied fresh for each run.
# A scenario may also run with one setting changed: NAME@SETTING=VALUE.expected/
# holds what that run must write, the files that differ from NAME.expected/;
# a file it does not hold must come out as in NAME.expected/. The station gets
# the setting as --set SETTING=VALUE.
#   run.sh ZOLT DIR            check all scenarios
#   run.sh ZOLT DIR --update   rebuild the expected files
#   run.sh ZOLT DIR --update NAME   rebuild one (and its variants)
zolt=$(cd "$(dirname "$1")" && pwd)/$(basename "$1"); dir=$(cd "$2" && pwd); update=$3; only=$4
fail=0; count=0
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

# run NAME RUN [SETTING]: runs NAME.zs in $work/RUN, with that setting if given.
run() {
  out="$work/$2"; mkdir -p "$out/station"
  [ -d "$dir/$1.dir" ] && cp -R "$dir/$1.dir/." "$out/station/"
  if [ -n "$3" ]; then
    (cd "$out" && "$zolt" --headless --script "$dir/$1.zs" --dir "$out/station" --set "$3") >"$out.log" 2>&1
  else
    (cd "$out" && "$zolt" --headless --script "$dir/$1.zs" --dir "$out/station") >"$out.log" 2>&1
  fi
}

# check RUN EXPECTED [BASE]: compares what RUN wrote with EXPECTED/, and with
# BASE/ for the files EXPECTED/ does not hold; 1 when one differs.
check() {
  bad=0
  for f in "$2"/* ${3:+"$3"/*}; do
    [ -e "$f" ] || continue
    b=$(basename "$f")
    [ -n "$3" ] && [ "$f" = "$3/$b" ] && [ -e "$2/$b" ] && continue
    if ! cmp -s "$f" "$work/$1/$b"; then
      echo "FAIL $1: $b differs"; bad=1
      case "$b" in *.png) ;; *) diff "$f" "$work/$1/$b" | head -20 | sed 's/^/    /';; esac
    fi
  done
  return $bad
}

for script in "$dir"/*.zs; do
  [ -e "$script" ] || continue
  name=$(basename "$script" .zs)
  [ -n "$only" ] && [ "$only" != "$name" ] && continue
  runs="$name"
  for v in "$dir/$name"@*.expected; do [ -d "$v" ] && runs="$runs $(basename "$v" .expected)"; done
  for r in $runs; do
    count=$((count + 1))
    setting=""; [ "$r" != "$name" ] && setting=${r#"$name"@}
    run "$name" "$r" "$setting"
    rc=$?
    if [ $rc -ne 0 ]; then
      echo "FAIL $r (exit $rc)"; sed 's/^/    /' "$work/$r.log" | head -40; fail=$((fail + 1)); continue
    fi
    expected="$dir/$r.expected"
    if [ "$update" = "--update" ]; then
      rm -rf "$expected"; mkdir -p "$expected"
      for f in "$work/$r"/*; do
        [ -f "$f" ] || continue
        # A variant keeps only what differs from its scenario's own run.
        [ -n "$setting" ] && cmp -s "$f" "$dir/$name.expected/$(basename "$f")" && continue
        cp "$f" "$expected/"
      done
      echo "updated $r"; continue
    fi
    base=""; [ -n "$setting" ] && base="$dir/$name.expected"
    if [ -d "$expected" ] && ! check "$r" "$expected" $base; then fail=$((fail + 1)); else echo "ok   $r"; fi
  done
done
echo "$count scenarios, $fail failed"
[ $fail -eq 0 ]
