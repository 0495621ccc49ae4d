#pragma once
// Today's packet formats in the station tables: positions, objects and items
// stored in the station's own row layout, status and weather texts as the
// sender's latest text, messages stored and acknowledged in today's form,
// third-party packets unwrapped and classified as heard from their source.
#include "core/Station.h"

namespace zolt {

// For the accepted line in rx.monitorLine, after the sender's row has been
// found and counted: true when the packet was of today's formats (stored,
// or refused with a tag), false when the older rules are to classify it.
bool ClassifyAprsPacket(Station& st);

// Takes the "modern" setting ("on" by default; "off" reads only the older
// formats, exactly as a station of that time did) and "modern-tx" ("off" by
// default; "on" sends the own packets in today's formats).
void ApplyFormatSettings(Station& st);

}  // namespace zolt
