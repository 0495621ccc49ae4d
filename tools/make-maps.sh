#!/bin/sh
# Regenerates the bundled maps: data/MAPLIST.zol and data/MAPS/*.MAP.
# Needs GMT with its full-resolution shorelines and the Digital Chart of the
# World (Debian packages gmt, gmt-gshhg-full, gmt-dcw) and the GeoNames
# places in tools/geodata (tools/install-deps.sh installs all of them).
# Fetches the US Census counties (npm package us-atlas) into a temporary
# folder (nothing of it lands in the repository), builds the map maker and
# runs it.
#   tools/make-maps.sh [BUILD_DIR]
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build-maps}
US_ATLAS=us-atlas@3.0.1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && npm pack --silent "$US_ATLAS" >/dev/null)
mkdir -p "$scratch/us-atlas"
tar -xzf "$scratch"/us-atlas-*.tgz -C "$scratch/us-atlas"

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOLT_BENCH=OFF >/dev/null
cmake --build "$build" --target makemaps
"$build/makemaps" --check
"$build/makemaps" --bundle "$scratch/us-atlas/package" "$repo/data"
