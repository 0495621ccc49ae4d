#!/bin/sh
# Symbolic links in the station directory never take a name out of it: a
# link in BAKS to a folder elsewhere does not take ctrl-S's backup pair
# there, and a backup that is a link to a file elsewhere is not read. A link
# that stays inside the station directory works as the file it names.
#   special_files_links.sh ZOLT CONFIG_DIR
zolt=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
config=$(cd "$2" && pwd)/CFIG403.ZOL
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
dir="$work/dir"
mkdir -p "$dir/BAKS" "$dir/HSTS" "$dir/LOGS" "$work/outside"
cp "$config" "$dir/"
printf 'secret\r\n' >"$work/outside/SECRET.BK"
ln -s "$work/outside" "$dir/BAKS/OUTDIR"
ln -s "$work/outside/SECRET.BK" "$dir/BAKS/SECRET.BK"
mkdir "$dir/KEEP"
ln -s ../KEEP "$dir/BAKS/KEEP"
cat >"$work/run.zs" <<'ZS'
clock 06-15-2024 12:00:00
start
tnc "W3ABC>APRS,WIDE2-1:!3850.00N/07620.00W#Digi\r"
wait 2
key ctrl-S
type "OUTDIR\\X"
key Enter
expect screen "BAKS\OUTDIR\X.BK-Outside"
key ctrl-S
type "KEEP\\INSIDE"
key Enter
wait 1
key ctrl-L
wait 1
expect screen "Enter file for reload"
type "SECRET"
key Enter
expect screen "BAKS\SECRET.BK-Outside"
key ctrl-L
type "KEEP\\INSIDE"
key Enter
expect screen "W3ABC"
ZS
fail=0
(cd "$work" && timeout 60 "$zolt" --headless --script run.zs --dir dir) >"$work/log" 2>&1 || {
  echo "FAIL the station run"; sed 's/^/    /' "$work/log" | head -30; fail=1; }
if [ "$(ls "$work/outside")" != "SECRET.BK" ]; then
  echo "FAIL written outside the station directory:"; ls "$work/outside"; fail=1
fi
[ -f "$dir/KEEP/INSIDE.BK" ] && [ -f "$dir/KEEP/INSIDE.BKX" ] || { echo "FAIL no save through the link inside"; fail=1; }
[ $fail -eq 0 ] && echo "links kept inside the station directory"
[ $fail -eq 0 ]
