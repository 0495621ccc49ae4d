#pragma once
// What an accepted packet is, and where it goes in the station tables:
// messages, objects, NMEA sentences, position reports, queries, beacons.
#include <string>

#include "core/Station.h"
#include "map/StorePosit.h"

namespace zolt {

// One fixed sequence of tests for the accepted line in rx.monitorLine; the
// order matters, since several tests rewrite the line.
void ClassifyPacket(Station& st);
// After a decoder built rx.decodedPosit: the station's PositList row is
// found or added and the position stored.
void PositionStep(Station& st);
// A packet whose 10th text character is ":": a message to the own call is
// stored, logged and acknowledged; one between others goes to the mail log.
void MessageStep(Station& st);
// The LATEST screen's line of the station, or a notice at row 24.
void ShowBeacon(Station& st);

}  // namespace zolt
