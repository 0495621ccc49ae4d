#!/usr/bin/env python3
"""Faults injected into a real headless station process.

    faults_e2e.py ZOLT CONFIGDIR pty|tcp|diskfull|kill

pty       the KISS TNC's pseudo-terminal vanishes and a new one is given
          under the same name: the loss is shown, the station hears again
tcp       the text TNC's TCP peer drops and comes back: the glitch is shown,
          the station reconnects by itself and hears again
diskfull  the disk fills while the configuration is saved (alt-C): the old
          file stays byte for byte, the operator is told, the station runs on
kill      the station is killed with SIGKILL while it saves its
          configuration, at several points: the file in place is always
          complete, the old one or the new one

CONFIGDIR holds the CFIG403.ZOL the station starts from.
"""
import os
import pty
import random
import resource
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

CONFIG = "CFIG403.ZOL"


def fail(text):
    raise SystemExit("FAIL: " + text)


def wait_file(path, seconds, proc=None):
    deadline = time.monotonic() + seconds
    while not os.path.exists(path):
        if time.monotonic() > deadline:
            fail("%s did not appear" % path)
        if proc is not None and proc.poll() is not None:
            fail("the station ended early (%d):\n%s" % (proc.returncode, output(proc)))
        time.sleep(0.02)


def keep_sending(send, marker, proc, seconds=30):
    """Sends again every half second until `marker` appears or the station
    ends: what arrives while the station is still starting up may be
    flushed with the TNC's start-up chatter."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and proc.poll() is None and not (marker and os.path.exists(marker)):
        try:
            send()
        except OSError:
            pass
        time.sleep(0.5)


def output(proc):
    out, err = proc.communicate()
    return (out or b"").decode(errors="replace") + (err or b"").decode(errors="replace")


def wait_open(pid, path, seconds):
    """Waits until process `pid` has `path` open."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            for fd in os.listdir("/proc/%d/fd" % pid):
                try:
                    if os.readlink("/proc/%d/fd/%s" % (pid, fd)) == path:
                        return
                except OSError:
                    pass
        except OSError:
            return
        time.sleep(0.02)
    fail("the station did not open %s" % path)


def station(zolt, work, script, com1=None, preexec=None):
    if com1:
        script = 'device 1 "%s"\n' % com1 + script
    with open(os.path.join(work, "run.zs"), "w") as f:
        f.write(script)
    os.makedirs(os.path.join(work, "dir"), exist_ok=True)
    args = [zolt, "--headless", "--script", "run.zs", "--dir", os.path.join(work, "dir")]
    return subprocess.Popen(args, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=preexec)


def finish(proc, seconds=60):
    try:
        proc.wait(seconds)
    except subprocess.TimeoutExpired:
        proc.kill()
        fail("the station did not end:\n" + output(proc))
    text = output(proc)
    if proc.returncode != 0:
        fail("the station's script failed (%d):\n%s" % (proc.returncode, text))


# --- AX.25 and KISS, as a TNC hands frames to the station ---------------

def address(call, last):
    name, _, ssid = call.partition("-")
    out = bytes((ord(c) << 1) for c in name.ljust(6)[:6])
    return out + bytes([0x60 | (int(ssid or 0) << 1) | (1 if last else 0)])


def kiss_frame(source, destination, info):
    body = address(destination, False) + address(source, True) + b"\x03\xf0" + info.encode()
    body = body.replace(b"\xdb", b"\xdb\xdd").replace(b"\xc0", b"\xdb\xdc")
    return b"\xc0\x00" + body + b"\xc0"


def new_pty():
    master, slave = pty.openpty()
    name = os.ttyname(slave)
    os.close(slave)
    return master, name


def relink(link, target):
    tmp = link + ".new"
    os.symlink(target, tmp)
    os.replace(tmp, link)


def drain(fd):
    try:
        while os.read(fd, 4096):
            pass
    except (BlockingIOError, OSError):
        pass


def run_pty(zolt, work, configdir):
    prepare(work, configdir)
    link = os.path.join(work, "tnc")
    master, name = new_pty()
    os.set_blocking(master, False)
    relink(link, name)
    proc = station(zolt, work, """clock 06-15-2024 12:00:00
start
until 20 tables "W3ABC"
screen heard1.txt
until 20 screen "KISS link lost"
screen lost.txt
until 30 tables "K1XYZ-9"
screen heard2.txt
""", com1="kiss:" + link)
    wait_open(proc.pid, name, 20)
    keep_sending(lambda: os.write(master, kiss_frame("W3ABC", "APRS", "!3850.00N/07620.00W#Digi on the hill")),
                 os.path.join(work, "heard1.txt"), proc)
    wait_file(os.path.join(work, "heard1.txt"), 30, proc)
    # The device vanishes: its master end closes, as when a USB adapter is pulled.
    os.close(master)
    wait_file(os.path.join(work, "lost.txt"), 30, proc)
    master, name = new_pty()
    os.set_blocking(master, False)
    relink(link, name)
    wait_open(proc.pid, name, 20)
    time.sleep(0.3)  # the station sends its KISS parameters first
    drain(master)
    keep_sending(lambda: (drain(master), os.write(master, kiss_frame("K1XYZ-9", "APRS", "=4000.00N/07500.00W>mobile"))),
                 None, proc)
    finish(proc)
    os.close(master)


def reusable_socket():
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)
    return s


def run_tcp(zolt, work, configdir):
    prepare(work, configdir)
    listener = reusable_socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    port = listener.getsockname()[1]
    proc = station(zolt, work, """clock 06-15-2024 12:00:00
start
until 20 tables "W3ABC"
screen heard1.txt
until 20 screen "I/O-glitch-"
screen lost.txt
until 30 tables "K1XYZ-9"
screen heard2.txt
""", com1="tcp:127.0.0.1:%d" % port)
    listener.settimeout(20)
    conn, _ = listener.accept()
    keep_sending(lambda: conn.sendall(b"W3ABC>APRS,WIDE2-1:!3850.00N/07620.00W#Digi on the hill\r"),
                 os.path.join(work, "heard1.txt"), proc)
    wait_file(os.path.join(work, "heard1.txt"), 30, proc)
    # The peer drops, and for a while nothing listens at all. A bound socket
    # that does not listen keeps the port (connections to it are refused),
    # so no other test on the machine can take it meanwhile.
    hold = reusable_socket()
    hold.bind(("127.0.0.1", port))
    conn.close()
    listener.close()
    wait_file(os.path.join(work, "lost.txt"), 30, proc)
    time.sleep(2.5)
    listener = reusable_socket()
    listener.bind(("127.0.0.1", port))
    listener.listen(1)
    hold.close()
    listener.settimeout(20)
    conn, _ = listener.accept()
    keep_sending(lambda: conn.sendall(b"K1XYZ-9>APRS:=4000.00N/07500.00W>mobile\r"), None, proc)
    finish(proc)
    conn.close()
    listener.close()


def prepare(work, configdir):
    d = os.path.join(work, "dir")
    os.makedirs(d, exist_ok=True)
    shutil.copy(os.path.join(configdir, CONFIG), d)
    with open(os.path.join(d, CONFIG), "rb") as f:
        return d, f.read()


SAVE = "key alt-C\nkey \"S\"\nkey Enter\n"


def run_diskfull(zolt, work, configdir):
    d, old = prepare(work, configdir)

    def small_disk():
        # Writes past 64 bytes fail with EFBIG instead of killing the process.
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (64, 64))

    proc = station(zolt, work, """clock 06-15-2024 12:00:00
start
%sexpect screen "%s-DiskFull"
tnc "W3ABC>APRS:!3850.00N/07620.00W#still hearing\\r"
wait 1
expect tables "W3ABC"
""" % (SAVE, CONFIG), preexec=small_disk)
    finish(proc)
    with open(os.path.join(d, CONFIG), "rb") as f:
        if f.read() != old:
            fail("the configuration file changed although its save failed")
    left = [n for n in os.listdir(d) if n != CONFIG]
    if left:
        fail("the failed save left files behind: %s" % left)


def complete_forms(zolt, work, configdir):
    """What a save that finished writes (to tell it from half a file)."""
    d, old = prepare(work, configdir)
    proc = station(zolt, work, "clock 06-15-2024 12:00:00\nstart\n%sexpect screen \"DONE!\"\n" % SAVE)
    finish(proc)
    with open(os.path.join(d, CONFIG), "rb") as f:
        new = f.read()
    shutil.rmtree(work)
    os.makedirs(work)
    return old, new


def run_kill(zolt, work, configdir):
    old, new = complete_forms(zolt, work, configdir)
    if old == new:
        fail("the test's configuration reads back unchanged: it cannot tell old from new")
    rng = random.Random(16)
    for attempt in range(8):
        run = os.path.join(work, "run%d" % attempt)
        os.makedirs(run)
        d, _ = prepare(run, configdir)
        proc = station(zolt, run, "clock 06-15-2024 12:00:00\nstart\n" + SAVE * 400 + "pause 60\n")
        # Kill once a save has its temporary file open, after a delay that
        # differs per attempt: at the open, in the writing, near the rename.
        deadline = time.monotonic() + 60
        while not any(n.startswith(".") for n in os.listdir(d)):
            if time.monotonic() > deadline or proc.poll() is not None:
                proc.kill()
                fail("no save began:\n" + output(proc))
        delay = [0, 0.0005, 0.001, 0.003][attempt % 4] + rng.random() * 0.002 * (attempt // 4)
        if delay:
            time.sleep(delay)
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        proc.communicate()
        with open(os.path.join(d, CONFIG), "rb") as f:
            now = f.read()
        if now not in (old, new):
            fail("after SIGKILL %s holds %d bytes, neither the old file nor a whole new one"
                 % (CONFIG, len(now)))
        # A later start reads it and saves again without trouble; the stale
        # temporary file of the killed run is never taken for a station file.
        proc = station(zolt, run, "clock 06-15-2024 12:00:00\nstart\n%sexpect screen \"DONE!\"\n" % SAVE)
        finish(proc)
        with open(os.path.join(d, CONFIG), "rb") as f:
            if f.read() != new:
                fail("the save after a killed run did not write the whole file")


def main():
    zolt, configdir, mode = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
    work = tempfile.mkdtemp(prefix="zolt-faults-")
    try:
        if mode == "pty":
            run_pty(zolt, work, configdir)
        elif mode == "tcp":
            run_tcp(zolt, work, configdir)
        elif mode == "diskfull":
            run_diskfull(zolt, work, configdir)
        elif mode == "kill":
            run_kill(zolt, work, configdir)
        else:
            fail("unknown mode " + mode)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("ok:", mode)


if __name__ == "__main__":
    main()
