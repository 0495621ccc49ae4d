#!/bin/sh
# The demo's traffic file is what tools/demo-traffic.py makes of its
# description: regenerated, it must be the same byte for byte.
#   demo_traffic_check.sh SOURCE_DIR
src=$1
out=$(mktemp) || exit 2
trap 'rm -f "$out"' EXIT
python3 "$src/tools/demo-traffic.py" "$src/data/demo/demo-traffic.json" "$out" || exit 1
if ! cmp -s "$out" "$src/data/demo/demo-traffic.txt"; then
  echo "data/demo/demo-traffic.txt is not what tools/demo-traffic.py makes of demo-traffic.json:"
  diff "$src/data/demo/demo-traffic.txt" "$out" | head -20
  exit 1
fi
echo "demo traffic: 1 passed, 0 failed"
