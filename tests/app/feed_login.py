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
import os, shutil, socket, subprocess, sys, tempfile, threading, time

zolt, config, mode = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
CALL = "N0ZZZ"

srv = socket.socket()
srv.bind(("127.0.0.1", 0))
srv.listen(4)
srv.settimeout(0.5)
port = srv.getsockname()[1]
received = []  # every line the server was sent, in order
stop = threading.Event()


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
            while b"\n" in buf:
                line, buf = buf.split(b"\n", 1)
                line = line.rstrip(b"\r").decode(errors="replace")
                received.append(line)
                if mode == "verified" and line.startswith("user "):
                    c.sendall(("# logresp %s verified, server T2TEST\r\n" % line.split()[1]).encode())
        c.close()


threading.Thread(target=serve, daemon=True).start()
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
