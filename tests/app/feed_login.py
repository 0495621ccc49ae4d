#!/usr/bin/env python3
"""The internet feed's login, seen from a stand-in server on 127.0.0.1.

    feed_login.py ZOLT CONFIGDIR off|unanswered|verified

off         transmitting is switched off at once (`set transmit 0`): the
            station writes nothing to its TNC, and the feed still logs in
            with the own call within seconds
unanswered  the server never answers the login: after the feed's 30 s the
            operator reads that the server did not answer it (not that a
            packet could not be sent)
verified    the server verifies the login: the station's packets arrive as
            CALL>APZ403,TCPIP*:... (today's destination, sent by default), and
            its start-up queries (?ZOLT?) do not

The headless station runs on COM1 = aprsis:127.0.0.1:PORT. CONFIGDIR holds
the CFIG403.ZOL (own call N0ZZZ) the station starts from.
"""
import os, shutil, subprocess, sys, tempfile, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standin import StandIn, lines  # noqa: E402

zolt, config, mode = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
CALL = "N0ZZZ"

received = []  # every line the server was sent, in order


def on_data(c, buf):
    def line(text):
        received.append(text)
        if mode == "verified" and text.startswith("user "):
            c.sendall(("# logresp %s verified, server T2TEST\r\n" % text.split()[1]).encode())
    return lines(buf, line)


server = StandIn(on_data)
port, stop = server.port, server.stop
script = {
    "off": 'set transmit 0\npause 5\n',
    "unanswered": 'until 50 screen "did not answer the login of %s"\n' % CALL,
    "verified": 'pause 15\n',
}[mode]
work = tempfile.mkdtemp()
try:
    os.makedirs(os.path.join(work, "dir"))
    shutil.copy(os.path.join(config, "CFIG403.ZOL"), os.path.join(work, "dir"))
    open(os.path.join(work, "run.zs"), "w").write(
        'device 1 "aprsis:127.0.0.1:%d"\nclock 06-15-2024 12:00:00\nstart\n%sscreen s.txt\n' % (port, script))
    p = subprocess.run([zolt, "--headless", "--script", "run.zs", "--dir", "dir"], cwd=work,
                       capture_output=True, timeout=90)
    stop.set()
    screen = open(os.path.join(work, "s.txt")).read() if os.path.exists(os.path.join(work, "s.txt")) else ""
    out = p.stdout.decode(errors="replace") + p.stderr.decode(errors="replace")
    print("%s: exit %d; the server got: %s" % (mode, p.returncode, received))
    if p.returncode != 0:
        raise SystemExit("FAIL: the station's run failed:\n" + out)
    logins = [l for l in received if l.startswith("user %s " % CALL)]
    if not logins:
        raise SystemExit("FAIL: no login with %s reached the server" % CALL)
    if mode == "verified":
        packets = [l for l in received if not l.startswith("user ") and not l.startswith("#")]
        if not packets:
            raise SystemExit("FAIL: no packet reached the server")
        wrong = [l for l in packets if not l.startswith(CALL + ">APZ403,TCPIP*:")]
        if wrong:
            raise SystemExit("FAIL: packets without the station's own destination: %s" % wrong)
        queries = [l for l in packets if l.split(":", 1)[1].startswith("?")]
        if queries:
            raise SystemExit("FAIL: general queries went onto the internet: %s" % queries)
finally:
    stop.set()
    shutil.rmtree(work)
