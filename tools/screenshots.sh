#!/bin/sh
# Makes the pictures of docs/operating.md from the demo station on the
# headless backends, in OUTDIR (docs/shots by default).
#   tools/screenshots.sh ZOLT [OUTDIR]
# With --check, makes them in a scratch folder and compares them with
# docs/shots; a picture that changed is left beside the old one as
# NAME.new.png in the build folder, for a look.
#   tools/screenshots.sh ZOLT --check NEWDIR
src=$(cd "$(dirname "$0")/.." && pwd)
zolt=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
check=; out=$src/docs/shots
if [ "$2" = "--check" ]; then check=1; out=$3; else [ -n "$2" ] && out=$2; fi
mkdir -p "$out" && out=$(cd "$out" && pwd)
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
# The station writes into its directory: a copy keeps the demo as it is.
cp -R "$src/data/demo" "$work/station"
mkdir "$work/shots"
(cd "$work/shots" && "$zolt" --headless --script "$src/tools/screenshots.zs" --dir "$work/station") || exit 1
# A new station's set-up, in a directory of its own with nothing in it.
mkdir "$work/new"
(cd "$work/shots" && "$zolt" --headless --script "$src/tools/screenshots-first-run.zs" --dir "$work/new") || exit 1
if [ -z "$check" ]; then
  cp "$work/shots/"*.png "$out/"
  exit 0
fi
fail=0; count=0
for f in "$src/docs/shots/"*.png; do
  name=$(basename "$f" .png); count=$((count + 1))
  if ! cmp -s "$f" "$work/shots/$name.png"; then
    [ -e "$work/shots/$name.png" ] && cp "$work/shots/$name.png" "$out/$name.new.png"
    echo "docs/shots/$name.png changed: the new picture is $out/$name.new.png"; fail=$((fail + 1))
  fi
done
echo "screenshots: $((count - fail)) passed, $fail failed"
[ $fail -eq 0 ]
