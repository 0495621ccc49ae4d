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
// The station's own formats alone (what ClassifyPacket does with today's
// formats switched off), for the line after its sender's row was counted.
void ClassifyOwnFormats(Station& st);
// After a decoder built rx.decodedPosit: the station's PositList row is
// found or added and the position stored.
void PositionStep(Station& st);
// The position step after the comment (rx.positComment) is known:
// `commentLength` is the length of the comment without its prefix.
void StoreReceivedPosit(Station& st, int commentLength);
// A beacon or status text (rx.infoText) stored as the sender's latest text.
void BeaconStep(Station& st);
// Stores a message to the own call (`entry`: sender padded to 9 and the
// text from the ":" on) or counts a repeat of it; false when the message
// table is full and the message must be rejected.
bool TakeInMessage(Station& st, const std::string& entry, const std::string& number);
// A packet whose 10th text character is ":": a message to the own call is
// stored, logged and acknowledged; one between others goes to the mail log.
void MessageStep(Station& st);
// The LATEST screen's line of the station, or a notice at row 24.
void ShowBeacon(Station& st);

}  // namespace zolt
