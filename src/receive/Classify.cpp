#include "receive/Classify.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/Facade.h"
#include "core/Tables.h"
#include "devices/Morse.h"
#include "devices/Weather.h"
#include "map/Plot.h"
#include "core/TextRows.h"
#include "receive/Alerts.h"
#include "receive/AprsClassify.h"
#include "receive/MonitorLines.h"
#include "receive/Nmea.h"
#include "receive/PositionDecode.h"
#include "transmit/Housekeeping.h"
#include "transmit/Bulletins.h"
#include "transmit/Messages.h"
#include "transmit/TncLink.h"

namespace zolt {

namespace {

bool Printable(std::string_view s) {
  for (unsigned char c : s)
    if (c < 32 || c > 126) return false;
  return true;
}

bool EndsWith(std::string_view s, std::string_view t) { return s.size() >= t.size() && s.substr(s.size() - t.size()) == t; }

LatestRow& SenderRow(Station& st) { return st.LatestList[static_cast<std::size_t>(st.latestIndex)]; }

void FramePacketRow(Station& st) {
  if (st.showRawLines) FrameTextRow(st, 23, FrameColour::Info);
}

void CountHeard(Station& st) {
  if (st.latestIndex <= 0 || st.hourSlot < 0 || st.hourSlot >= HOUR_COLUMNS) return;
  int16_t& cell = st.LatestList[static_cast<std::size_t>(st.latestIndex)].heard[static_cast<std::size_t>(st.hourSlot)];
  if (cell < std::numeric_limits<int16_t>::max()) ++cell;
  if (st.hourSlot == 0) st.firstColumnCounted = true;
}

// Queries answered by the transmit scheduler; true when the packet was one.
bool HandleQuery(Station& st) {
  const std::string& t = st.rx.infoText;
  // "?APRS?" is today's name of the same general query (a footprint may
  // follow it; every station answers regardless, as for "?ZOLT?").
  if (UpperCase(Left(t, 6)) == "?ZOLT?" || UpperCase(Left(t, 6)) == "?APRS?") {
    AnswerQuery(st, 1);
    return true;
  }
  if (UpperCase(Left(t, 4)) == "?WX?") {
    AnswerWeatherQuery(st);
    return true;
  }
  return Left(t, 6) == "Ping! ";
}

}  // namespace

void BeaconStep(Station& st) {
  ReceiveState& rx = st.rx;
  LatestRow& row = SenderRow(st);
  // Compared as it would be stored: cut at the row's end, trailing blanks
  // gone (views: this runs for every line heard).
  std::string_view stored = TrimRightView(row.str());
  std::string_view text = TrimRightView(std::string_view(rx.infoText).substr(0, LATEST_WIDTH - 17));
  rx.sameText = EndsWith(stored, text);
  bool identification = rx.destPrefix == "ID";
  if (!identification || EndsWith(stored, "NEW") || rx.sameText) {
    rx.rxStatus = "BCN:";
    // The row keeps the sender's call even after an object renamed the key.
    row = std::string_view(RowText<LATEST_WIDTH>() << rx.stationId << ' ' << st.dtgField << rx.infoText);
    if (!rx.sameText && st.beaconsOnly) {
      AdvanceAllList(st);
      st.AllList[static_cast<std::size_t>(st.allIndex)] = row.str();
      CwReadout(st);
      rx.rxStatus = "New:";
      if (!st.beepsOff) Tone(st, 1200, 3);
    }
  }
  if (!identification || !rx.sameText) ShowBeacon(st);
}

void ClassifyPacket(Station& st) {
  ReceiveState& rx = st.rx;
  // Built in the texts' own storage: they are set for every line.
  rx.stationId.assign(MidView(rx.fromCall, 1, 9));
  rx.stationId.resize(9, ' ');
  rx.stationKey.assign(rx.stationId).push_back(' ');
  if (FindLatest(st, rx.stationKey) < 0) AddLatest(st, rx.stationKey);
  st.LatestList[static_cast<std::size_t>(st.latestIndex)].digi = MidView(rx.monitorLine, 1, std::max(rx.headerEnd, 0));
  CountHeard(st);
  AlertOnHeard(st);
  if (!rx.modern) {
    ClassifyOwnFormats(st);
    return;
  }
  // The station's own position formats read the same whether today's are
  // read or not; those share their first character with today's ("@", "!").
  std::string_view text = PacketTextView(st);
  if (TimedPositText(text) || PlainPositText(text)) {
    ClassifyOwnFormats(st);
    return;
  }
  // Today's formats are known by their first character, before the older
  // rules can take a character in the tenth place for a message or object.
  switch (ClassifyAprsPacket(st)) {
    case AprsOutcome::Taken:
      return;
    case AprsOutcome::NotAprs:
      ClassifyOwnFormats(st);
      return;
    case AprsOutcome::Refused: {
      // What today's decoders cannot read is read as the station always
      // read it (mostly as a beacon text); the tag tells why, unless a
      // position was found after all.
      std::string tag = rx.rxStatus;
      ClassifyOwnFormats(st);
      if (rx.rxStatus != "Pos:") rx.rxStatus = tag;
      return;
    }
  }
}

void ClassifyOwnFormats(Station& st) {
  ReceiveState& rx = st.rx;
  std::string_view tenth = MidView(PacketTextView(st), 10, 1);
  if (tenth == ":") {
    rx.rxStatus = "Msg:";
    MessageStep(st);
    return;
  }
  if (tenth == "*") RewriteObjectReport(st);

  rx.infoType = MidView(PacketTextView(st), 1, 1);
  if (rx.infoType != "$") RecogniseBareFix(st);
  if (rx.infoType == "$") {
    DecodeNmeaPacket(st);
    // A LORAN receiver's fix keeps the tag that tells it from a GPS one.
    if (rx.rxStatus != "LOR:") rx.rxStatus = Mid(rx.monitorLine, rx.headerEnd + 4, 3) + ":";
    FramePacketRow(st);
    return;
  }

  rx.rxStatus = "ZOL:";
  rx.infoText = PacketTextView(st);
  rx.sameText = false;
  rx.decodedPosit.Clear();
  if (rx.infoType == "@" || rx.infoType == "*" || rx.infoType == "z") {
    DecodeTimedPosit(st);
    if (!rx.decodedPosit.Blank()) PositionStep(st);
  }
  int p = Find(7, rx.monitorLine, "!");
  if (p > 0 && Mid(rx.monitorLine, p + 9, 1) == "/" && Mid(rx.monitorLine, p + 5, 1) == ".") {
    DecodePlainPosit(st, p);
    if (!rx.decodedPosit.Blank()) PositionStep(st);
  }
  if (rx.infoType == "[") {
    DecodeGridSquare(st);
    if (!rx.decodedPosit.Blank()) PositionStep(st);
  }
  if (!rx.decodedPosit.Blank()) {
    FramePacketRow(st);
    return;
  }
  if (HandleQuery(st)) return;
  BeaconStep(st);
}

void PositionStep(Station& st) {
  ReceiveState& rx = st.rx;
  rx.positComment = rx.commentPrefix + Mid(rx.monitorLine, rx.headerEnd + rx.commentStart);
  StoreReceivedPosit(st, std::max(0, rx.lineLength - rx.headerEnd - rx.commentStart + 1));
}

void StoreReceivedPosit(Station& st, int commentLength) {
  ReceiveState& rx = st.rx;
  rx.rxStatus = "Pos:";
  if (FindPosit(st, rx.stationKey) < 0) AddPosit(st, rx.stationKey);
  // Storing may redraw the map around a tracked station, and showing that
  // station looks up its own LATEST row; the sender's row is the one this
  // packet's text goes to.
  const int sender = st.latestIndex;
  const int senderPosit = st.positIndex;
  StorePosit(st);
  st.latestIndex = sender;
  AlertOnPosition(st, senderPosit);
  // The weather read-out follows the station it shows.
  if (st.positIndex == st.ui.weatherRow) RefreshWeatherDisplay(st, st.positIndex);
  LatestRow& row = SenderRow(st);
  std::string_view stored = TrimRightView(row.str());  // read before the row is written to
  if (EndsWith(stored, "NEW")) {
    // The comment becomes the station's first text.
    rx.infoText = rx.positComment;
    rx.decodedPosit.Clear();
  }
  // The time of receipt is renewed when the stored text is this report's
  // comment, and by any report that carries no comment at all.
  if (EndsWith(stored, RightView(rx.positComment, commentLength))) row.PutAt(11, 6, st.Dtg);
}

bool TakeInMessage(Station& st, const std::string& entry, const std::string& number) {
  ReceiveState& rx = st.rx;
  const std::string& line = rx.monitorLine;
  int dupRow = 0;
  for (int i = 1; i <= st.inCount && i < MAX_IN_MESSAGES; ++i)
    if (st.InMessages[static_cast<std::size_t>(i)].line == entry) dupRow = i;
  if (dupRow == 0) {
    ++st.inCount;
    if (st.inCount > 22 - st.outCount || st.inCount >= MAX_IN_MESSAGES) {
      --st.inCount;
      return false;
    }
    {
      auto r = static_cast<std::size_t>(st.inCount);
      st.InMessages[r] = InMessage{entry};
      if (st.events.listening) {
        StationEvent e;
        e.kind = EventKind::MessageIn;
        e.call = TrimRight(Left(entry, 9));
        e.text = Mid(entry, 11);
        e.raw = line;
        NoteEvent(st, std::move(e));
      }
      // Redraw the incoming lines too, so the new one shows even while the
      // window is already up.
      st.tx.messagesShown = false;
      ShowMessages(st);
      AdvanceAllList(st);
      // Logged without its "{" and message number.
      std::string body = Mid(entry, 10);
      std::string suffix = "{" + number;
      if (!number.empty() && EndsWith(body, suffix)) body = Left(body, Length(body) - Length(suffix));
      st.AllList[static_cast<std::size_t>(st.allIndex)] = Left(entry, 9) + " " + body;
      CwReadout(st);
      Tone(st, 1000, 3);
    }
  } else {
    float& copies = st.InMessages[static_cast<std::size_t>(dupRow)].copies;
    ++copies;
    rx.rxStatus = "DUPE[" + Mid(NumberText(copies), 2) + "] " + Left(line, 70);
    if (copies > 4) {
      Tone(st, 500, 2);
      PrintAt(st, 24, 1, "Your ACKS to " + rx.stationId + "may not be routed correctly.  Check your outgoing VIA path");
      FrameTextRow(st, 24, FrameColour::Warning);
      Tone(st, 500, 2);
    }
  }
  return true;
}

void MessageStep(Station& st) {
  ReceiveState& rx = st.rx;
  std::string t = PacketText(st);
  int blank = Find(3, t, " ");
  std::string addressee = UpperCase(blank > 0 && blank < 10 ? Left(t, blank - 1) : Left(t, 9));
  if (Mid(t, 10, 1) == ":" && IsOwnGroup(st, TrimRight(Left(t, 9)))) {
    TakeInMessage(st, rx.stationId + ":" + Left(TrimRight(Left(t, 9)) + "> " + Mid(t, 11), IN_MESSAGE_TEXT - 1), "");
    return;
  }
  if (addressee != st.myCall) {
    // Bulletins in the older form ("BLN1     :text") reach the board too
    // when today's formats are read.
    if (rx.modern && Mid(t, 10, 1) == ":" && IsBulletinAddressee(TrimRight(Left(t, 9))))
      TakeBulletin(st, TrimRight(rx.stationId), TrimRight(Left(t, 9)), Mid(t, 11));
    HandleOtherTraffic(st, rx.monitorLine, rx.headerEnd);
    return;
  }
  std::string word = UpperCase(Mid(t, 11, 3));
  if (word == "ACK" || word == "REJ") {
    HandleAck(st, rx.stationId, Mid(t, 14, 1), word);
    return;
  }
  // A query sent as a message is answered in 10 s; the message is stored as well.
  if (word == "?ZO") AnswerQuery(st, 0);
  std::string entry = rx.stationId + Left(Mid(t, 10), IN_MESSAGE_TEXT);
  const std::string& line = rx.monitorLine;
  std::string number = Mid(line, Length(line) - 1, 1) == "{" ? Right(line, 1) : "";
  // The reply goes to the TNC in converse mode: a control character there
  // (character 3 above all) would turn the text into TNC commands.
  if (!Printable(number) || number == " ") number.clear();
  std::string reply = ":ack" + number;
  if (!TakeInMessage(st, entry, number)) reply = ":rej" + number;
  if (st.transmitEnabled && Printable(rx.stationId)) TransmitLine(st, rx.stationId + reply);
}

void ShowBeacon(Station& st) {
  if (st.CurrentScreen == ScreenId::Latest) {
    // The LATEST screen shows the station's new text on its own line; a
    // station off the page is shown on row 24 instead.
    int row = st.latestIndex - st.ui.latestFirst + 6;
    if (row < 1 || row > 23) row = 24;
    bool underMessages = st.tx.messagesShown && row >= 24 - st.inCount - st.outCount && row <= 23;
    if (!underMessages) PrintAt(st, row, 1, Left(SenderRow(st).str(), TEXT_COLS));
    return;
  }
  if (!st.rx.sameText) {
    ShowHeardRow(st, RowText<79>() << "Bcn:" << std::string_view(SenderRow(st).str()).substr(0, 75));
  }
}

}  // namespace zolt
