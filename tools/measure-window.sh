#!/bin/sh
# measure-window.sh ZOLT [SECONDS] [DISPLAY]: the station in its window
# under a virtual X server, measured side by side in one run:
#   idle       resident memory, threads, wake-ups a second (voluntary
#              context switches of all threads) and CPU over SECONDS (60)
#   idle web   the same with the web view on (http) and no page open
#   redraw     CPU per map redraw (Home redraws the map at its scale),
#              200 redraws typed with xdotool; then at every range from
#              8 to 8192 miles, 50 full redraws each (arrow and Home)
#   ingest     lines per CPU-second, 100,000 position lines written to
#              the station's pseudo-terminal as fast as it takes them
#   no loss    2,000 lines a second for SECONDS over a pseudo-terminal and
#              over TCP; the station's heard counts (from the BACKUP.BK its
#              window close writes) must add up to every line sent;
#              transmitting is turned off (ctrl-X) for these runs
# measure-window.sh ZOLT [SECONDS] [DISPLAY] lines: only the traffic, as a
# busy channel brings it with the station as it runs (transmitting on):
#   per line   CPU per line in the window at 2,000 lines a second over a
#              pseudo-terminal, beside the same lines taken headless by the
#              demo station's start-up (`tnclines`), and their ratio
#   no loss    2,000 lines a second for SECONDS over a pseudo-terminal and
#              over TCP with transmitting left on: lines arriving while the
#              station talks to its TNC in command mode are kept
# Needs Xvfb, xdotool and python3. The window is found by its class: its
# title is UTF-8 (with an em dash), which xdotool's name search cannot read.
set -e
zolt=$(readlink -f "$1"); secs=${2:-60}; disp=${3:-:81}; mode=${4:-all}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
Xvfb "$disp" -screen 0 1024x768x24 >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
# The server listens after a moment, later on a busy machine: a station
# started before it finds no display.
for i in $(seq 100); do [ -S "/tmp/.X11-unix/X${disp#:}" ] && break; sleep 0.1; done
sleep 0.5
export DISPLAY="$disp"
hz=$(getconf CLK_TCK)

ticks() { awk '{print $14+$15}' /proc/$1/stat; }
switches() { awk '/^voluntary_ctxt_switches/{s+=$2} END{print s}' /proc/$1/task/*/status; }

# start NAME DEVICE [ARG...]: a fresh copy of the demo station on DEVICE,
# with the further arguments; sets $pid.
start() {
  name=$1; device=$2; shift 2
  mkdir -p "$work/$name"; cp -R "$here/../data/demo/." "$work/$name/"
  "$zolt" --dir "$work/$name" --com1 "$device" "$@" >"$work/$name.out" 2>&1 & pid=$!
  sleep 3
}

# idle_measure: wake-ups a second and CPU of $pid over $secs; sets $wake,
# $cpu, $rss and $thr.
idle_measure() {
  t0=$(ticks $pid); c0=$(switches $pid)
  sleep "$secs"
  t1=$(ticks $pid); c1=$(switches $pid)
  rss=$(awk '/VmRSS/{print $2}' /proc/$pid/status); thr=$(ls /proc/$pid/task | wc -l)
  wake=$(echo "$c0 $c1 $secs" | awk '{printf "%.2f", ($2-$1)/$3}')
  cpu=$(echo "$t0 $t1 $secs $hz" | awk '{printf "%.3f", 100*($2-$1)/$4/$3}')
}

# quiet: ctrl-X turns transmitting off, so that no line arrives while the
# station talks to its TNC in command mode (such lines are taken as the
# TNC's answers, as with a real TNC).
quiet() { xdotool key --window "$(xdotool search --sync --class zolt | head -1)" ctrl+x; sleep 1; }

# stop: closes the window (SDL takes SIGTERM as the close) and waits.
stop() { kill -TERM $pid; wait $pid 2>/dev/null || true; }

# settle: waits until the station has used no CPU for a second.
settle() {
  a=$(ticks $pid); sleep 1; b=$(ticks $pid)
  while [ "$a" != "$b" ]; do a=$b; sleep 1; b=$(ticks $pid); done
}

heard() {  # the heard counts in BACKUP.BK, all hours, all stations
  python3 - "$work/$1/BAKS/BACKUP.BK" <<'EOF'
import sys
text = open(sys.argv[1], 'rb').read().decode('latin-1').split('\r\n')
head = [float(x) for x in text[0].split()]
latest, posits, alls = int(head[0]), int(head[1]), int(head[2])
counts = text[2 + latest + posits + max(0, min(alls, 49))].split()
row = latest + 1
print(sum(int(float(c)) for i, c in enumerate(counts) if i % row != 0))
EOF
}

feed() {  # feed PATH|tcp:PORT LINES RATE (0: as fast as it goes)
  python3 - "$@" <<'EOF'
import os, socket, sys, time, tty
where, total, rate = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
if where.startswith('file:'):
    out = open(where[5:], 'wb'); send = out.write
elif where.startswith('tcp:'):
    server = socket.socket(); server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(('127.0.0.1', int(where[4:]))); server.listen(1)
    conn, _ = server.accept(); send = conn.sendall
    time.sleep(4)  # the station sets up its TNC first
else:
    fd = os.open(where, os.O_RDWR | os.O_NOCTTY); tty.setraw(fd)
    def send(b):
        while b: b = b[os.write(fd, b):]
def line(n):
    s = n % 40
    return b'K%dABC>APRS,WIDE2-1:!%02d%02d.%02dN/076%02d.%02dW-line %d\r' % (
        s, 38 + s % 2, s, n % 100, s, n % 97, n)
batch = max(1, rate // 100) if rate else 1000
start = time.monotonic(); n = 0
while n < total:
    send(b''.join(line(k) for k in range(n, min(total, n + batch))))
    n = min(total, n + batch)
    if rate: time.sleep(max(0, start + n / rate - time.monotonic()))
print(n)
if not where.startswith('file:'): time.sleep(2)
EOF
}

ptyname() { sed -n 's/^zolt: COM1: pseudo-terminal //p' "$work/$1.out"; }

# no_loss quiet|transmitting: 2,000 lines a second for $secs over a
# pseudo-terminal and over TCP, transmitting turned off first or left on;
# sets $pty_sent $pty_heard $tcp_sent $tcp_heard, and $window_us, the CPU
# per line of the pseudo-terminal run.
no_loss() {
  lines=$((2000 * secs))
  start pty pty
  [ "$1" = quiet ] && quiet
  settle; t0=$(ticks $pid)
  pty_sent=$(feed "$(ptyname pty)" $lines 2000)
  settle; t1=$(ticks $pid)
  stop
  pty_heard=$(heard pty)
  window_us=$(echo "$t0 $t1 $hz $lines" | awk '{printf "%.2f", 1e6*($2-$1)/$3/$4}')
  port=$((20000 + $$ % 20000))
  feed tcp:$port $lines 2000 > "$work/tcp.sent" & feeder=$!
  sleep 0.5
  start tcp tcp:127.0.0.1:$port
  [ "$1" = quiet ] && quiet
  wait $feeder
  settle; stop
  tcp_sent=$(cat "$work/tcp.sent"); tcp_heard=$(heard tcp)
}

# headless_us LINES: CPU per line of the demo station's start-up taking the
# feed's lines by `tnclines`, less the start-up alone; sets $headless_us.
headless_us() {
  feed "file:$work/lines.txt" "$1" 0 > /dev/null
  for what in start lines; do
    rm -rf "$work/hl" && mkdir -p "$work/hl" && cp -R "$here/../data/demo/." "$work/hl/"
    sed -i '/^com1 *=/d' "$work/hl/ZOLT.SET"
    { echo "clock 06-15-2024 12:00:00"; echo "start"
      [ $what = lines ] && echo "tnclines \"$work/lines.txt\""; } > "$work/hl.zs"
    /usr/bin/time -f "%U %S" -o "$work/hl.$what" "$zolt" --headless --script "$work/hl.zs" --dir "$work/hl" >/dev/null 2>&1 || true
  done
  headless_us=$(cat "$work/hl.start" "$work/hl.lines" | awk -v n="$1" '{ t[NR] = $1 + $2 } END { printf "%.2f", 1e6 * (t[2] - t[1]) / n }')
}

if [ "$mode" = lines ]; then
  no_loss transmitting
  headless_us $((2000 * secs))
  echo "per line: window ${window_us} us at 2000 lines/s over a pseudo-terminal, headless ${headless_us} us, ratio $(echo "$window_us $headless_us" | awk '{printf "%.2f", $1/$2}')x"
  echo "pty:      sent=$pty_sent heard=$pty_heard at 2000 lines/s for ${secs}s, transmitting on"
  echo "tcp:      sent=$tcp_sent heard=$tcp_heard at 2000 lines/s for ${secs}s, transmitting on"
  exit 0
fi

# --- idle
start idle pty
sleep 2
idle_measure
idle_wake=$wake; idle_cpu=$cpu; idle_rss=$rss; idle_thr=$thr

# --- redraw
win=$(xdotool search --sync --class zolt | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null || true
settle
t0=$(ticks $pid)
for i in $(seq 200); do xdotool key --window "$win" Home; sleep 0.05; done
settle
t1=$(ticks $pid)
redraw_ms=$(echo "$t0 $t1 $hz" | awk '{printf "%.2f", 1000*($2-$1)/$3/200}')
# --- full redraws at every range, 8 to 8192 miles: an arrow moves the
# cursor and Home centres the view on it, so each redraw draws anew.
for i in 1 2 3; do xdotool key --window "$win" Next; sleep 0.5; done
ranges=""; r=8
while [ $r -le 8192 ]; do
  settle; t0=$(ticks $pid)
  for i in $(seq 25); do
    xdotool key --window "$win" Left Home; sleep 0.05
    xdotool key --window "$win" Right Home; sleep 0.05
  done
  settle; t1=$(ticks $pid)
  ranges="$ranges $r:$(echo "$t0 $t1 $hz" | awk '{printf "%.2f", 1000*($2-$1)/$3/50}')"
  xdotool key --window "$win" Prior; sleep 0.5
  r=$((r * 2))
done
stop

# --- idle with the web view on and no page open
start idleweb pty --set http=127.0.0.1:$((20000 + ($$ + 7) % 20000))
sleep 2
idle_measure
web_rss=$rss; web_thr=$thr; web_wake=$wake; web_cpu=$cpu
stop

# --- ingest
start ingest pty
quiet
settle
t0=$(ticks $pid)
feed "$(ptyname ingest)" 100000 0 >/dev/null
settle
t1=$(ticks $pid)
stop
ingest=$(echo "$t0 $t1 $hz" | awk '{d=($2-$1)/$3; if (d>0) printf "%.0f", 100000/d; else print "inf"}')
ingest_heard=$(heard ingest)

# --- no loss at 2,000 lines a second
no_loss quiet

echo "idle:    rss_kb=$idle_rss threads=$idle_thr wakeups_per_s=$idle_wake cpu_percent=$idle_cpu over ${secs}s"
echo "idleweb: rss_kb=$web_rss threads=$web_thr wakeups_per_s=$web_wake cpu_percent=$web_cpu over ${secs}s (http on, no page open)"
echo "redraw:  cpu_ms_per_redraw=$redraw_ms (200 redraws, Home)"
echo "ranges:  cpu_ms_per_full_redraw by range:$ranges (50 redraws each)"
echo "ingest:  lines_per_cpu_second=$ingest (100000 lines, heard $ingest_heard)"
echo "pty:     sent=$pty_sent heard=$pty_heard at 2000 lines/s for ${secs}s"
echo "tcp:     sent=$tcp_sent heard=$tcp_heard at 2000 lines/s for ${secs}s"
