#pragma once
// The rows of the message tables: each holds its line and what the station
// knows about it, so the state of a message is never read back out of the
// text shown for it.
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace zolt {

// The answers written on an own line that nobody answered: a line sent
// once without a number (a group's, a note), and one given up after the
// most copies the "message.retries" setting allows.
constexpr const char* UNANSWERED_SENT = "SNT";
constexpr const char* UNANSWERED_GIVEN_UP = "T/O";

// An own message, sent on its decaying period until it is answered.
struct OutMessage {
  std::string line;    // as sent: the addressee in 9 columns, ":", the text, "{" and its number
  std::string answer;  // "ACK" or "REJ" once the addressee answered; empty while it waits
  float nextTx = 0;    // when the line is sent next
  float txPeriod = 0;  // its decaying period
  bool noAck = false;  // a group's or a one-shot note: sent once, nobody answers
  int sends = 0;       // times sent since it was written

  bool Answered() const { return !answer.empty(); }
  std::string Addressee() const { return Left(line, 9); }
  // The line as the window, the tables dump and the backup companion show
  // it: once answered, "*", the answer and "* " over columns 10-15, cut
  // where the line ends.
  std::string Shown() const {
    std::string shown = line;
    if (Answered()) PutAt(shown, 10, 6, "*" + answer + "* ");
    return shown;
  }
  // A line as Shown wrote it, read back: column 10 holds the ":" after the
  // addressee until the answer is written over it.
  static OutMessage FromShown(std::string_view shown) {
    OutMessage m;
    m.line = shown;
    if (MidView(shown, 10, 1) == "*") {
      m.answer = Mid(shown, 11, 3);
      if (m.answer.empty()) m.answer = "ACK";  // the line ended at the answer's first column
    }
    return m;
  }
  // The line goes; the row's timers stay until a new line is written in.
  void ClearLine() {
    line.clear();
    answer.clear();
    noAck = false;
    sends = 0;
  }
};

// A message to the own call, as it was first heard.
struct InMessage {
  std::string line;  // the sender in 9 columns, ":", the text as received
  float copies = 0;  // further copies heard since
};

}  // namespace zolt
