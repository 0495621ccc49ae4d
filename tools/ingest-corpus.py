#!/usr/bin/env python3
"""Writes a deterministic mixed packet corpus for the ingest race.

    tools/ingest-corpus.py LINES CALLS OUT.txt [PER_TICK]

OUT.txt is a traffic file for the simulated TNC ("SECONDS SRC>DEST,PATH:info",
PER_TICK lines every tenth of a second, default 40); OUT.txt.tnc2 holds the
same lines without the offsets, as a TNC prints them, for other decoders.
The mix covers what the station decodes: plain, timed, compressed and Mic-E
positions, objects and items (alive and killed), status, positionless and
positional weather, messages and NMEA fixes sent as packets.
"""
import random
import sys


def lat_text(lat):
    h = "N" if lat >= 0 else "S"
    lat = abs(lat)
    d = int(lat)
    return "%02d%05.2f%s" % (d, (lat - d) * 60, h)


def lon_text(lon):
    h = "W" if lon >= 0 else "E"  # west positive, as on the station
    lon = abs(lon)
    d = int(lon)
    return "%03d%05.2f%s" % (d, (lon - d) * 60, h)


def b91(v, n):
    out = ""
    for _ in range(n):
        out = chr(33 + v % 91) + out
        v //= 91
    return out


def compressed(lat, lon_west, sym_table, sym):
    y = int(380926 * (90 - lat))
    x = int(190463 * (180 - lon_west))
    return sym_table + b91(y, 4) + b91(x, 4) + sym + "!!" + "#"  # no course, raw GPS fix type


def mic_e(lat, lon_west, speed, course):
    """Destination and information field of a Mic-E report (north, west)."""
    lat_min = (lat - int(lat)) * 60
    digits = "%02d%02d%02d" % (int(lat), int(lat_min), round((lat_min - int(lat_min)) * 100) % 100)
    dest = ""
    lon_deg = int(lon_west)
    offset = lon_deg >= 100
    for i, ch in enumerate(digits):
        custom = (i < 3 and i != 1) or (i == 3) or (i == 4 and offset) or (i == 5)
        # message bits 1,0,1 ("en route"); N, +100 and W flags on 4-6
        dest += chr(ord("P") + int(ch)) if custom else ch
    d = lon_deg - 100 if offset else lon_deg
    dchar = chr(d + 28) if d >= 10 else chr(d + 118)
    m = (lon_west - lon_deg) * 60
    mi = int(m)
    mchar = chr(mi + 28) if mi >= 10 else chr(mi + 88)
    hchar = chr(int(round((m - mi) * 100)) % 100 + 28)
    sp = chr(speed // 10 + 28)
    dc = chr((speed % 10) * 10 + course // 100 + 28)
    se = chr(course % 100 + 28)
    return dest, "`" + dchar + mchar + hchar + sp + dc + se + ">/"


def nmea(body):
    cs = 0
    for c in body:
        cs ^= ord(c)
    return "$%s*%02X" % (body, cs)


def nmea_lat(lat):
    d = int(lat)
    return "%02d%07.4f,N" % (d, (lat - d) * 60)


def nmea_lon(lon):
    d = int(lon)
    return "%03d%07.4f,W" % (d, (lon - d) * 60)


def main():
    lines, calls, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    per_tick = int(sys.argv[4]) if len(sys.argv) > 4 else 40
    rnd = random.Random(17)
    names = []
    for i in range(calls):
        prefix = rnd.choice(["K", "W", "N", "KA", "KB", "WA", "WB", "AA", "KC"])
        call = "%s%d%s" % (prefix, i % 10, "".join(chr(65 + (i // 10 // 26 ** k) % 26) for k in range(3)))
        if i % 3 == 0:
            call += "-%d" % (1 + i % 15)
        names.append(call)
    homes = [(38.0 + rnd.random() * 2, 75.5 + rnd.random() * 2.5) for _ in range(calls)]
    paths = ["WIDE1-1,WIDE2-1", "WIDE2-2", "N3DIG*,WIDE2-1", "RELAY,WIDE", "TCPIP*"]
    kinds = ["plain", "msgcap", "timed", "compressed", "mice", "object", "item", "status",
             "wx", "wxpos", "message", "rmc", "gga", "plain", "mice", "compressed"]
    with open(out, "w") as f, open(out + ".tnc2", "w") as g:
        for n in range(lines):
            i = rnd.randrange(calls)
            call = names[i]
            lat, lon = homes[i]
            lat += rnd.uniform(-0.02, 0.02)
            lon += rnd.uniform(-0.02, 0.02)
            kind = kinds[n % len(kinds)]
            dest = "APZ%03d" % (i % 1000)
            hh, mm = (n // 3600) % 24, (n // 60) % 60
            stamp = "%02d%02d%02d" % (1 + n % 28, hh, mm)
            if kind == "plain":
                info = "!%s/%s-Home of %s" % (lat_text(lat), lon_text(lon), call)
            elif kind == "msgcap":
                info = "=%s/%s>%03d/%03dMobile" % (lat_text(lat), lon_text(lon), rnd.randrange(360), rnd.randrange(80))
            elif kind == "timed":
                info = "@%sz%s/%s>%03d/%03d" % (stamp, lat_text(lat), lon_text(lon), rnd.randrange(360), rnd.randrange(80))
            elif kind == "compressed":
                info = "!" + compressed(lat, lon, "/", ">") + "compressed"
            elif kind == "mice":
                dest, info = mic_e(lat, lon, rnd.randrange(90), rnd.randrange(360))
                info += "Mic-E"
            elif kind == "object":
                name = ("OB%d" % (n % 500)).ljust(9)
                live = "*" if n % 7 else "_"
                info = ";%s%s%sz%s/%s+Event %d" % (name, live, stamp, lat_text(lat), lon_text(lon), n % 500)
            elif kind == "item":
                info = ")AID%d!%s/%sA" % (n % 200, lat_text(lat), lon_text(lon))
            elif kind == "status":
                info = ">On the air, net at %02d00" % (n % 24)
            elif kind == "wx":
                info = "_%02d%02d%02d%02dc%03ds%03dg%03dt%03dr000p000P000h50b10132" % (
                    1 + n % 12, 1 + n % 28, hh, mm, rnd.randrange(360), rnd.randrange(30), rnd.randrange(40), rnd.randrange(100))
            elif kind == "wxpos":
                info = "@%sz%s/%s_%03d/%03dg%03dt%03dr000p000P000h50b10132" % (
                    stamp, lat_text(lat), lon_text(lon), rnd.randrange(360), rnd.randrange(30), rnd.randrange(40), rnd.randrange(100))
            elif kind == "message":
                to = names[(i + 1) % calls].ljust(9)
                info = ":%s:Meet at the field {%d" % (to, n % 1000)
            elif kind == "rmc":
                dest = "GPS"
                info = nmea("GPRMC,%02d%02d00,A,%s,%s,%05.1f,%05.1f,150624,,," % (
                    hh, mm, nmea_lat(lat), nmea_lon(lon), rnd.uniform(0, 60), rnd.uniform(0, 360)))
            else:
                dest = "GPS"
                info = nmea("GPGGA,%02d%02d00,%s,%s,1,07,1.2,%d.0,M,-34.0,M,," % (
                    hh, mm, nmea_lat(lat), nmea_lon(lon), rnd.randrange(200)))
            frame = "%s>%s,%s:%s" % (call, dest, paths[n % len(paths)], info)
            f.write("%.1f %s\n" % (n // per_tick / 10.0, frame))
            g.write(frame + "\n")


if __name__ == "__main__":
    main()
