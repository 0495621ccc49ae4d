#pragma once
// What a script writes out (the text grid, the bytes sent, the tones, the
// tables) and how it quotes what it found in a failure report.
#include <memory>
#include <optional>
#include <string>

#include "core/Station.h"
#include "platform/Headless.h"

namespace zolt {

// The text "screen", "sent", "sent2", "tones" or "tables" writes; `detail`
// "all" gives the tables with their working fields. nullopt for another kind.
std::optional<std::string> OutputText(Station& st, HeadlessPlatform& hp, const std::string& kind,
                                      const std::string& detail = {});
// Stands between the station and a named device's link control and records
// on the line every whole frame the device put on the air (one the gateway
// repeated or carried from the internet), as its text and a CR: a peer hears
// it as it hears the station's own lines, so "sent" holds it beside them.
std::shared_ptr<LinkControl> RecordFramesSent(LinkControl& device, HeadlessLine& line);

// The text in double quotes, control and 8-bit characters escaped.
std::string Quote(const std::string& s);

}  // namespace zolt
