#pragma once
// Talking to the TNC on serial channel 1: lines written in converse mode,
// commands written in command mode, and the TNC's answers read back.
#include <string>
#include <string_view>

#include "core/Station.h"

namespace zolt {

constexpr int TNC_CHANNEL = 1;
constexpr char COMMAND_MODE = 3;  // Char(3): the TNC leaves converse mode

// Writes raw bytes to the TNC channel.
void WriteTnc(Station& st, std::string_view bytes);
// Writes one line followed by CR.
void WriteTncLine(Station& st, std::string_view text);
// A packet for the air, written as a line in converse mode; watchers of the
// station are told of it.
void TransmitLine(Station& st, std::string_view text);
// A command in command mode: the text, CR, then the short pause that lets
// the TNC take it.
void TncCommand(Station& st, std::string_view text);
// The TNC's next answer line (up to CR, without it), through the same
// receive buffer the monitor lines come from; after one second without a CR
// whatever has arrived is the answer. Leading control characters are
// dropped. A flood without line ends is cut at a bounded length. Heard
// packets that come before the answer are not taken for it: they stay in the
// receive buffer, ahead of what follows, for reception.
std::string ReadTncAnswer(Station& st);
// Drops whatever the TNC has sent and not been read yet.
void FlushTncAnswers(Station& st);

}  // namespace zolt
