#include "transmit/TncLink.h"

#include <cmath>
#include <utility>

#include "core/Facade.h"
#include "transmit/Housekeeping.h"

namespace zolt {

namespace {
// Longer than any line a TNC prints; a port that floods without line ends
// gives answers of this length instead of growing the buffer.
constexpr std::size_t MAX_ANSWER = 1024;
}  // namespace

void WriteTnc(Station& st, std::string_view bytes) { WriteText(st, TNC_CHANNEL, bytes); }

void WriteTncLine(Station& st, std::string_view text) { WriteText(st, TNC_CHANNEL, std::string(text) + "\r"); }

void TransmitLine(Station& st, std::string_view text) {
  WriteTncLine(st, text);
  if (!st.events.listening) return;
  StationEvent e;
  e.kind = EventKind::Transmit;
  e.link = TncLinkName(st);
  e.raw = std::string(text);
  NoteEvent(st, std::move(e));
}

void TncCommand(Station& st, std::string_view text) {
  WriteTncLine(st, text);
  TncDelay(st, 0.02);
}

std::string ReadTncAnswer(Station& st) {
  DropTakenBytes(st.rx);  // lines of a burst not yet processed come first
  std::string& buffer = st.rx.rxBuffer;
  std::string line;
  float start = SecondsSinceMidnight(st);
  for (;;) {
    std::size_t cr = buffer.find('\r');
    if (cr != std::string::npos && cr <= MAX_ANSWER) {
      line.assign(buffer, 0, cr);
      buffer.erase(0, cr + 1);
      break;
    }
    if (buffer.size() >= MAX_ANSWER) {
      line.assign(buffer, 0, MAX_ANSWER);
      buffer.erase(0, MAX_ANSWER);
      break;
    }
    float waited = std::fabs(SecondsSinceMidnight(st) - start);
    if (waited >= 1) {
      line.swap(buffer);
      buffer.clear();
      break;
    }
    int n = BytesWaiting(st, TNC_CHANNEL);
    if (n > 0) buffer += ReadBytes(st, TNC_CHANNEL, n);
    else WaitForBytes(st, TNC_CHANNEL, 1.06 - waited);
  }
  std::size_t lead = 0;
  while (lead < line.size() && static_cast<unsigned char>(line[lead]) < 32) ++lead;
  line.erase(0, lead);
  return line;
}

void FlushTncAnswers(Station& st) {
  st.rx.rxBuffer.clear();
  st.rx.rxTaken = 0;
  int n = BytesWaiting(st, TNC_CHANNEL);
  if (n > 0) ReadBytes(st, TNC_CHANNEL, n);
}

}  // namespace zolt
