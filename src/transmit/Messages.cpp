/*
 * Keeps outgoing and incoming messages in two tables counted from 1, logs traffic between others
 * in a ring, and draws the window from them. Composing appends an outgoing line and runs a send
 * pass; later passes repeat the line at growing intervals until HandleAck stores an answer, which
 * lets the next line to that station go. Answered lines stay in the table until they are erased or
 * a new message needs the place. The window's screen rows follow from inCount and outCount, so a
 * change to either needs a redraw.
 */
#include "transmit/Messages.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Facade.h"
#include "core/Tables.h"
#include "core/TextRows.h"
#include "transmit/Housekeeping.h"
#include "transmit/PacketTexts.h"
#include "transmit/TncLink.h"

namespace zolt {

namespace {

constexpr const char* MAIL_BANNER =
    "          READING THE MAIL ...    (ZOLT processing continues)                   ";

bool IdCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The "{12" or "{MM}AA" that ends a message in today's form, empty when the
// line ends otherwise.
std::string TodaysNumberSuffix(std::string_view line) {
  // The last brace counts, so an earlier one stays part of the text. "Hello{12}AB" splits into id
  // "12" and ack "AB" and yields "{12}AB". The ack may be empty, the id may not, and neither may
  // exceed five characters.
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

void ShowMailBanner(Station& st) {
  PrintAt(st, 24, 1, MAIL_BANNER);
  FrameRows(st, 24, 24, 13, 631);
}

// Messages use rows 1 to MAIL_RING. The index is not checked here, so callers bring mailIndex into
// range first.
MailRow& Mail(Station& st, int i) { return st.tx.MailLog[static_cast<std::size_t>(i)]; }

OutMessage& OutLine(Station& st, int i) { return st.OutMessages[static_cast<std::size_t>(i)]; }

// Removes outgoing line p; the later lines move up with their timers and
// the text row freed at the top of the window is blanked.
void DeleteOutLine(Station& st, int p) {
  // The shift and the clearing need the old outCount, the blanking the new one. With 3 incoming
  // and 2 outgoing lines the window began at row 19; after the deletion 23 - 3 - 1 is again 19,
  // the row to blank.
  DropRow(st.OutMessages, p, std::min(st.outCount, MAX_OUT_MESSAGES - 1) - 1);
  OutLine(st, st.outCount).ClearLine();
  --st.outCount;
  PrintAt(st, 23 - st.inCount - st.outCount, 1, Spaces(80));
}

// Lines count from 1, so 0 can mean that none is answered.
int FirstAnswered(Station& st) {
  for (int i = 1; i <= st.outCount && i < MAX_OUT_MESSAGES; ++i)
    if (OutLine(st, i).Answered()) return i;
  return 0;
}

// The outgoing part of the window framed in the colour of a prompt while
// a new message is typed.
void FrameOutgoing(Station& st) {
  FrameOutgoingMessages(st, FrameColour::Prompt);
  Beep(st);
}

void RefuseFullBuffer(Station& st) {
  PrintAt(st, 24, 1, "*** Outgoing MSG buffer full!   ");
  FrameRows(st, 24, 24, FrameColour::Warning, 256);
}

constexpr int MESSAGE_TEXT = 67;

// With today's formats read, the longest wait between the copies of an own
// message and the number of copies after which it is given up (0: never)
// are settings; the defaults are the station's own.
float MessageCeiling(const Station& st) {
  if (!st.rx.modern) return MESSAGE_CEILING;
  return static_cast<float>(NumberSetting(st, "message.ceiling", MESSAGE_CEILING, 30, 3600));
}

bool GivenUp(const Station& st, const OutMessage& m) {
  if (!st.rx.modern) return false;
  int most = static_cast<int>(NumberSetting(st, "message.retries", 0, 0, 1000));
  // The copy just sent is already in sends: with a limit of 3 the line is given up right after its
  // third copy, and an acknowledgement that comes later no longer matches it.
  return most > 0 && m.sends >= most;
}

}  // namespace

std::string WindowLine(std::string_view prefix, std::string_view line) {
  std::string text(line);
  int n = Length(text);
  // The one-digit form is tested first: "Hello{5" has seven characters, the sixth is the brace,
  // and five are kept.
  if (Mid(text, n - 1, 1) == "{") text = Left(text, n - 2);
  else text = Left(text, Length(text) - Length(TodaysNumberSuffix(text)));
  return FitWidth(std::string(prefix) + text, 77);
}

void HandleAck(Station& st, std::string_view stationId, std::string_view number, std::string_view word) {
  std::string id = FitWidth(stationId, 9);
  int found = 0;
  for (int i = 1; i <= st.outCount && i < MAX_OUT_MESSAGES; ++i) {
    const OutMessage& m = OutLine(st, i);
    // Own numbers have one digit, so the line's last character is the whole number and a longer
    // number never matches. Lines already answered are passed over and keep the answer they got.
    if (m.Addressee() == id && !number.empty() && Right(m.line, 1) == number && !m.Answered()) {
      found = i;
      break;
    }
  }
  if (found == 0) return;
  OutLine(st, found).answer = word;
  ShowMessages(st);
  if (!st.beepsOff) Tone(st, 500, 2);
  // The next message queued for the same station goes out at once.
  for (int j = found + 1; j <= st.outCount && j < MAX_OUT_MESSAGES; ++j) {
    OutMessage& next = OutLine(st, j);
    if (next.Addressee() != id) continue;
    // One second in the past satisfies the strict comparison in SendMessages, and 8 restarts the
    // growing wait. The answer must already be stored above, since an unanswered earlier line
    // would hold this one back.
    next.nextTx = SecondsSinceMidnight(st) - 1;
    next.txPeriod = 8;
    SendMessages(st);
    break;
  }
}

void NoteReplyAckPeer(Station& st, std::string_view stationId, std::string_view takenId) {
  std::vector<ReplyAckPeer>& peers = st.tx.replyAckPeers;
  std::string call = FitWidth(stationId, 9);
  ReplyAckPeer peer{call, {}};
  // The list runs from the peer heard longest ago to the latest. A known peer is taken out before
  // the size test, so it moves to the end without pushing another one out.
  auto known = std::find_if(peers.begin(), peers.end(), [&](const ReplyAckPeer& p) { return p.call == call; });
  if (known != peers.end()) {
    peer = std::move(*known);
    peers.erase(known);
  }
  if (!takenId.empty()) peer.lastId = std::string(takenId);
  if (peers.size() >= MAX_REPLY_ACK_PEERS) peers.erase(peers.begin());
  peers.push_back(std::move(peer));
}

void HandleOtherTraffic(Station& st, std::string_view line, int headerEnd) {
  std::string t = Mid(line, headerEnd + 1);
  if (UpperCase(Mid(t, 10, 4)) == ":ACK") return;
  // The sender is left out of the comparison: the same text heard from another station is not
  // logged again while it is still in the ring.
  std::string text = FitWidth(Mid(t, 10, 71), 71);
  for (int i = 1; i <= MAIL_RING; ++i)
    if (MidView(Mail(st, i).str(), 10, 71) == text) return;
  ++st.tx.mailIndex;
  if (st.tx.mailIndex > MAIL_RING || st.tx.mailIndex < 1) st.tx.mailIndex = 1;
  std::string to = Left(t, 9);
  int blank = Find(3, to, " ");
  if (blank > 0) to = Left(to, blank - 1);
  MailRow& row = Mail(st, st.tx.mailIndex);
  // Nine columns of stations and 71 of text fill the row and keep the text at column 10, where the
  // duplicate test looks. From "N0CALL" to "BLN1" the row starts with "CALL>BLN1".
  row = FitWidth(Right(st.rx.fromCall, 4) + ">" + Right(to, 4), 9) + text;
  if (st.CurrentScreen == ScreenId::Mail) {
    PrintAt(st, 24, 1, row.str());
    ShowMailBanner(st);
  }
  if (st.showRawLines) FrameTextRow(st, 23, FrameColour::Messages);
}

void AddMailTimeTick(Station& st) {
  int& m = st.tx.mailIndex;
  if (m < 0 || m > MAIL_RING) m = 0;
  if (m > 0) {
    int previous = m == 1 ? MAIL_RING : m - 1;
    // Column 5 of a tick line is the star in "TIME*TICK". With ticks in both newest rows the index
    // stays and the newest is overwritten, so a quiet stretch keeps its first tick and its latest.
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
  st.CurrentScreen = ScreenId::Mail;
  int m = st.tx.mailIndex;
  if (m < 0 || m > MAIL_RING) m = 0;
  int row = 1;
  // The row after the newest is the oldest: with mailIndex 5, rows 6 to MAIL_RING come first, then
  // 1 to 5.
  for (int i = m + 1; i <= MAIL_RING; ++i) PrintAt(st, row++, 1, Mail(st, i).Trimmed());
  for (int i = 1; i <= m; ++i) PrintAt(st, row++, 1, Mail(st, i).Trimmed());
  ShowMailBanner(st);
}

void ShowMessages(Station& st) {
  if (st.CurrentScreen == ScreenId::Mail) {
    ClearScreen(st);
    st.CurrentScreen = ScreenId::MailWindow;
  }
  float h = RowHeight(st);
  int in = st.inCount, out = st.outCount;
  // Rows are counted back from the panel: with 3 incoming and 2 outgoing lines, the outgoing ones
  // take rows 19 and 20 and the incoming ones 21 to 23.
  for (int i = 1; i <= out && i < MAX_OUT_MESSAGES; ++i)
    PrintAt(st, 24 - in - out + i - 1, 1, WindowLine("To ", OutLine(st, i).Shown()));
  st.tx.windowTop = static_cast<float>(23 - in - out) * h;
  // Incoming lines are not redrawn while the window counts as shown, unless raw lines are on. Code
  // that draws over them must clear messagesShown first.
  if (!st.tx.messagesShown || st.showRawLines) {
    for (int i = 1; i <= in && i < MAX_IN_MESSAGES; ++i)
      PrintAt(st, 24 - in + i - 1, 1, WindowLine("Fm ", st.InMessages[static_cast<std::size_t>(i)].line));
    FrameMessageWindow(st, FrameColour::Messages);
    st.tx.messagesShown = true;
    st.hooked = false;
  }
  FrameOutgoingMessages(st, FrameColour::Messages);
  Beep(st);
}

}  // namespace zolt

namespace zolt {

bool IsOwnGroup(const Station& st, std::string_view addressee) {
  if (!st.rx.modern || addressee.empty()) return false;
  // ComposeLine passes the addressee padded to nine columns, so the blanks must go before the
  // exact comparison.
  std::string name = TrimRight(addressee);
  for (const std::string& group : ListSetting(st, "groups"))
    if (group == name) return true;
  return false;
}

void ComposeMessage(Station& st) { ComposeLine(st, false); }

void ComposeNote(Station& st) {
  if (st.rx.modern) ComposeLine(st, true);
}

void ComposeLine(Station& st, bool note) {
  // Room for one more line: at most nine, and the window above the panel
  // holds 22 rows of outgoing and incoming lines together.
  if (st.outCount >= 9) {
    int answered = FirstAnswered(st);
    if (answered == 0) {
      RefuseFullBuffer(st);
      return;
    }
    DeleteOutLine(st, answered);
  }
  if (st.outCount + st.inCount > 21) {
    RefuseFullBuffer(st);
    return;
  }
  // The line is counted before it is filled, so that ShowMessages leaves row 23 - inCount free for
  // the prompts. Leaving without a text must take the count back.
  ++st.outCount;
  PrintAt(st, 25, 1, " ***  ZOLT msgs are NOT efficient for RAG CHEWS on a busy freq!  Pse CNCT  *** ");
  FrameRows(st, 25, 25, FrameColour::Warning);
  ShowMessages(st);

  int row = 23 - st.inCount;
  std::string previous = st.outCount > 1 ? OutLine(st, st.outCount - 1).Addressee() : std::string();
  PrintAt(st, row, 1, "To:" + FitWidth(previous, 9) + Spaces(68));
  FrameOutgoing(st);
  Locate(st, row, 4);
  std::string to = ReadAnswer(st, "", 9);
  if (!to.empty() && to[0] == ' ') to.erase(0, 1);
  std::string addressee = FitWidth(UpperCase(to.empty() ? previous : to), 9);

  PrintAt(st, row, 1, "Entr MsgText:           ");
  // Makes the next ShowMessages draw the incoming lines as well.
  st.tx.messagesShown = false;
  FrameOutgoing(st);
  Locate(st, row, 14);
  std::string text = ReadAnswer(st, "", MESSAGE_TEXT);
  if (text.empty()) {
    OutLine(st, st.outCount).ClearLine();
    --st.outCount;
    ShowMessages(st);
    return;
  }
  int& number = st.tx.messageNumber;
  // Runs from 1 to 9 and back to 1, because HandleAck compares a single character. A note uses up
  // a number too, though its line carries none.
  number = number >= 9 || number < 0 ? 1 : number + 1;
  OutMessage& m = OutLine(st, st.outCount);
  // A group's members do not acknowledge, nor does the addressee of a
  // note: such a line goes without a number.
  m.noAck = note || IsOwnGroup(st, addressee);
  m.sends = 0;
  m.line = addressee + ":" + Left(text, MESSAGE_TEXT);
  if (!m.noAck) m.line += "{" + std::to_string(number);
  m.answer.clear();
  m.nextTx = SecondsSinceMidnight(st) - 1;
  m.txPeriod = 8;
  if (st.events.listening) {
    StationEvent e;
    e.kind = EventKind::MessageOut;
    e.call = TrimRight(addressee);
    e.text = Left(text, MESSAGE_TEXT);
    e.raw = m.line;
    NoteEvent(st, std::move(e));
  }
  SendMessages(st);
  ShowMessages(st);
  AdvanceAllList(st);
  st.AllList[static_cast<std::size_t>(st.allIndex)] = ">" + OutLine(st, st.outCount).line;
}

void SendMessages(Station& st) {
  bool forced = st.lastCommand == "T";
  bool fromWindow = st.lastCommand == "M";
  if (!st.transmitEnabled && !forced && !fromWindow) return;
  TransmitState& tx = st.tx;
  // Starts at the longest wait and is drawn in by pending lines due sooner. When every line is
  // answered messagesPending stays false, and the ToGo box shows no message time.
  tx.messagesNextTx = SecondsSinceMidnight(st) + MESSAGE_CEILING;
  tx.messagesPending = false;
  std::vector<std::string> addressees;
  for (int p = 1; p <= st.outCount && p < MAX_OUT_MESSAGES; ++p) {
    OutMessage& m = OutLine(st, p);
    if (m.Answered()) continue;
    // An earlier line to the same station is still unanswered: this one waits.
    std::string to = m.Addressee();
    if (std::find(addressees.begin(), addressees.end(), to) != addressees.end()) continue;
    float now = SecondsSinceMidnight(st);
    tx.messagesPending = true;
    float wait = m.nextTx - now;
    if (wait > 0 && wait < tx.messagesNextTx - now) tx.messagesNextTx = now + wait;
    if (m.nextTx < now || forced || (fromWindow && tx.messagesShown)) {
      ShowSendingToTnc(st);
      const std::string line = m.line;  // the TNC's echo may not change what is sent
      TransmitLine(st, MessagePacket(st, line));
      ++m.sends;
      // This exit and the next one skip the addressee list, so a following line to the same
      // station can go out in the same pass.
      if (m.noAck) {
        // Nobody answers it: sent once, its line is done.
        m.answer = UNANSWERED_SENT;
        continue;
      }
      if (GivenUp(st, m)) {
        m.answer = UNANSWERED_GIVEN_UP;
        continue;
      }
      // Copies sent by T or M leave the timers alone. A regular copy lengthens the wait by half
      // plus 2 s, from 8 to 14, 23 and 36.5, up to the ceiling.
      if (!forced && !fromWindow) {
        m.txPeriod = std::min(1.5f * m.txPeriod + 2, MessageCeiling(st));
        m.nextTx = SecondsSinceMidnight(st) + m.txPeriod;
        tx.messagesNextTx = m.nextTx;
      }
    }
    addressees.push_back(to);
  }
}

void EraseMessage(Station& st) {
  // With the window down the key only brings it up, so no line goes unseen.
  if (!st.tx.messagesShown) {
    ShowMessages(st);
    return;
  }
  int answered = FirstAnswered(st);
  if (answered > 0) {
    DeleteOutLine(st, answered);
  } else if (st.outCount >= 1 && st.lastCommand != "S") {
    // The oldest message is given up; the next one takes over at once.
    DeleteOutLine(st, 1);
    if (st.outCount >= 1) {
      OutLine(st, 1).nextTx = SecondsSinceMidnight(st);
      OutLine(st, 1).txPeriod = 8;
    }
    SendMessages(st);
  }
  ShowMessages(st);
}

void KillMessage(Station& st) {
  if (st.tx.messagesShown && st.inCount > 0) {
    --st.inCount;
    // The incoming lines left over keep their screen rows, because index and count both fall by
    // one. The outgoing lines move down one row over the removed message, which frees the window's
    // top row for blanking.
    DropRow(st.InMessages, 1, std::min(st.inCount, MAX_IN_MESSAGES - 2));
    st.InMessages[static_cast<std::size_t>(st.inCount + 1)] = InMessage{};
    PrintAt(st, 23 - st.inCount - st.outCount, 1, Spaces(80));
  }
  ShowMessages(st);
}

}  // namespace zolt
