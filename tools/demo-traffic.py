#!/usr/bin/env python3
"""Writes the demo station's traffic file from its description.

    tools/demo-traffic.py data/demo/demo-traffic.json data/demo/demo-traffic.txt

The description names fixed stations, mobiles with their routes, a
digipeater, weather stations, objects, a direction-finding report, status
texts, queries and messages, each with the second of the hour it is first
heard at and how often it repeats. The output is the simulated TNC's traffic
file ("SECONDS SRC>DEST,PATH:info" a line, "repeat SECONDS"), sorted by time
and the same byte for byte for the same description, so that it can be
checked in and compared.

Mobiles drive their route out and back a whole number of times in the hour,
at the speed nearest the one asked for, so the hour loops without a jump.
"""
import json
import math
import sys


def lat_text(lat):
    hemi = "N" if lat >= 0 else "S"
    lat = abs(lat)
    deg = int(lat)
    minutes = round((lat - deg) * 60, 2)
    if minutes >= 60:
        deg, minutes = deg + 1, 0.0
    return "%02d%05.2f%s" % (deg, minutes, hemi)


def lon_text(lon):
    hemi = "W" if lon < 0 else "E"
    lon = abs(lon)
    deg = int(lon)
    minutes = round((lon - deg) * 60, 2)
    if minutes >= 60:
        deg, minutes = deg + 1, 0.0
    return "%03d%05.2f%s" % (deg, minutes, hemi)


def position(lat, lon, symbol, table="/"):
    return lat_text(lat) + table + lon_text(lon) + symbol


def leg(a, b):
    """Length in nautical miles and course in degrees from a to b."""
    dy = (b[0] - a[0]) * 60
    dx = (b[1] - a[1]) * 60 * math.cos(math.radians((a[0] + b[0]) / 2))
    return math.hypot(dx, dy), math.degrees(math.atan2(dx, dy)) % 360


def along(route, distance):
    """The point and course at `distance` miles along the route."""
    for a, b in zip(route, route[1:]):
        length, course = leg(a, b)
        if distance <= length or b is route[-1]:
            f = min(1.0, distance / length) if length else 0.0
            return a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, course
        distance -= length
    raise ValueError("route needs two points")


def drive(mobile, t, hour):
    route = mobile["route"]
    length = sum(leg(a, b)[0] for a, b in zip(route, route[1:]))
    trips = max(1, round(mobile["knots"] * hour / 3600 / (2 * length)))
    knots = 2 * length * trips * 3600 / hour
    d = (knots * t / 3600) % (2 * length)
    if d <= length:
        lat, lon, course = along(route, d)
    else:
        lat, lon, course = along(list(reversed(route)), d - length)
    return lat, lon, round(course) % 360 or 360, round(knots)


def times(item, hour):
    t = item.get("at", 0)
    while t < hour:
        yield t
        t += item["every"]


def stamp(seconds):
    """The object time stamp "DDHHMM" of a second of the nominal hour."""
    return "01%02d%02d" % (12 + seconds // 3600, (seconds // 60) % 60)


def generate(d):
    hour = d["repeat"]
    out = []  # (seconds, order, frame)

    def emit(t, frame):
        out.append((t, len(out), frame))

    digi = d["digipeater"]
    digipeated = set(d.get("digipeated", []))

    def heard(t, call, dest, info):
        if call in digipeated:
            emit(t, "%s>%s,%s,WIDE2-1:%s" % (call, dest, digi["call"], info))
            emit(t + 1, "%s>%s,%s*,WIDE2-1:%s" % (call, dest, digi["call"], info))
        else:
            emit(t, "%s>%s:%s" % (call, dest, info))

    for t in times(digi, hour):
        emit(t, "%s>BEACON:!%s%s" % (digi["call"], position(digi["lat"], digi["lon"], "#"), digi["comment"]))

    for s in d["fixed"]:
        opener = "=" if s["form"] == "modern" else "!"
        for t in times(s, hour):
            heard(t, s["call"], s["dest"], opener + position(s["lat"], s["lon"], s["symbol"]) + s["comment"])

    for m in d["mobiles"]:
        for t in times(m, hour):
            lat, lon, course, knots = drive(m, t, hour)
            info = "!%s%03d/%03d %s" % (position(lat, lon, m["symbol"]), course, knots, m["comment"])
            heard(t, m["call"], m["dest"], info)

    w = d["weather"]
    for t in times(w, hour):
        info = "!%s%03d/%03dg%03dt%03dr000h%02db%05d" % (
            position(w["lat"], w["lon"], "_"), w["windDir"], w["wind"], w["gust"], w["temp"], w["humidity"],
            w["pressure"])
        emit(t, "%s>APRS:%s" % (w["call"], info))

    w = d["weatherOld"]
    for t in times(w, hour):
        info = "!%s%03d/%03d/T%03d/D%03d/B%03d/WX rept" % (
            position(w["lat"], w["lon"], "_"), w["windDir"], w["wind"], w["temp"], w["dew"], w["pressure"])
        emit(t, "%s>BEACON:%s" % (w["call"], info))

    o = d["object"]
    name = o["name"].ljust(9)[:9]
    t = o["placeAt"]
    while t < o["killAt"]:
        emit(t, "%s>APRS:;%s*%sz%s%s" % (o["owner"], name, stamp(o["placeAt"]),
                                          position(o["lat"], o["lon"], o["symbol"]), o["comment"]))
        t += o["every"]
    emit(o["killAt"], "%s>APRS:;%s_%sz%s%s" % (o["owner"], name, stamp(o["killAt"]),
                                                position(o["lat"], o["lon"], o["symbol"]), "Shelter closed"))

    o = d["objectOld"]
    name = o["name"].ljust(9)[:9]
    for t in times(o, hour):
        emit(t, "%s>BEACON:%s*%s/%s%s" % (o["owner"], name, stamp(0), position(o["lat"], o["lon"], o["symbol"]),
                                          o["comment"]))

    f = d["df"]
    for t in times(f, hour):
        info = "!%s000/000/%03d/90%d/DF Bearing & Quality" % (
            position(f["lat"], f["lon"], "\\"), f["bearing"], f["quality"])
        emit(t, "%s>BEACON:%s" % (f["call"], info))

    for s in d["status"] + d["queries"]:
        emit(s["at"], "%s>%s:%s" % (s["from"], s["dest"], s["text"]))

    for m in d["messages"]:
        to = m["to"].ljust(9)
        body = ("ack" + m["ack"]) if "ack" in m else "%s{%s" % (m["text"], m["id"])
        if m["form"] == "modern":
            emit(m["at"], "%s>APRS::%s:%s" % (m["from"], to, body))
        else:
            emit(m["at"], "%s>ZOLT:%s:%s" % (m["from"], to, body))

    out.sort()
    lines = ["# The demo station's hour of traffic, written by tools/demo-traffic.py",
             "# from demo-traffic.json; change that file and run the tool again."]
    if d.get("answering"):
        lines.append("answer " + " ".join(d["answering"]))
    lines += ["%d %s" % (t, frame) for t, _, frame in out if t < hour]
    lines.append("repeat %d" % hour)
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: demo-traffic.py DESCRIPTION.json TRAFFIC.txt\n")
        return 2
    with open(argv[1], encoding="utf-8") as f:
        description = json.load(f)
    text = generate(description)
    with open(argv[2], "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
