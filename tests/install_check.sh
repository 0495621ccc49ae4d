#!/bin/sh
# Installs the built program into a temporary prefix and runs the installed
# copy, from another directory, on its bundled demo station and maps.
#   install_check.sh BUILD_DIR
set -e
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cp -R "$work/prefix/share/zolt/demo" "$work/station"
cat >"$work/run.zs" <<'ZS'
start
wait 2
expect screen "Maryland"
ZS
cd "$work"
"$work/prefix/bin/zolt" --headless --script "$work/run.zs" --dir "$work/station"
test -f "$work/prefix/share/doc/zolt/LICENSE"
echo "installed program ran the demo"
