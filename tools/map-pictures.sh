#!/bin/sh
# Draws the pictures of docs/maps.md with the headless station: the demo
# station, its view set in its configuration file (lines 8 to 10: centre
# latitude, longitude west, range in miles), on the bundled maps.
#   tools/map-pictures.sh ZOLT [OUTDIR]
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
zolt=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=${2:-$src/docs/maps}
mkdir -p "$out" && out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'clock 12-22-2026 12:00:00\nstart\nwait 600\nshot picture.png\n' > "$work/picture.zs"
# name, latitude, longitude west, range
while read -r name lat lon range; do
  rm -rf "$work/station"
  cp -R "$src/data/demo" "$work/station"
  awk -v lat="$lat" -v lon="$lon" -v range="$range" \
    'NR == 8 { print " " lat " \r"; next } NR == 9 { print " " lon " \r"; next } NR == 10 { print " " range " \r"; next } { print }' \
    "$src/data/demo/CFIG403.ZOL" > "$work/station/CFIG403.ZOL"
  (cd "$work" && "$zolt" --headless --script "$work/picture.zs" --dir "$work/station" >/dev/null)
  mv "$work/picture.png" "$out/$name.png"
done <<'LIST'
chesapeake-8 38.975 76.49 8
chesapeake-32 38.975 76.49 32
chesapeake-128 38.975 76.49 128
alps 46.3 -9.8 256
japan 36 -137 512
sydney -33.85 -151.1 32
LIST
