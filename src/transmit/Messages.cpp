#include "transmit/Messages.h"

#include "core/Facade.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

constexpr const char* MAIL_BANNER =
    "          READING THE MAIL ...    (ZOLT processing continues)                   ";

bool Answered(std::string_view line) { return Mid(line, 14, 2) == "* "; }

bool IdCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The "{12" or "{MM}AA" that ends a message in today's form, empty when the
// line ends otherwise.
std::string TodaysNumberSuffix(std::string_view line) {
  std::size_t brace = line.rfind('{');
  if (brace == std::string_view::npos) return {};
  std::string_view rest = line.substr(brace + 1);
  std::size_t close = rest.find('}');
  std::string_view id = rest.substr(0, close), ack = close == std::string_view::npos ? "" : rest.substr(close + 1);
  auto valid = [](std::string_view s, bool may) {
    if (s.empty()) return may;
    if (s.size() > 5) return false;
    for (char c : s)
      if (!IdCharacter(c)) return false;
    return true;
  };
  return valid(id, false) && valid(ack, true) ? std::string(line.substr(brace)) : std::string();
}

// A message line as shown in the window: without its "{" and number.
std::string WindowLine(std::string_view prefix, std::string_view line) {
  std::string text(line);
  int n = Length(text);
  if (Mid(text, n - 1, 1) == "{") text = Left(text, n - 2);
  else text = Left(text, Length(text) - Length(TodaysNumberSuffix(text)));
  return FitWidth(std::string(prefix) + text, 77);
}

void ShowMailBanner(Station& st) {
  PrintAt(st, 24, 1, MAIL_BANNER);
  FrameRows(st, 24, 24, 13, 631);
}

MailRow& Mail(Station& st, int i) { return st.tx.MailLog[static_cast<std::size_t>(i)]; }

}  // namespace

void HandleAck(Station& st, std::string_view stationId, std::string_view number, std::string_view word) {
  std::string id = FitWidth(stationId, 9);
  int found = 0;
  for (int i = 1; i <= st.outCount && i < MAX_OUT_MESSAGES; ++i) {
    const std::string& line = st.OutMessages[static_cast<std::size_t>(i)];
    if (Left(line, 9) == id && !number.empty() && Right(line, 1) == number && !Answered(line)) {
      found = i;
      break;
    }
  }
  if (found == 0) return;
  std::string& line = st.OutMessages[static_cast<std::size_t>(found)];
  PutAt(line, 10, 6, "*" + std::string(word) + "* ");
  ShowMessages(st);
  if (!st.beepsOff) Tone(st, 500, 2);
  // The next message queued for the same station goes out at once.
  for (int j = found + 1; j <= st.outCount && j < MAX_OUT_MESSAGES; ++j) {
    if (Left(st.OutMessages[static_cast<std::size_t>(j)], 9) != id) continue;
    st.outNextTx[static_cast<std::size_t>(j)] = SecondsSinceMidnight(st) - 1;
    st.outTxPeriod[static_cast<std::size_t>(j)] = 8;
    // The send pass (SendMessages) of the message sender takes it from here.
    break;
  }
}

void HandleOtherTraffic(Station& st, std::string_view line, int headerEnd) {
  std::string t = Mid(line, headerEnd + 1);
  if (UpperCase(Mid(t, 10, 4)) == ":ACK") return;
  std::string text = FitWidth(Mid(t, 10, 71), 71);
  for (int i = 1; i <= MAIL_RING; ++i)
    if (Mail(st, i).Cols(10, 71) == text) return;
  ++st.tx.mailIndex;
  if (st.tx.mailIndex > MAIL_RING || st.tx.mailIndex < 1) st.tx.mailIndex = 1;
  std::string to = Left(t, 9);
  int blank = Find(3, to, " ");
  if (blank > 0) to = Left(to, blank - 1);
  MailRow& row = Mail(st, st.tx.mailIndex);
  row = FitWidth(Right(st.rx.fromCall, 4) + ">" + Right(to, 4), 9) + text;
  if (st.CurrentScreen == "MAIL") {
    PrintAt(st, 24, 1, row.str());
    ShowMailBanner(st);
  }
  if (st.showRawLines) {
    float h = RowHeight(st);
    DrawBox(st, 0, 22 * h, 639, 23 * h, 13);
  }
}

void AddMailTimeTick(Station& st) {
  int& m = st.tx.mailIndex;
  if (m < 0 || m > MAIL_RING) m = 0;
  if (m > 0) {
    int previous = m == 1 ? MAIL_RING : m - 1;
    bool twoTicks = Mail(st, m).At(5) == '*' && Mail(st, previous).At(5) == '*';
    if (!twoTicks) ++m;
  } else {
    m = 1;
  }
  if (m > MAIL_RING) m = 1;
  Mail(st, m) = "TIME*TICK:" + DateText(st) + " " + TimeText(st);
}

void ReadMail(Station& st) {
  ClearScreen(st);
  st.CurrentScreen = "MAIL";
  int m = st.tx.mailIndex;
  if (m < 0 || m > MAIL_RING) m = 0;
  int row = 1;
  for (int i = m + 1; i <= MAIL_RING; ++i) PrintAt(st, row++, 1, Mail(st, i).Trimmed());
  for (int i = 1; i <= m; ++i) PrintAt(st, row++, 1, Mail(st, i).Trimmed());
  ShowMailBanner(st);
}

void ShowMessages(Station& st) {
  if (st.CurrentScreen == "MAIL") {
    ClearScreen(st);
    st.CurrentScreen = "mail";
  }
  float h = RowHeight(st);
  int in = st.inCount, out = st.outCount;
  for (int i = 1; i <= out && i < MAX_OUT_MESSAGES; ++i)
    PrintAt(st, 24 - in - out + i - 1, 1, WindowLine("To ", st.OutMessages[static_cast<std::size_t>(i)]));
  st.tx.windowTop = static_cast<float>(23 - in - out) * h;
  if (!st.tx.messagesShown || st.showRawLines) {
    for (int i = 1; i <= in && i < MAX_IN_MESSAGES; ++i)
      PrintAt(st, 24 - in + i - 1, 1, WindowLine("Fm ", st.InMessages[static_cast<std::size_t>(i)]));
    DrawBox(st, 0, st.tx.windowTop, 638, 23 * h, 13);
    st.tx.messagesShown = true;
    st.hooked = false;
  }
  DrawBox(st, 0, st.tx.windowTop, 638, st.tx.windowTop + static_cast<float>(out) * h, 13);
  Beep(st);
}

}  // namespace zolt
