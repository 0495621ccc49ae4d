#!/usr/bin/env python3
"""Writes capture.log, a made-up afternoon of monitor lines on a busy
channel, and capture.zs, the scenario that feeds it to the headless station
a few lines at a time. Run from this directory; the output is checked in."""
import random

rng = random.Random(403)
OWN = "N0ZLT"
lines = []

fixed = ["K3ABC", "W3XYZ-9", "N4DEF", "KB3GHI", "WA3JKL", "K3MNO", "KC3PQR", "N3STU-7", "W4VWX-5", "KD3YZA",
         "AB3CD-8", "K3EFG-6", "WB3HIJ", "N3KLM-14", "KA1BCD"]
many = ["K%d%s" % (rng.randint(1, 9), "".join(rng.choice("ABCDEFGHJKLMNPRSTUVWXYZ") for _ in range(3))) for _ in range(55)]
paths = ["BEACON", "BEACON,WIDE*", "ZOLT,RELAY*,WIDE", "BEACON,KB3GHI*,WIDE", "ID", "CQ", "MAIL", "SKYWARN",
         "QST,WIDE2-2", "BEACON,RELAY,WIDE*"]
texts = ["Monitoring 145.79 in Annapolis", "ZOLT 4.03 mobile", "Net tonight 2000 local on 147.06",
         "Digi on the hill, PHG5360", "QRV HF and 2m", "Club station, visitors welcome", "Field day setup"]


def pos(lat, lon):
    la, lo = abs(lat), abs(lon)
    return "%02d%05.2f%s" % (int(la), (la - int(la)) * 60, "N" if lat >= 0 else "S"), \
        "%03d%05.2f%s" % (int(lo), (lo - int(lo)) * 60, "W" if lon >= 0 else "E")


def t(minute):
    return "15%02d%02d" % (12 + minute // 60, minute % 60)


def nmea_time(minute):
    return "%02d%02d00" % (16 + minute // 60, minute % 60)


def emit(s):
    lines.append(s)


mobiles = {c: [38.9 + rng.random() * 0.3, 76.5 + rng.random() * 0.6] for c in ["W3XYZ-9", "W4VWX-5", "N3KLM-14"]}
for minute in range(0, 40):
    # Timestamped reports from the mobiles, moving a little each time.
    for call, p in mobiles.items():
        if rng.random() < 0.6:
            p[0] += rng.uniform(-0.01, 0.01)
            p[1] += rng.uniform(-0.01, 0.01)
            la, lo = pos(*p)
            emit("%s>ZOLT,RELAY*,WIDE:@%s/%s/%s>%03d/%03d Mobile %d" % (call, t(minute), la, lo, rng.randint(0, 359),
                                                                          rng.randint(0, 70), minute))
    # Fixed stations beacon the same text again and again.
    for call in rng.sample(fixed, 3):
        emit("%s>%s:%s" % (call, rng.choice(paths[:4]), texts[sum(map(ord, call)) % len(texts)]))
    # Plain positions, at the start and inside a beacon.
    if minute % 3 == 0:
        la, lo = pos(38.98, 76.49)
        emit("KB3GHI>BEACON,WIDE:!%s/%s#PHG5360 Digi" % (la, lo))
        la, lo = pos(39.2 + minute / 1000, 76.7)
        emit("WA3JKL>BEACON:Home of the club !%s/%s- open Tuesday" % (la, lo))
    if minute % 4 == 1:
        emit("K3MNO>BEACON:[FM18lv]Grid only today")
        emit("KD3YZA>BEACON:[FM19]Four character square")
        emit(rng.choice(many) + ">BEACON:[FM18mw]Portable")
    if minute % 5 == 2:
        la, lo = pos(38.95, 76.55)
        emit("W3XYZ>BEACON,WIDE:HAMFEST  *%s/%s/%s/Hamfest saturday 0800" % (t(minute), la, lo))
        la, lo = pos(39.05, 76.62)
        emit("K3ABC>BEACON:EOC      *%s/%s/%s+Emergency ops center" % (t(minute), la, lo))
    # Raw NMEA from trackers, and a bare GGA body.
    if minute % 3 == 1:
        la, lo = pos(38.90 + minute / 500, 76.80)
        emit("N3STU-7>GPS:$GPGGA,%s,%s.%02d,%s,%s.%02d,%s,1,06,1.2,%d,M,,,,*4A" % (
            nmea_time(minute), la[:7], rng.randint(0, 99), la[7], lo[:8], rng.randint(0, 99), lo[8], 900 + minute * 10))
        emit("AB3CD-8>BEACON:$GPRMC,%s,A,3855.%02d,N,07631.%02d,W,012.0,%03d.0,150624,,*1B" % (
            nmea_time(minute), minute, 10 + minute, minute * 9))
        emit("K3EFG-6>BEACON:%s,3901.%02d,N,07644.20,W,1,04,2.0,35,M,,,,*4F" % (nmea_time(minute), minute))
        emit("W3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48")
    # Messages for us, between others, acknowledgements.
    if minute % 6 == 0:
        n = str(minute % 9 + 1)
        emit("%s>ZOLT,RELAY*:%-9s:Are you on for the net tonight?{%s" % (rng.choice(fixed[:6]), OWN, n))
    if minute % 6 == 3:
        emit("K3ABC>ZOLT:%-9s:See you at the hamfest{%d" % ("W3XYZ", minute % 9 + 1))
        emit("W3XYZ>ZOLT:%-9s:ack%d" % ("K3ABC", minute % 9 + 1))
        emit("K3ABC>ZOLT,WIDE*:%-9s:See you at the hamfest{%d" % ("W3XYZ", minute % 9 + 1))
    if minute % 8 == 5:
        emit("KA1BCD>ZOLT:%-9s:ack%d" % (OWN, minute % 9 + 1))
        emit("KA1BCD>ZOLT:%-9s:rej%d" % (OWN, minute % 9 + 1))
    # Queries, pings, identification.
    if minute % 7 == 0:
        emit("K3ABC>ZOLT:?ZOLT?")
        emit("N4DEF>BEACON:?WX?")
        emit("WB3HIJ>BEACON:Ping! via KB3GHI")
        emit("KB3GHI>ID:KB3GHI/R RELAY/D WIDE/D")
        emit("N4DEF>ID,WIDE:N4DEF/B station id %d" % minute)
    # The DGPS correction station, with and without its point.
    if minute % 9 == 4:
        emit("WA3DGP>DGPS,WIDE:RTCM 104 type 9    .01 corrections")
        emit("WA3DGP>DGPS:no point here, just text and more")
    # New stations keep arriving: the LATEST list fills and drops its oldest.
    for call in rng.sample(many, 2):
        emit("%s>%s:%s" % (call, rng.choice(paths), rng.choice(texts)))
    # Refused and malformed lines.
    if minute % 5 == 0:
        emit("AB>BEACON:two letter call")
        emit("%s>BEACON:my own echo" % OWN)
        emit("K3ABC>BEACON,WIDE")
        emit("K3ABC>APRS,WIDE:destination of no interest")
        emit("K3ABC>BEACON:" + "overlong " * 16)
        emit("cmd:K3ABC>BEACON:after the command prompt")
        emit("pms:W3XYZ>MAIL:mailbox prompt first")
    if minute % 5 == 3:
        emit("".join(chr(rng.choice([7, 9, 27, 33, 65, 126, 127, 128, 200, 255])) for _ in range(rng.randint(12, 60))))
        emit("K3ABC>BEACON:bad bytes \x07\x1b[2J\xff\xfe in text")
        emit("@@@>BEACON:[ZZ99zz]not a locator")
        emit("N4DEF>BEACON:@151200/38xx.11N/07629.50W>malformed digits")
        emit("N4DEF>BEACON:!3859.1")
        emit("KC3PQR>GPS:$GPGGA,,,,,,0,00,,,M,,,,*66")
        emit("KC3PQR>GPS:$GPRMC,120000,V,,,,,,,150624,,*1A")
emit("*** CONNECTED to KB3GHI")
assert 300 <= len(lines) <= 800, len(lines)


def escape(s):
    out = ""
    for ch in s:
        c = ord(ch)
        if ch == "\r":
            out += "\\r"
        elif ch == '"' or ch == "\\":
            out += "\\" + ch
        elif c < 32 or c > 126:
            out += "\\x%02X" % c
        else:
            out += ch
    return out


with open("capture.log", "w", encoding="latin-1", newline="") as f:
    for l in lines:
        f.write(l + "\r\n")

with open("capture.zs", "w", encoding="latin-1", newline="\n") as z:
    z.write("# A made-up afternoon of traffic (capture.log, written by capture_log.py),\n")
    z.write("# a few lines at a time. Halfway the station starts to process other\n")
    z.write("# destinations too. The station reads today's formats; the run with\n")
    z.write("# --set modern=off (capture@modern=off.expected) reads only the older ones.\n")
    z.write("clock 06-15-2024 12:00:00\nstation %s\nwait 1\n" % OWN)
    i = 0
    batch = 0
    while i < len(lines):
        n = rng.randint(3, 6)
        chunk = lines[i:i + n]
        i += n
        batch += 1
        if batch == len(lines) // 10:
            z.write("set bcns 0\n")
        z.write('tnc "%s"\n' % escape("".join(l + "\r" for l in chunk)))
        z.write("wait %d\n" % rng.choice([2, 3, 5]))
    z.write("wait 2\ntables capture.tables\nsent capture.sent\ntones capture.tones\nscreen capture.screen\n")
print(len(lines), "lines")
