#include "receive/AprsClassify.h"

#include "core/Facade.h"
#include "transmit/TncLink.h"
#include "core/Settings.h"
#include "core/Tables.h"
#include "receive/AprsDecode.h"
#include "receive/Classify.h"
#include "core/TextRows.h"
#include "receive/MonitorLines.h"
#include "receive/PositionDecode.h"
#include "receive/Alerts.h"
#include "transmit/Bulletins.h"
#include "transmit/Messages.h"

namespace zolt {

namespace {

constexpr int TNC = 1;

bool Printable(std::string_view s) {
  for (unsigned char c : s)
    if (c < 32 || c > 126) return false;
  return true;
}

// A position, object or item in the row layout: type, the report's time
// ("******" when it carries none), "/", latitude, table, longitude, symbol,
// course and speed, comment.
void StoreAprsPosition(Station& st, const AprsReport& r) {
  ReceiveState& rx = st.rx;
  bool timed = !r.time.empty();
  if (r.kind == AprsKind::Object) rx.stationKey = r.name + " ";
  rx.decodedPosit = std::string_view(RowText<POSIT_WIDTH>() << rx.stationKey << st.dtgField << r.type
                                     << (timed ? std::string_view(r.time) : "******") << '/' << r.latText << r.table
                                     << r.lonText << r.symbol << r.courseSpeed << r.comment);
  if (r.kind == AprsKind::Object) {
    // The owning station in columns 76-80, as an older object report has it.
    rx.decodedPosit.PutAt(76, 5, "<" + FitWidth(Right(rx.fromCall, 3), 3) + ">");
  }
  rx.commentPrefix = timed ? std::string(1, r.type) + r.time + "/" : "";
  rx.positComment = rx.commentPrefix + r.comment;
  rx.decodedAmbiguity = r.ambiguity;
  StoreReceivedPosit(st, Length(r.comment));
  rx.decodedAmbiguity = 0;  // no other position is stored with it
  if (rx.decodedPosit.Blank()) {
    // A station's first report: its comment becomes its first text.
    BeaconStep(st);
  } else if (st.showRawLines) {
    FrameTextRow(st, 23, FrameColour::Info);
  }
}

void StoreText(Station& st, const std::string& info) {
  st.rx.infoText = info;
  st.rx.sameText = false;
  BeaconStep(st);
}

void Acknowledge(Station& st, const std::string& word, const std::string& id) {
  const ReceiveState& rx = st.rx;
  // Only a printable reply reaches the TNC in converse mode.
  if (!st.transmitEnabled || id.empty() || !Printable(rx.stationId)) return;
  TransmitLine(st, ":" + rx.stationId + ":" + word + id);
}

void AprsMessage(Station& st, const AprsReport& r, const std::string& info) {
  ReceiveState& rx = st.rx;
  rx.rxStatus = "Msg:";
  if (IsOwnGroup(st, r.addressee)) {
    // Kept as a message to the own call is, marked with the group; its
    // members never answer it.
    TakeInMessage(st, rx.stationId + ":" + Left(r.addressee + "> " + r.text, IN_MESSAGE_TEXT - 1), "");
    return;
  }
  if (r.addressee != UpperCase(st.myCall)) {
    if (IsBulletinAddressee(r.addressee) && TakeBulletin(st, TrimRight(rx.stationId), r.addressee, r.text))
      AlertOnBulletin(st, st.bulletins.board.front());
    // The mail log reads the addressee from the text's first 9 characters.
    HandleOtherTraffic(st, rx.monitorLine, rx.headerEnd + 1);
    return;
  }
  if (!r.replyAck.empty()) HandleAck(st, rx.stationId, r.replyAck, "ACK");
  if (!r.ackWord.empty()) {
    if (r.replyAckForm) NoteReplyAckPeer(st, rx.stationId, "");
    HandleAck(st, rx.stationId, r.messageId, r.ackWord);
    return;
  }
  // Stored as an older message is: the sender, then the text from the ":".
  std::string entry = rx.stationId + Left(Mid(info, 11), IN_MESSAGE_TEXT);
  bool taken = TakeInMessage(st, entry, r.messageId);
  // The next own line to a station using the reply-ack form acknowledges
  // what was taken once more.
  if (taken && r.replyAckForm) NoteReplyAckPeer(st, rx.stationId, r.messageId);
  Acknowledge(st, taken ? "ack" : "rej", r.messageId);
}

void ThirdParty(Station& st, const AprsReport& r) {
  ReceiveState& rx = st.rx;
  if (rx.innerDepth > 0) {
    rx.rxStatus = "3rd?";
    return;
  }
  // The carried packet is classified as heard from its own source.
  rx.monitorLine = r.inner;
  rx.lineLength = Length(rx.monitorLine);
  ++rx.innerDepth;
  ParseHeader(st);
  if (rx.accepted) ClassifyPacket(st);
  --rx.innerDepth;
}

}  // namespace

namespace {

bool SettingOn(const Station& st, std::string_view name, std::string_view fallback) {
  std::string v = UpperCase(Setting(st, name, fallback));
  return !(v == "OFF" || v == "0" || v == "NO" || v == "FALSE");
}

}  // namespace

void ApplyFormatSettings(Station& st) {
  st.rx.modern = SettingOn(st, "modern", "on");
  // What the station sends follows what it reads unless modern-tx says
  // otherwise: a station reading today's network is understood by it too.
  st.tx.modernTx = SettingOn(st, "modern-tx", st.rx.modern ? "on" : "off");
}

AprsOutcome ClassifyAprsPacket(Station& st) {
  ReceiveState& rx = st.rx;
  std::string info = PacketText(st);
  AprsReport r = DecodeAprs(info, DestinationCall(st), MidView(st.Dtg, 1, 2));
  if (r.kind == AprsKind::NotAprs) return AprsOutcome::NotAprs;
  if (r.kind == AprsKind::Refused) {
    rx.rxStatus = r.tag;
    return AprsOutcome::Refused;
  }
  rx.decodedPosit.Clear();
  rx.infoType = Left(info, 1);
  if (r.commentAt > 0) rx.commentStart = r.commentAt;
  switch (r.kind) {
    case AprsKind::NotAprs:
    case AprsKind::Refused:
      break;
    case AprsKind::Position:
    case AprsKind::Object:
      StoreAprsPosition(st, r);
      // Placed in spite of a part that could not be read: the tag names it.
      if (!r.tag.empty()) rx.rxStatus = r.tag;
      break;
    case AprsKind::Status:
    case AprsKind::Weather:
      StoreText(st, info);
      break;
    case AprsKind::Message:
      AprsMessage(st, r, info);
      break;
    case AprsKind::ThirdParty:
      ThirdParty(st, r);
      break;
    case AprsKind::Telemetry:
      rx.rxStatus = "Tlm:";
      break;
    case AprsKind::Capabilities:
      rx.rxStatus = "Cap:";
      break;
  }
  return AprsOutcome::Taken;
}

}  // namespace zolt
