#!/usr/bin/env python3
"""A burst of NMEA on the second port: the headless station must idle and
take the next fix.

    gpsd_burst.py ZOLT CONFIGDIR gpsd|tcp

A stand-in gpsd on 127.0.0.1 sends the bytes of gpsd-burst.bin (gpsd's
VERSION line, one good fix, repeated twice a second for 3 s, then 300 RMC
sentences at once, 25 KB: more than the station's buffer and the device's
together), then one new fix a second. The headless station (GPS on, COM2 =
gpsd:127.0.0.1:PORT, or tcp:... for a plain NMEA stream) reads its GPS every
auxRefreshPeriod (30 s of its clock); its clock follows wall time only while
it idles. A station that wakes for every byte it has no room for never gets
there: the run fails when the new fix (3911.00N) is not in its tables
within 60 s. CONFIGDIR holds the CFIG403.ZOL the station starts from.
"""
import os, shutil, socket, subprocess, sys, tempfile, threading, time

zolt, config, kind = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
here = os.path.dirname(os.path.abspath(__file__))
stream = open(os.path.join(here, "gpsd-burst.bin"), "rb").read()


def nmea(body):
    cs = 0
    for ch in body.encode():
        cs ^= ch
    return b"$" + body.encode() + b"*%02X\r\n" % cs


NEW_FIX = nmea("GPRMC,120500,A,3911.000,N,07611.000,W,000.0,000.0,150624,011.0,W")
srv = socket.socket()
srv.bind(("127.0.0.1", 0))
srv.listen(1)
srv.settimeout(30)
port = srv.getsockname()[1]
stop = threading.Event()


def serve():
    try:
        c, _ = srv.accept()
        head, burst = stream.split(b"\n", 1)[0] + b"\n", stream.split(b"\n", 1)[1]
        first_fix = burst[:burst.index(b"\n") + 1]
        c.sendall(head)
        for _ in range(6):  # the good fix twice a second for 3 s, as a receiver sends it
            c.sendall(first_fix)
            time.sleep(0.5)
        c.sendall(burst[len(first_fix):])
        while not stop.is_set():
            c.sendall(NEW_FIX)
            time.sleep(1)
    except OSError:
        pass  # the station has gone


threading.Thread(target=serve, daemon=True).start()
work = tempfile.mkdtemp()
try:
    os.makedirs(os.path.join(work, "dir"))
    shutil.copy(os.path.join(config, "CFIG403.ZOL"), os.path.join(work, "dir"))
    dev = ("gpsd:127.0.0.1:%d" if kind == "gpsd" else "tcp:127.0.0.1:%d") % port
    open(os.path.join(work, "run.zs"), "w").write(
        'device 2 "%s"\nclock 06-15-2024 12:00:00\nstart\nset gps -1\nuntil 60 tables "3911.00N"\n' % dev)
    t0 = time.monotonic()
    p = subprocess.Popen([zolt, "--headless", "--script", "run.zs", "--dir", "dir"], cwd=work,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        out = p.communicate(timeout=90)[0].decode(errors="replace")
    except subprocess.TimeoutExpired:
        p.kill()
        out = p.communicate()[0].decode(errors="replace")
    stop.set()
    wall = time.monotonic() - t0
    cpu = os.times().children_user + os.times().children_system
    print("%s: exit %s, wall %.1f s, station CPU %.1f s" % (kind, p.returncode, wall, cpu))
    if p.returncode != 0:
        raise SystemExit("FAIL: the new fix was not taken:\n" + out)
finally:
    shutil.rmtree(work)
