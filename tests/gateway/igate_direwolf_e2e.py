#!/usr/bin/env python3
"""The gateway end to end: the radio through direwolf over real audio, the
internet feed from a stand-in server on 127.0.0.1.

    igate_direwolf_e2e.py ZOLT igate|fallback

igate     (igate = full) a packet played into direwolf reaches the server
          with ",qAR,N0ZLT"; a NOGATE packet and a third-party packet from the
          internet do not; a message the server sends for the station heard
          on the radio comes out of direwolf's audio in third-party form
          (atest decodes it), and one for a station never heard does not
fallback  (digi = fallback) a WIDE1-1 packet is digipeated only while the
          server is closed: not before, and not after the feed is back

Exits 77 (skipped) when direwolf is not installed.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "links"))
from direwolf_e2e import SKIP, Direwolf, audio, free_port, play, skipped  # noqa: E402

CALL = "N0ZLT"
END = "ZZ9END>APRS:>end of the test"


class FeedServer:
    """A stand-in feed: verifies every login, keeps the lines it is sent,
    and can be closed and opened again on its port."""

    def __init__(self, port):
        self.port = port
        self.received = []
        self.clients = []
        self.lock = threading.Lock()
        self.logged_in = threading.Event()
        self.srv = None
        self.open()

    def open(self):
        self.logged_in.clear()
        self.srv = socket.socket()
        self.srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.srv.bind(("127.0.0.1", self.port))
        self.srv.listen(4)
        threading.Thread(target=self.accept, args=(self.srv,), daemon=True).start()

    def accept(self, srv):
        while True:
            try:
                c, _ = srv.accept()
            except OSError:
                return
            with self.lock:
                self.clients.append(c)
            threading.Thread(target=self.serve, args=(c,), daemon=True).start()

    def serve(self, c):
        buf = b""
        while True:
            try:
                d = c.recv(4096)
            except OSError:
                return
            if not d:
                return
            buf += d
            while b"\n" in buf:
                line, buf = buf.split(b"\n", 1)
                line = line.rstrip(b"\r").decode(errors="replace")
                with self.lock:
                    self.received.append(line)
                print("%.1f server got %s" % (time.monotonic(), line), flush=True)
                if line.startswith("user "):
                    c.sendall(("# logresp %s verified, server T2TEST\r\n" % line.split()[1]).encode())
                    self.logged_in.set()

    def send(self, line):
        with self.lock:
            for c in self.clients:
                try:
                    c.sendall((line + "\r\n").encode())
                except OSError:
                    pass

    def close(self):
        # Shut down first: a thread blocked in accept() keeps a closed socket listening.
        try:
            self.srv.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.srv.close()
        with self.lock:
            for c in self.clients:
                try:
                    c.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                c.close()
            self.clients = []

    def lines(self):
        with self.lock:
            return list(self.received)

    def wait_for(self, text, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if any(text in line for line in self.lines()):
                return True
            time.sleep(0.1)
        return False


def run(zolt, mode, workdir):
    taken = set()
    ports = {"udp": free_port(socket.SOCK_DGRAM, taken), "kiss": free_port(socket.SOCK_STREAM, taken),
             "agw": free_port(socket.SOCK_STREAM, taken), "feed": free_port(socket.SOCK_STREAM, taken)}
    station_dir = os.path.join(workdir, "station")
    os.makedirs(station_dir)
    settings = ["passcode = 12345", "feed = aprsis:127.0.0.1:%d" % ports["feed"]]
    settings += ["igate = full"] if mode == "igate" else ["digi = fallback"]
    with open(os.path.join(station_dir, "ZOLT.SET"), "w") as f:
        f.write("\n".join(settings) + "\n")
    script = os.path.join(workdir, "e2e.zs")
    with open(script, "w") as f:
        f.write("\n".join([
            'device 1 "kiss+tcp:127.0.0.1:%d"' % ports["kiss"],
            "station %s" % CALL,
            "set transmit -1",
            "set bcns 0",
            # The beacon of a new station would go on the air at once: it waits a day.
            'until 120 tables "ZZ9END"',
            "pause 3",
            "tables %s" % os.path.join(workdir, "tables.txt"),
            "screen %s" % os.path.join(workdir, "screen.txt"),
            "sent %s" % os.path.join(workdir, "sent.txt"),
        ]) + "\n")
    server = FeedServer(ports["feed"])
    wolf = Direwolf(workdir, "dw", ports, False)
    station = subprocess.Popen([zolt, "--headless", "--script", script, "--dir", station_dir],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    faults = []
    try:
        wolf.wait_for("Attached to KISS TCP client", 10)
        if not server.logged_in.wait(20):
            faults.append("the station did not log in to the feed")
        time.sleep(0.5)
        if mode == "igate":
            play(audio(["W3ABC>APRS,WIDE2-1:!3850.00N/07620.00W#On the hill",
                        "K1NOG>APRS,NOGATE:>stays on the radio",
                        "K1TPI>APRS:}W9XYZ>APRS,TCPIP,K1TPI*:>came from the internet"], workdir), ports["udp"])
            if not server.wait_for("W3ABC>APRS,WIDE2-1,qAR,%s:!3850.00N/07620.00W#On the hill" % CALL, 10):
                faults.append("the heard packet did not reach the feed with qAR")
            server.send("W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :Hello via the gateway{5")
            server.send("W8NOT>APRS,TCPIP*,qAC,T2TEST::K9FAR    :Never heard here{6")
            time.sleep(4)
        else:
            play(audio(["K1ABC>APRS,WIDE1-1:>while the feed is up"], workdir), ports["udp"])
            server.close()
            print("%.1f server closed" % time.monotonic(), flush=True)
            time.sleep(2)
            play(audio(["K1ABC>APRS,WIDE1-1:>while the feed is down"], workdir), ports["udp"])
            time.sleep(3)
            server.open()
            print("%.1f server open" % time.monotonic(), flush=True)
            # The station calls again after its back-off (5 s after the loss).
            if not server.logged_in.wait(30):
                faults.append("the station did not log in again")
            time.sleep(1)
            play(audio(["K1ABC>APRS,WIDE1-1:>when the feed is back"], workdir), ports["udp"])
        play(audio([END], workdir), ports["udp"])
        out, _ = station.communicate(timeout=150)
    finally:
        if station.poll() is None:
            station.kill()
        wolf.stop()
        server.close()
    if station.returncode != 0:
        faults.append("the headless station failed (exit %d):\n%s" % (station.returncode, out))
    sent = wolf.transmitted()
    got = server.lines()
    if any("12345" in line for line in got if not line.startswith("user ")) or "12345" in out:
        faults.append("the passcode was seen beyond the login")
    # What the script's "sent" log holds of the gateway's frames is what
    # went on the air: each frame direwolf transmitted for it, as a line.
    logged = []
    if os.path.exists(os.path.join(workdir, "sent.txt")):
        with open(os.path.join(workdir, "sent.txt"), encoding="latin-1", newline="") as f:
            logged = f.read().split("\r")
    for frame in sent:
        if (frame.startswith("K1ABC>") or "}W9XYZ>" in frame) and frame not in logged:
            faults.append("the headless sent log lacks the aired frame %r" % frame)
    if mode == "igate":
        if any("K1NOG" in line for line in got):
            faults.append("the NOGATE packet reached the feed")
        if any("W9XYZ>APRS,TCPIP" in line or "K1TPI" in line for line in got):
            faults.append("the third-party packet from the internet reached the feed")
        want = "%s>APZ403,WIDE1-1:}W9XYZ>APRS,TCPIP,%s*::W3ABC    :Hello via the gateway{5" % (CALL, CALL)
        if want not in sent:
            faults.append("atest did not decode %r" % want)
        if any("K9FAR" in line for line in sent):
            faults.append("the message for a station never heard went on the air")
    else:
        repeated = [line for line in sent if line.startswith("K1ABC>")]
        if repeated != ["K1ABC>APRS,%s*:>while the feed is down" % CALL]:
            faults.append("digipeated %r, wanted only the packet heard while the feed was down" % repeated)
    if faults:
        print("the server got:\n  " + "\n  ".join(got))
        print("atest decoded:\n  " + "\n  ".join(sent))
        print(wolf.output())
        for f in faults:
            print("FAIL: " + f)
        return 1
    print("the server got:\n  " + "\n  ".join(got))
    print("atest decoded:\n  " + "\n  ".join(sent))
    print("gateway %s: as the rules say" % mode)
    return 0


def main():
    zolt, mode = sys.argv[1], sys.argv[2]
    if skipped():
        return SKIP
    workdir = tempfile.mkdtemp(prefix="zolt-igate-")
    code = run(zolt, mode, workdir)
    if code == 0:
        shutil.rmtree(workdir, ignore_errors=True)
    return code


if __name__ == "__main__":
    sys.exit(main())
