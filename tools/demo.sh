#!/bin/sh
# Runs the demo station from a copy of data/demo, so that what the operator
# saves (the quit's BACKUP.BK, a ctrl-S save, its track history and beacon
# log) goes into the copy and the checkout stays as shipped. The copy,
# BUILD/demo, is made when it is missing and kept between runs with all
# that was saved in it; remove it to start again from the demo as shipped.
#   tools/demo.sh BUILD [ZOLT OPTIONS ...]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
[ -n "$1" ] || { echo "usage: tools/demo.sh BUILD [ZOLT OPTIONS ...]" >&2; exit 2; }
build=$1
shift
station="$build/demo"
if [ ! -d "$station" ]; then
  # Copied whole before it takes the name: a copy cut short is made again.
  rm -rf "$station.copying"
  cp -R "$here/data/demo" "$station.copying"
  mv "$station.copying" "$station"
fi
exec "$build/zolt" --dir "$station" "$@"
