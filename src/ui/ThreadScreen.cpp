/*
 * Lists the stored messages exchanged with one call, typed by the operator on row 24. Received
 * messages are printed first and sent ones follow, each in table order, on rows 3 to 22; what does
 * not fit is left out. An own message ends with its state, which OutState works out from the
 * recorded answer and the number of sends.
 */
#include "ui/ThreadScreen.h"

#include <string>

#include "core/Facade.h"
#include "core/TextRows.h"
#include "transmit/Messages.h"

namespace zolt {

namespace {

struct AnswerState {
  const char* answer;
  const char* state;
};

// What each answer written on an own line means to the operator.
constexpr AnswerState ANSWER_STATES[] = {
    {"ACK", "acked"}, {"REJ", "rejected"}, {UNANSWERED_GIVEN_UP, "given up"}, {UNANSWERED_SENT, "sent, no ack asked"}};

// A recorded answer decides first; only a message without a known one is described by its sends.
std::string OutState(const OutMessage& m) {
  for (const AnswerState& a : ANSWER_STATES)
    if (m.answer == a.answer) return a.state;
  if (m.sends == 0) return "queued";
  return "sent " + std::to_string(m.sends) + (m.sends == 1 ? " time" : " times");
}

std::string MessageText(const std::string& line) { return Mid(line, 11); }

}  // namespace

void ShowThreadScreen(Station& st) {
  if (!st.rx.modern) return;
  PrintAt(st, 24, 1, Spaces(80));
  Locate(st, 24, 1);
  std::string call = UpperCase(TrimRight(ReadAnswer(st, "Thread with call: ", 9)));
  PrintAt(st, 24, 1, Spaces(80));
  if (call.empty()) return;
  ClearScreen(st);
  st.CurrentScreen = ScreenId::Thread;
  PrintAt(st, 1, 1, " MESSAGES WITH " + call + "   (in, then out, oldest first)");
  // The call is padded to nine characters because both tables are compared on fixed nine-character
  // fields.
  std::string key = FitWidth(call, 9);
  int row = 3;
  for (int i = 1; i <= st.inCount && i < MAX_IN_MESSAGES && row <= 22; ++i) {
    const InMessage& m = st.InMessages[static_cast<std::size_t>(i)];
    if (Left(m.line, 9) == key) PrintAt(st, row++, 1, FitWidth(" Fm  " + MessageText(TrimRight(WindowLine("", m.line))), 80));
  }
  for (int i = 1; i <= st.outCount && i < MAX_OUT_MESSAGES && row <= 22; ++i) {
    const OutMessage& m = st.OutMessages[static_cast<std::size_t>(i)];
    if (m.Addressee() != key) continue;
    std::string text = Mid(TrimRight(WindowLine("", m.line)), 11);
    // 5 + 52 + 1 characters leave 22 of the 80 for the state.
    PrintAt(st, row++, 1, FitWidth(" To  " + FitWidth(text, 52) + " " + OutState(m), 80));
  }
  if (row == 3) PrintAt(st, row, 1, " (nothing with this call in the message window)");
}

}  // namespace zolt
