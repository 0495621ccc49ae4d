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
expect screen "Severna Park"
ZS
cd "$work"
"$work/prefix/bin/zolt" --headless --script "$work/run.zs" --dir "$work/station"
test -f "$work/prefix/share/doc/zolt/LICENSE"
for f in bin/zolt-tnc bin/zolt-instrument bin/zolt-export bin/makemaps share/man/man1/zolt.1 share/applications/zolt.desktop; do
  test -f "$work/prefix/$f" || { echo "not installed: $f"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$work/prefix/share/applications/zolt.desktop"; fi
echo "installed program ran the demo"
