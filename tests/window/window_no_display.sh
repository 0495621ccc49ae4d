#!/bin/sh
# Started where no display answers, the station says so and ends; it does
# not run on with a window drawn in memory that nobody sees.
# Usage: window_no_display.sh ZOLT DEMO_DIR
zolt=$1 demo=$2
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
cp -R "$demo" "$work/station"
fail=0
# A display number with no server behind it, and no display at all.
for display in ":4711" ""; do
  env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY="$display" timeout 30 "$zolt" --dir "$work/station" >"$work/out" 2>&1
  status=$?
  if [ "$status" = 124 ]; then
    echo "FAILED: with DISPLAY='$display' the station ran on without a display"; fail=1
  elif [ "$status" = 0 ] || ! grep -q "cannot open a window" "$work/out"; then
    echo "FAILED: with DISPLAY='$display': exit $status, said: $(cat "$work/out")"; fail=1
  else
    echo "ok: with DISPLAY='$display': $(grep 'cannot open a window' "$work/out")"
  fi
done
exit $fail
