#!/usr/bin/env python3
"""A new station's whole first run, on a KISS TNC and on the internet feed.

    first_run_e2e.py ZOLT kiss|feed

The headless station starts in an empty directory with COM1 on a stand-in
KISS TNC (kiss+tcp:) or a stand-in feed server (aprsis:) on 127.0.0.1. The
script checks each question before it answers it, so a question asked that
the link has no use for (baud rate, TNC type; the band on the feed) fails the
run; it takes the proposed UTC offset (the machine's zone, one hour ahead),
types the position in degrees, and quits with Q, Q and Enter (the
backup's name). A second start in the
same directory asks nothing and finds the call, the position and the path;
the stand-in heard the position report in today's form.
"""
import os, shutil, socket, subprocess, sys, tempfile, threading

zolt, mode = os.path.abspath(sys.argv[1]), sys.argv[2]
CALL = "W3NEW"
REPORT = "=3858.50N/07629.40W-"

srv = socket.socket()
srv.bind(("127.0.0.1", 0))
srv.listen(4)
srv.settimeout(0.5)
port = srv.getsockname()[1]
heard = []  # KISS frames' bytes, or the feed's lines
stop = threading.Event()


def kiss_frames(data):
    """The frames of a KISS byte stream, unescaped (FEND C0, FESC DB)."""
    out = []
    for raw in data.split(b"\xc0"):
        if raw:
            out.append(raw.replace(b"\xdb\xdc", b"\xc0").replace(b"\xdb\xdd", b"\xdb"))
    return out


def serve():
    while not stop.is_set():
        try:
            c, _ = srv.accept()
        except socket.timeout:
            continue
        c.settimeout(0.2)
        buf = b""
        while not stop.is_set():
            try:
                d = c.recv(4096)
            except socket.timeout:
                continue
            except OSError:
                break
            if not d:
                break
            buf += d
            if mode == "kiss":
                *done, buf = buf.rsplit(b"\xc0", 1) if b"\xc0" in buf else (buf,)
                for chunk in done:
                    heard.extend(kiss_frames(chunk))
                continue
            while b"\n" in buf:
                line, buf = buf.split(b"\n", 1)
                line = line.rstrip(b"\r").decode(errors="replace")
                heard.append(line)
                if line.startswith("user "):
                    c.sendall(("# logresp %s verified, server T2TEST\r\n" % line.split()[1]).encode())
        c.close()


device = {"kiss": "kiss+tcp:127.0.0.1:%d", "feed": "aprsis:127.0.0.1:%d"}[mode] % port
# (question on the prompt row, answer); the feed is not on the air: no band.
steps = [(" Enter your  CALLSIGN or USERID ?", CALL.lower()),
         (" COM(1), COM(2), or (N)one for TNC (1)", "")]
if mode == "kiss":
    steps.append((" Band HF or VHF (VHF)", ""))
steps += [(" Enter UTC offset (0 if UTC, -5 if EST, -8 if PST etc) (1)", ""),
          (" COM(1), COM(2), or (N)one for GPS/LORAN/WX/DF (N)", ""),
          (" Your QTH (38.98 -76.49, 3858.50N 07629.50W, FM18lv; CR: map)", "38.975 -76.49")]
first = 'device 1 "%s"\nzone 1\nclock 06-15-2024 12:00:00\nstart\n' % device
for question, answer in steps:
    first += 'expect row 23 "%s"\ntype "%s\\r"\n' % (question, answer)
# Q, Q and Enter for the proposed BACKUP.BK: a KISS TNC or the feed keeps no
# beacon, so no period is asked for it.
first += 'pause 12\nscreen first.txt\nexpect end\nkey Q\nkey Q\ntype "\\r"\n'
second = ('device 1 "%s"\nclock 06-15-2024 12:30:00\nstart\npause 1\nscreen second.txt\ntables second.tables\n'
          'expect end\nkey Q\nkey Q\ntype "\\r"\n' % device)

threading.Thread(target=serve, daemon=True).start()
work = tempfile.mkdtemp()
failures = []
try:
    os.makedirs(os.path.join(work, "dir"))
    for name, script in (("first", first), ("second", second)):
        open(os.path.join(work, name + ".zs"), "w").write(script)
        p = subprocess.run([zolt, "--headless", "--script", name + ".zs", "--dir", "dir"], cwd=work,
                           capture_output=True, timeout=90)
        if p.returncode != 0:
            raise SystemExit("FAIL: the %s run failed (exit %d):\n%s%s" % (
                name, p.returncode, p.stdout.decode(errors="replace"), p.stderr.decode(errors="replace")))
    stop.set()
    screen = open(os.path.join(work, "second.txt")).read()
    tables = open(os.path.join(work, "second.tables")).read()
    config = open(os.path.join(work, "dir", "CFIG403.ZOL")).read().splitlines()
    print("%s: config %s" % (mode, config[:1] + config[11:12] + config[25:26]))
    if "Enter your" in screen:
        failures.append("the second start asked the set-up again")
    own = [l for l in tables.splitlines() if l.startswith("0 |%s " % CALL)]
    if not own or "/3858.50N/07629.40W-" not in own[0]:
        failures.append("the second start's own row is not W3NEW at 3858.50N 07629.40W: %s" % own)
    if "| WIDE1-1,WIDE2-1" not in screen:
        failures.append("the second start's control panel does not show the path WIDE1-1,WIDE2-1")
    if config[25].strip() != "1":
        failures.append("the UTC offset kept is %r, not the machine's 1" % config[25])
    if not os.path.exists(os.path.join(work, "dir", "BAKS", "BACKUP.BK")):
        failures.append("the quit saved no BACKUP.BK")
    if mode == "kiss":
        source = bytes(ord(ch) << 1 for ch in CALL)
        reports = [f for f in heard if source in f[:20] and REPORT.encode() in f]
    else:
        reports = [l for l in heard if l.startswith(CALL + ">") and REPORT in l]
    print("%s: %d frames or lines heard, %d with the position report" % (mode, len(heard), len(reports)))
    if os.environ.get("KEEP"): print(heard)
    if not reports:
        failures.append("the stand-in never heard %s's position report %s" % (CALL, REPORT))
finally:
    stop.set()
    if os.environ.get("KEEP"): print("kept", work)
    else: shutil.rmtree(work)
if failures:
    raise SystemExit("FAIL: " + "; ".join(failures))
print("ok")
