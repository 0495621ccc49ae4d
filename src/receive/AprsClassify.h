#pragma once
// Today's packet formats in the station tables: positions, objects and items
// stored in the station's own row layout, status and weather texts as the
// sender's latest text, messages stored and acknowledged in today's form,
// third-party packets unwrapped and classified as heard from their source.
#include "core/Station.h"

namespace zolt {

enum class AprsOutcome {
  Taken,    // of today's formats and stored (a position may carry a tag in rx.rxStatus)
  NotAprs,  // no data type of today's formats
  Refused,  // a data type of today's formats that does not parse: its tag is in rx.rxStatus
};

// For the accepted line in rx.monitorLine, after the sender's row has been
// found and counted. Nothing is stored unless the packet is Taken.
AprsOutcome ClassifyAprsPacket(Station& st);

// Takes the "modern" setting ("on" by default; "off" reads only the older
// formats, exactly as a station of that time did) and "modern-tx" ("off" by
// default; "on" sends the own packets in today's formats).
void ApplyFormatSettings(Station& st);

}  // namespace zolt
