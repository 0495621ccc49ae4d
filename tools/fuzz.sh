#!/bin/sh
# Runs one libFuzzer target for a while on several workers, starting from
# its corpus under tests/corpus/NAME.
#   tools/fuzz.sh NAME SECONDS [WORKERS]     e.g. tools/fuzz.sh receive 600 4
# Builds the targets with clang and the sanitizers in build-fuzz/. Inputs the
# fuzzer finds new go to build-fuzz/corpus-NAME (merge the few worth keeping
# into tests/corpus/NAME with -merge=1); the workers log to
# build-fuzz/run-NAME/fuzz-N.log, and a finding is written as
# build-fuzz/NAME-crash-* (or -timeout-*, -leak-*).
set -e
name=$1; seconds=${2:-60}; workers=${3:-4}
[ -n "$name" ] || { echo "usage: $0 NAME SECONDS [WORKERS]" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-fuzz
corpus=$top/tests/corpus/$name
[ -d "$corpus" ] || { echo "no corpus $corpus" >&2; exit 2; }
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DZOLT_FUZZ=ON -DZOLT_SANITIZE=ON \
    -DZOLT_WINDOW=OFF -DZOLT_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j8 --target "${name}_fuzz"
found=$build/corpus-$name
run=$build/run-$name  # the workers' logs, fuzz-N.log
mkdir -p "$found" "$run"
cd "$run"
exec "$build/fuzz/${name}_fuzz" "$found" "$corpus" -max_total_time="$seconds" -workers="$workers" -jobs="$workers" \
  -artifact_prefix="$build/$name-" -timeout=120 -rss_limit_mb=4096 -print_final_stats=1
