/*
 * Takes lines heard on the radio and lines read from the internet feed through the same reception,
 * then offers each parsed frame to the gating rules. The two paths mirror each other: each looks
 * for the frame's key among the lines the other path took, and runs reception and notes its own
 * key only when it is not there. Gating follows either way, so a copy that reception skips can
 * still be passed on. The key lists, counters and the unfinished feed line live in st.feed between
 * calls.
 */
#include "receive/Gateway.h"

#include <vector>

#include "core/Facade.h"
#include "core/TextRows.h"
#include "gateway/Digipeater.h"
#include "gateway/Igate.h"
#include "links/LinkControl.h"
#include "receive/MonitorLines.h"
#include "transmit/FeedLink.h"
#include "transmit/PacketTexts.h"

namespace zolt {

namespace {

std::string Trim(std::string_view s) {
  std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

void NoteWhere(Station& st, const std::string& call, HeardVia via) {
  if (call.empty()) return;
  auto& where = st.feed.heardWhere;
  // Bounded: past the limit the calls start afresh (the tables hold far fewer).
  if (where.size() >= MAX_HEARD_WHERE && where.find(call) == where.end()) where.clear();
  where[call] = via;
}

// The station and, for an object or item, the row reception stored it in.
void NoteWhereHeard(Station& st, const TncFrame& f, HeardVia via) {
  if (!st.feed.open) return;
  NoteWhere(st, f.source, via);
  int row = st.events.storedRow;
  if (row > 0 && row <= st.positCount) NoteWhere(st, Trim(st.PositList[static_cast<std::size_t>(row)].Cols(1, 9)), via);
}

// The flags a feed line is received under, put back however reception ends.
struct FromFeed {
  Station& st;
  bool aea;
  // Saves the TNC setting before changing it; the destructor restores it even when reception
  // returns early or throws.
  explicit FromFeed(Station& s) : st(s), aea(s.aeaTnc) {
    // The feed's lines are in the TAPR form whatever the TNC prints.
    st.aeaTnc = false;
    st.feed.fromFeed = true;
  }
  ~FromFeed() {
    st.aeaTnc = aea;
    st.feed.fromFeed = false;
  }
  // A copy would run the destructor a second time and could restore the flags while a feed line is
  // still being received.
  FromFeed(const FromFeed&) = delete;
  FromFeed& operator=(const FromFeed&) = delete;
};

void GateRadioPacket(Station& st, const TncFrame& f, double now) {
  FeedState& feed = st.feed;
  NoteHeardRadio(feed.gw, f, now);
  if (feed.open && feed.igate != IgateMode::Off) {
    GateResult r = GateToFeed(feed.gw, f, GatewayLogin(st), now);
    SerialPort* port = FeedPort(st);
    LinkControl* link = port ? port->Control() : nullptr;
    // The gating step has already counted the line when its verdict is Gate, so a missing port, a
    // missing link or a failed send takes that count back.
    if (r.verdict == GateVerdict::Gate && !(link && link->SendToServer(r.line))) --feed.gw.counts.toFeed;
  }
  if (feed.digi != DigiMode::Off) {
    DigiResult d = Digipeat(feed.gw, feed.digi, f, TrimRight(st.myCall), FeedVerified(st), now);
    if (d.verdict == DigiVerdict::Repeat && !TransmitFrameOnRadio(st, FrameText(d.frame))) --feed.gw.counts.digipeated;
  }
}

// A line that does not parse as a frame still goes through reception, but is neither remembered
// nor gated. Only the radio's keys are consulted, so a line the feed itself repeats is received
// again.
void FeedLine(Station& st, const std::string& line) {
  FeedState& feed = st.feed;
  ++feed.linesRead;
  auto f = ParseFrameText(line);
  double now = GatewayNow(st);
  bool radioHadIt = false;
  if (f) {
    NoteHeardFeed(feed.gw, *f, now);
    std::string key = DupeKey(*f);
    radioHadIt = feed.radioLines.Seen(key, now);
    if (!radioHadIt) feed.feedLines.Take(key, now);
  }
  if (!radioHadIt) {
    // Lives only to the end of this block, so the radio's own settings are back before anything is
    // gated below.
    FromFeed flags(st);
    st.rx.rxStatus = "Hrd:";
    st.rx.monitorLine = line;
    ProcessMonitorLine(st);
  }
  if (!f) return;
  NoteWhereHeard(st, *f, radioHadIt ? HeardVia::Both : HeardVia::Feed);
  if (feed.igate != IgateMode::Full) return;
  // The own packets' destination follows the formats sent (modern-tx).
  feed.toRadio.destination = DestinationCallOfOwnPackets(st);
  GateResult r = GateToRadio(feed.gw, *f, GatewayLogin(st), feed.toRadio, now);
  if (r.verdict == GateVerdict::Gate && !TransmitFrameOnRadio(st, r.line)) {
    // A line that passed the rules but could not be transmitted moves from the sent count to the
    // held back count.
    --feed.gw.counts.toRadio;
    ++feed.gw.counts.refused;
  }
}

}  // namespace

std::optional<TncFrame> MonitorFrame(std::string_view line, bool aea) {
  if (line.substr(0, 4) == "cmd:" || line.substr(0, 4) == "pms:") line.remove_prefix(4);
  if (!aea) return ParseFrameText(line);
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::vector<std::string_view> calls;
  for (std::string_view header = line.substr(0, colon);;) {
    std::size_t gt = header.find('>');
    calls.push_back(header.substr(0, gt));
    // Without another ">" the substr above took the whole rest of the header, which is the
    // destination.
    if (gt == std::string_view::npos) break;
    header.remove_prefix(gt + 1);
  }
  if (calls.size() < 2) return std::nullopt;
  std::string text = std::string(calls.front()) + ">" + std::string(calls.back());
  // The calls between first and last are the path: "A>B*>C:hi" gives the calls A, B* and C and
  // becomes "A>C,B*:hi".
  for (std::size_t i = 1; i + 1 < calls.size(); ++i) text += "," + std::string(calls[i]);
  text += line.substr(colon);
  return ParseFrameText(text);
}

bool GatewayActive(const Station& st) { return st.feed.open || st.feed.digi != DigiMode::Off; }

void ProcessRadioLine(Station& st) {
  if (!GatewayActive(st)) {
    ProcessMonitorLine(st);
    return;
  }
  // Parsed before reception runs, because reception may cut or rewrite rx.monitorLine; the gateway
  // needs the frame as heard.
  auto f = MonitorFrame(st.rx.monitorLine, st.aeaTnc);
  if (!f) {
    ProcessMonitorLine(st);
    return;
  }
  double now = GatewayNow(st);
  std::string key = DupeKey(*f);
  bool feedHadIt = st.feed.open && st.feed.feedLines.Seen(key, now);
  if (!feedHadIt) {
    st.feed.radioLines.Take(key, now);
    ProcessMonitorLine(st);
  }
  // The station's own packets, heard back through a digipeater for instance, are not noted as
  // heard. The padding of myCall must go or the comparison would fail.
  if (f->source != TrimRight(st.myCall)) NoteWhereHeard(st, *f, feedHadIt ? HeardVia::Both : HeardVia::Radio);
  GateRadioPacket(st, *f, now);
}

bool HandleFeedLines(Station& st) {
  if (!FeedPort(st)) return false;
  int n = BytesWaiting(st, FEED_CHANNEL);
  if (n <= 0) return false;
  std::string& partial = st.feed.partial;
  partial += ReadBytes(st, FEED_CHANNEL, n);
  BeginStatusLineBurst(st);
  std::size_t from = 0;
  // Cuts at carriage returns and keeps the remainder for the next call: "A\r\nB\rC" yields "A" and
  // "B" and leaves "C". The line feed after a carriage return starts the next piece and is
  // stripped there; a piece of line feeds alone is dropped.
  for (std::size_t cr; (cr = partial.find('\r', from)) != std::string::npos; from = cr + 1) {
    std::string line = partial.substr(from, cr - from);
    std::size_t lead = line.find_first_not_of("\n");
    if (lead != std::string::npos) FeedLine(st, line.substr(lead));
  }
  partial.erase(0, from);
  // The feed's port cuts its lines short of this: a longer run is no line.
  if (partial.size() > MAX_FEED_PARTIAL) partial.clear();
  EndStatusLineBurst(st);
  // True once bytes were read, even if they did not complete a line.
  return true;
}

HeardVia HeardWhere(const Station& st, std::string_view call) {
  // The call may come padded from a table column, while the map's keys carry no padding.
  auto it = st.feed.heardWhere.find(Trim(call));
  return it == st.feed.heardWhere.end() ? HeardVia::None : it->second;
}

std::string GatewayCountsText(const Station& st) {
  const GatewayCounts& c = st.feed.gw.counts;
  return "Gated " + std::to_string(c.toFeed) + " to feed, " + std::to_string(c.toRadio) + " to radio (" +
         std::to_string(c.refused) + " held back), " + std::to_string(c.digipeated) + " digipeated";
}

}  // namespace zolt
