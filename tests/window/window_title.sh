#!/bin/sh
# The window's title under a virtual X display: the own call and the TNC
# link in _NET_WM_NAME (UTF-8, what window managers show) and in the legacy
# WM_NAME, the em dash intact, whatever locale the program is started in.
# Run under xvfb-run:  window_title.sh ZOLT DEMO_DIR
# Exit 77 (skipped) without xprop or xwininfo (Debian's x11-utils).
zolt=$1 demo=$2
command -v xprop >/dev/null && command -v xwininfo >/dev/null || { echo "x11-utils not installed"; exit 77; }
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
want='"ZOLT N0DEMO — TNC sim: ok"'
fail=0
# The operator's locale as the environment gives it, and the C locale.
for env in "LANG=C.UTF-8" "LC_ALL=C"; do
  rm -rf "$work/station" && cp -R "$demo" "$work/station"
  env -u LANG -u LC_ALL $env "$zolt" --dir "$work/station" >"$work/out" 2>&1 &
  pid=$!
  got=
  for i in $(seq 1 100); do
    wid=$(xwininfo -root -tree 2>/dev/null | awk '/\("zolt"/{print $1; exit}')
    if [ -n "$wid" ]; then
      got=$(LANG=C.UTF-8 xprop -id "$wid" _NET_WM_NAME WM_NAME 2>/dev/null)
      case "$got" in *"TNC sim"*"TNC sim"*) break ;; esac
    fi
    sleep 0.1
  done
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  net=$(printf '%s\n' "$got" | sed -n 's/^_NET_WM_NAME([A-Z0-9_]*) = //p')
  legacy=$(printf '%s\n' "$got" | sed -n 's/^WM_NAME([A-Za-z0-9_-]*) = //p')
  if [ "$net" = "$want" ] && [ "$legacy" = "$want" ]; then
    echo "ok: $env: $net"
  else
    echo "FAILED: $env: want $want in both, got:"; printf '%s\n' "$got"; cat "$work/out"; fail=1
  fi
done
exit $fail
