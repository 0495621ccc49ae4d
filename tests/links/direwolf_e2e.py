#!/usr/bin/env python3
"""The station on a real sound-card TNC, end to end over real audio.

gen_packets makes 1200-baud AFSK of a few packets; direwolf decodes them
and serves KISS; the headless station connects (kiss+tcp: or the KISS
pseudo-terminal through kiss:), stores the stations and acknowledges the
message to it; what it writes in converse mode goes back through KISS to
direwolf, which transmits into an audio file that atest decodes.

    direwolf_e2e.py ZOLT tcp|pty|reconnect|formats

"formats": the demo station, on the path a new station starts with, sends
its beacon and position, an object and a message as an operator makes
them; atest decodes the audio direwolf transmitted, and a second direwolf
hearing that audio must take each for what it is (status report, position,
object, APRS message).

Exits 77 (skipped) when direwolf is not installed.
"""
import os
import random
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

RATE = 48000
SKIP = 77

HEARD = [
    "W3ABC>APRS,WIDE2-1:!3850.00N/07620.00W#Digi on the hill",
    "K1XYZ-9>APRS,WIDE1-1:=4000.00N/07500.00W>mobile",
    "N2BCN>BEACON:Net tonight at 8",
    "W3ABC>ZOLT:N0CALL   :Meet at the hall{7",
]
AFTER_RECONNECT = ["KB2QRS>APRS:!3900.00N/07700.00W-back again"]


def free_port(kind, taken):
    """A port free now; direwolf takes none above 49151, so the kernel's own choice will not do."""
    while True:
        port = random.randrange(20000, 49000)
        if port in taken:
            continue
        with socket.socket(socket.AF_INET, kind) as s:
            try:
                s.bind(("127.0.0.1", port))
            except OSError:
                continue
        taken.add(port)
        return port


def audio(packets, workdir):
    """Raw samples: each packet after half a second of silence, one second after it."""
    silence = b"\0\0" * RATE
    out = bytearray(silence[: RATE])
    for i, text in enumerate(packets):
        wav = os.path.join(workdir, "p%d.wav" % i)
        subprocess.run(["gen_packets", "-r", str(RATE), "-o", wav, "-"], input=text.encode(),
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(wav, "rb") as f:
            data = f.read()
        out += data[data.index(b"data") + 8:]
        out += silence
    return bytes(out)


def play(samples, udp_port):
    """Sends the samples to direwolf in 10 ms datagrams at real time."""
    chunk = RATE // 100 * 2
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        start = time.monotonic()
        for n, at in enumerate(range(0, len(samples), chunk)):
            s.sendto(samples[at:at + chunk], ("127.0.0.1", udp_port))
            delay = start + (n + 1) * 0.01 - time.monotonic()
            if delay > 0:
                time.sleep(delay)


def wait_for_open(pid, path, seconds):
    """Waits until process `pid` has `path` open (the station on direwolf's pseudo-terminal)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            fds = os.listdir("/proc/%d/fd" % pid)
        except OSError:
            return
        for fd in fds:
            try:
                if os.readlink("/proc/%d/fd/%s" % (pid, fd)) == path:
                    return
            except OSError:
                pass
        time.sleep(0.05)
    raise SystemExit("the station did not open %s" % path)


class Direwolf:
    def __init__(self, workdir, name, ports, pty):
        self.dir = os.path.join(workdir, name)
        os.makedirs(self.dir)
        self.raw = os.path.join(self.dir, "tx.raw")
        with open(os.path.join(self.dir, ".asoundrc"), "w") as f:
            f.write('pcm.txfile {\n type file\n slave.pcm "null"\n file "%s"\n format "raw"\n}\n' % self.raw)
        with open(os.path.join(self.dir, "dw.conf"), "w") as f:
            f.write("ADEVICE UDP:%d txfile\nARATE %d\nACHANNELS 1\nCHANNEL 0\nMYCALL N0TNC\nMODEM 1200\n"
                    "KISSPORT %d\nAGWPORT %d\n" % (ports["udp"], RATE, ports["kiss"], ports["agw"]))
        self.log = open(os.path.join(self.dir, "dw.log"), "w")
        args = ["direwolf", "-c", "dw.conf", "-t", "0"] + (["-p"] if pty else [])
        env = dict(os.environ, HOME=self.dir)
        self.proc = subprocess.Popen(args, cwd=self.dir, env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.wait_for("Ready to accept KISS TCP client", 10)

    def output(self):
        with open(os.path.join(self.dir, "dw.log")) as f:
            return f.read()

    def wait_for(self, text, seconds):
        deadline = time.monotonic() + seconds
        while text not in self.output():
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise SystemExit("direwolf did not say %r:\n%s" % (text, self.output()))
            time.sleep(0.05)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGINT)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()

    def transmitted(self):
        """The frames direwolf sent, as atest decodes them from its audio."""
        with open(self.raw, "rb") as f:
            raw = f.read()
        wav = os.path.join(self.dir, "tx.wav")
        with open(wav, "wb") as f:
            f.write(b"RIFF" + struct.pack("<I", 36 + len(raw)) + b"WAVEfmt " +
                    struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16) + b"data" + struct.pack("<I", len(raw)))
            f.write(raw)
        out = subprocess.run(["atest", wav], capture_output=True, text=True).stdout
        out = re.sub(r"\x1b\[[0-9;]*[A-Za-z]", "", out)  # atest colours its output
        return [line[4:].rstrip() for line in out.splitlines() if line.startswith("[0] ")]


# What the station sends in today's formats, each with the words direwolf's
# decoder must give it.
OWN_PACKETS = [
    (":>ZOLT 4.03 on line.", "Status Report"),
    (":=3858.50N/07629.50W-ZOLT demo station, Annapolis", "Position"),
    (":;FIRE1    *", 'Object, "FIRE1"'),
    ("::W3ABC    :Hello from ZOLT{1", 'APRS Message 1 for "W3ABC"'),
]
DEMO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "demo")


def formats_steps():
    """An operator's keys: the TNC initialised (Tab), an object placed (alt-A), a message written (S)."""
    return [
        "clock 01-03-2027 12:00:00", "start", "pause 3",
        # The path a new station starts with (the demo's own configuration keeps RELAY).
        "set path WIDE1-1,WIDE2-1", "key Tab",
        "key alt-A", 'type "FIRE1\\r"', "key F", 'type "5\\r"', 'type "10\\r"', 'type "Brush fire\\r"',
        'type "\\r"', 'type "y\\r"', 'until 60 sent ";FIRE1"',
        "key S", 'type "W3ABC\\r"', 'type "Hello from ZOLT\\r"', 'until 60 sent ":W3ABC    :Hello from ZOLT{1"',
        "pause 3",
    ]


def decoded(log):
    """direwolf's receive log as (frame, first line of its decoding) pairs."""
    lines = re.sub(r"\x1b\[[0-9;]*[A-Za-z]", "", log).splitlines()
    frame = re.compile(r"^\[[0-9.]+\] ")
    return [(frame.sub("", line), lines[i + 1] if i + 1 < len(lines) else "")
            for i, line in enumerate(lines) if frame.match(line)]


def check_formats(workdir, wolf):
    """atest's frames of what direwolf sent, and a second direwolf's reading of the same audio."""
    sent = wolf.transmitted()
    with open(wolf.raw, "rb") as f:
        samples = f.read()
    taken = set()
    ports = {"udp": free_port(socket.SOCK_DGRAM, taken), "kiss": free_port(socket.SOCK_STREAM, taken),
             "agw": free_port(socket.SOCK_STREAM, taken)}
    listener = Direwolf(workdir, "listener", ports, False)
    try:
        play(b"\0\0" * RATE + samples + b"\0\0" * RATE, ports["udp"])
        time.sleep(0.5)
    finally:
        listener.stop()
    heard = decoded(listener.output())
    print("atest decoded:\n  " + "\n  ".join(sent))
    print("direwolf read them as:\n  " + "\n  ".join("%s\n    %s" % pair for pair in heard))
    bad = 0
    for text, kind in OWN_PACKETS:
        want = "N0DEMO>APZ403,WIDE1-1,WIDE2-1" + text
        if not any(line.startswith(want) for line in sent):
            print("atest did not decode %r" % want)
            bad += 1
        if not any(f.startswith(want) and reading.startswith(kind) for f, reading in heard):
            print("direwolf did not read %r as %s" % (want, kind))
            bad += 1
    return bad


def skipped():
    """True, and said why, when one of direwolf's programs is not installed."""
    for tool in ("direwolf", "gen_packets", "atest"):
        if not shutil.which(tool):
            print("skipped: %s is not installed (tools/install-deps.sh installs it)" % tool)
            return True
    return False


def main():
    zolt, mode = sys.argv[1], sys.argv[2]
    if skipped():
        return SKIP
    workdir = tempfile.mkdtemp(prefix="zolt-dw-")
    taken = set()
    ports = {"udp": free_port(socket.SOCK_DGRAM, taken), "kiss": free_port(socket.SOCK_STREAM, taken),
             "agw": free_port(socket.SOCK_STREAM, taken)}
    device = "kiss+tcp:127.0.0.1:%d" % ports["kiss"]
    wolves = [Direwolf(workdir, "dw1", ports, mode == "pty")]
    if mode == "pty":
        device = "kiss:/tmp/kisstnc"
        wolves[0].wait_for("Virtual KISS TNC is available", 10)

    script = os.path.join(workdir, "e2e.zs")
    own_lines = [">ZOLT on a KISS TNC"]
    steps = [
        'device 1 "%s"' % device,
        "station N0CALL",
        "set transmit -1",
        "set bcns 0",
        # What the TNC initialisation writes: command mode, the destination and path, converse mode.
        'send "\\x03"', 'send "UN ZOLT via WIDE1-1,WIDE2-2\\r"', 'send "MYA RELAY\\r"', 'send "conv\\r"',
        # The position row, decoded from the heard report.
        'until 40 tables "/3850.00N/07620.00W#Digi on the hill|"',
    ]
    station_dir, extra = workdir, []
    if mode == "formats":
        station_dir = os.path.join(workdir, "station")
        shutil.copytree(DEMO, station_dir)
        steps, extra = formats_steps(), ["--com1", device]
    elif mode == "reconnect":
        steps += [
            'until 20 screen "KISS link lost: %s"' % device,
            # Written while the link is down: it waits and goes out once direwolf is back.
            'send "%s\\r"' % own_lines[0],
            'until 30 screen "KISS link back: %s"' % device,
            'until 40 tables "/3900.00N/07700.00W-back again|"',
        ]
    else:
        steps += [
            # Their LatestList rows, with the header each was heard with.
            'until 40 tables "| K1XYZ-9>APRS,WIDE1-1:"', 'until 40 tables "| N2BCN>BEACON:"',
            'until 40 tables "W3ABC    :Meet at the hall{7| 0"',
            'until 10 sent "W3ABC    :ack7\\r"',
            'send "%s\\r"' % own_lines[0],
        ]
    if mode != "formats":
        steps += ["pause 4"]
    steps += ["tables %s" % os.path.join(workdir, "tables.txt")]
    with open(script, "w") as f:
        f.write("\n".join(steps) + "\n")

    station = subprocess.Popen([zolt, "--headless", "--script", script, "--dir", station_dir] + extra,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        if mode == "pty":
            wait_for_open(station.pid, os.path.realpath("/tmp/kisstnc"), 10)
        else:
            wolves[0].wait_for("Attached to KISS TCP client", 10)
        if mode == "formats":
            pass  # the station only sends
        elif mode == "reconnect":
            play(audio(HEARD[:1], workdir), ports["udp"])
            time.sleep(0.5)
            wolves[0].stop()
            time.sleep(1.0)
            wolves.append(Direwolf(workdir, "dw2", ports, False))
            wolves[1].wait_for("Attached to KISS TCP client", 15)
            play(audio(AFTER_RECONNECT, workdir), ports["udp"])
        else:
            play(audio(HEARD, workdir), ports["udp"])
        out, _ = station.communicate(timeout=120)
    finally:
        if station.poll() is None:
            station.kill()
        for w in wolves:
            w.stop()
    if station.returncode != 0:
        print(out)
        print("the headless station failed (exit %d)" % station.returncode)
        return 1

    if mode == "formats":
        if check_formats(workdir, wolves[-1]):
            print(wolves[-1].output())
            return 1
        print("direwolf formats: beacon, position, object and message each read as what it is")
        shutil.rmtree(workdir, ignore_errors=True)
        return 0
    if mode == "reconnect":
        expected = ["N0CALL>ZOLT,WIDE1-1,WIDE2-2:" + own_lines[0]]
    else:
        expected = ["N0CALL>ZOLT,WIDE1-1,WIDE2-2:W3ABC    :ack7", "N0CALL>ZOLT,WIDE1-1,WIDE2-2:" + own_lines[0]]
    sent = wolves[-1].transmitted()
    # The station's own beacons may go out as well, when its scheduler finds
    # them due; the lines written here must come through exactly, in order,
    # and nothing but the station's own frames may be on the air.
    rest = iter(sent)
    in_order = all(any(line == want for line in rest) for want in expected)
    if not in_order or any(not line.startswith("N0CALL>") for line in sent):
        print("direwolf transmitted:\n  %s\nexpected among them:\n  %s" % ("\n  ".join(sent), "\n  ".join(expected)))
        print(wolves[-1].output())
        return 1
    print("direwolf %s: heard and stored, transmitted %d frames as written" % (mode, len(sent)))
    shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
