#include "transmit/TncLink.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "core/Facade.h"
#include "transmit/FeedLink.h"
#include "transmit/Housekeeping.h"

namespace zolt {

namespace {
// Longer than any line a TNC prints; a port that floods without line ends
// gives answers of this length instead of growing the buffer.
constexpr std::size_t MAX_ANSWER = 1024;
// Heard lines kept aside while one answer is awaited; a channel busier than
// this gives up the wait (an empty answer) rather than hold more.
constexpr std::size_t MAX_HEARD_WHILE_WAITING = 256 * 1024;

std::size_t LeadingControls(std::string_view line) {
  std::size_t lead = 0;
  while (lead < line.size() && static_cast<unsigned char>(line[lead]) < 32) ++lead;
  return lead;
}

// A heard packet as a TNC prints it: a source call of 3 to 9 letters,
// digits or "-", then ">" and, further on, ":". No answer of a TNC to the
// station's commands begins like this (their words are separated by blanks).
bool IsMonitorLine(std::string_view line) {
  std::size_t gt = line.find('>');
  if (gt == std::string_view::npos || gt < 3 || gt > 9) return false;
  for (char c : line.substr(0, gt))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  return line.find(':', gt) != std::string_view::npos;
}

// A line that came while an answer was awaited: a heard packet is kept in
// `heard` for reception and true returned, so that the answer is read on.
// A prompt the next heard line was printed onto ("cmd:W1ABC>APRS:...") is
// the answer, and the whole line is kept for reception as well (which
// drops the prompt from it).
bool KeepHeardLine(std::string& line, std::string& heard) {
  std::string_view text = std::string_view(line).substr(LeadingControls(line));
  constexpr std::string_view PROMPT = "cmd:";
  bool prompted = text.substr(0, PROMPT.size()) == PROMPT;
  if (!IsMonitorLine(prompted ? text.substr(PROMPT.size()) : text)) return false;
  heard += line;
  heard += '\r';
  if (!prompted) return true;
  line = std::string(PROMPT);
  return false;
}
}  // namespace

void WriteTnc(Station& st, std::string_view bytes) { WriteText(st, TNC_CHANNEL, bytes); }

void WriteTncLine(Station& st, std::string_view text) { WriteText(st, TNC_CHANNEL, std::string(text) + "\r"); }

void TransmitLine(Station& st, std::string_view text) {
  // An answer to a packet from the internet feed goes back the way it came.
  if (st.feed.fromFeed) {
    SendOwnToFeed(st, text);
    return;
  }
  WriteTncLine(st, text);
  if (st.feed.sendOwn) SendOwnToFeed(st, text);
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
  // Packets heard while the TNC is answering are no answer: they go back to
  // the receive buffer, in the order they came, for the monitor lines.
  std::string heard;
  // The buffer is read from `at` on and cut once at the end: a busy channel
  // can leave thousands of lines in it, and cutting each line off its front
  // moved all the rest every time.
  std::size_t at = 0;
  float start = SecondsSinceMidnight(st);
  for (;;) {
    std::size_t cr = buffer.find('\r', at);
    if (cr != std::string::npos && cr - at <= MAX_ANSWER) {
      line.assign(buffer, at, cr - at);
      at = cr + 1;
      if (KeepHeardLine(line, heard)) {
        line.clear();
        if (heard.size() < MAX_HEARD_WHILE_WAITING) continue;
      }
      break;
    }
    if (buffer.size() - at >= MAX_ANSWER) {
      line.assign(buffer, at, MAX_ANSWER);
      at += MAX_ANSWER;
      break;
    }
    float waited = std::fabs(SecondsSinceMidnight(st) - start);
    if (waited >= 1) {
      line.assign(buffer, at);
      at = buffer.size();
      break;
    }
    int n = BytesWaiting(st, TNC_CHANNEL);
    if (n > 0) buffer += ReadBytes(st, TNC_CHANNEL, n);
    else WaitForBytes(st, TNC_CHANNEL, 1.06 - waited);
  }
  buffer.erase(0, at);
  buffer.insert(0, heard);
  line.erase(0, LeadingControls(line));
  return line;
}

void FlushTncAnswers(Station& st) {
  st.rx.rxBuffer.clear();
  st.rx.rxTaken = 0;
  int n = BytesWaiting(st, TNC_CHANNEL);
  if (n > 0) ReadBytes(st, TNC_CHANNEL, n);
}

}  // namespace zolt
