/*
 * Decides whether a packet crosses between the radio and the internet feed, and builds the text
 * that goes out when it does. NoteHeardRadio and NoteHeardFeed must be fed as packets arrive,
 * because GateToRadio judges addressee and sender by the times they store in GatewayState. Both
 * gate functions run their tests in a fixed order and return the first that fails. The steps that
 * change shared state come after the tests that merely look, so a refused packet uses up neither a
 * duplicate entry nor a send.
 */
#include "gateway/Igate.h"

#include <algorithm>
#include <array>

namespace zolt {

namespace {

bool IsAny(std::string_view call, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), call) != words.end();
}

// Hops are compared whole and case counts, so a call that merely contains one of the words does
// not match.
bool AnyHop(const std::vector<FrameHop>& path, std::initializer_list<std::string_view> words) {
  return std::any_of(path.begin(), path.end(), [&](const FrameHop& h) { return IsAny(h.call, words); });
}

// A time of -1 means never heard. Without the first test it would pass as recent while the clock
// is low: at now = 100 the difference is 101 s, well inside 1800.
bool Within(double then, double now, double window) { return then >= 0 && now - then < window; }

std::string Trim(std::string_view s) {
  std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

// The packet as the network carries it from here: the path kept, the
// gateway named after the q construct that tells how it entered.
std::string WithQConstruct(TncFrame f, const GateLogin& login) {
  f.path.push_back({login.canTransmit ? "qAR" : "qAO", false});
  f.path.push_back({login.call, false});
  return FrameText(f);
}

GateResult Verdict(GateVerdict v) { return {v, {}}; }

}  // namespace

// Indexed by the enum's value, so the names must stay in the order of GateVerdict; a verdict added
// in the middle there needs its name at the same place here.
const char* GateVerdictName(GateVerdict v) {
  static constexpr std::array names{"gate", "not verified", "no transmitter", "own", "path word", "query",
                                    "from internet", "malformed", "duplicate", "not message", "for us",
                                    "not heard here", "on internet", "sender on radio", "unverified", "from radio",
                                    "rate limited", "too long"};
  auto i = static_cast<std::size_t>(v);
  return i < names.size() ? names[i] : "";
}

bool IsGeneralQuery(std::string_view info) { return !info.empty() && info.front() == '?'; }

bool HoldsNoGateWord(const std::vector<FrameHop>& path) {
  return AnyHop(path, {"TCPIP", "TCPXX", "NOGATE", "RFONLY"});
}

// Holds for unverified logins too, so a caller that must tell the two apart has to test
// FromUnverifiedPath first.
bool FromInternetPath(const std::vector<FrameHop>& path) {
  return AnyHop(path, {"TCPIP", "qAC", "qAS", "qAI", "qAU"}) || FromUnverifiedPath(path);
}

bool FromUnverifiedPath(const std::vector<FrameHop>& path) { return AnyHop(path, {"TCPXX", "qAX"}); }

// The addressee fills exactly nine characters between two colons, padded with blanks: ":N0CALL
// :hi" gives "N0CALL". The size test comes first because info[10] is read, and a field of nine
// blanks counts as no message.
std::optional<std::string> MessageAddressee(std::string_view info) {
  if (info.size() < 11 || info[0] != ':' || info[10] != ':') return std::nullopt;
  std::string to = Trim(info.substr(1, 9));
  if (to.empty()) return std::nullopt;
  return to;
}

bool IsPositionReport(std::string_view info) {
  return !info.empty() && std::string_view("!=/@`'").find(info.front()) != std::string_view::npos;
}

std::string DupeKey(const TncFrame& f) { return f.source + ">" + f.destination + ":" + f.info; }

// Works on a packet from the radio. The login is tested first, so nothing enters the duplicate
// window before the server has verified it, and a packet heard earlier can still go when it is
// heard again.
GateResult GateToFeed(GatewayState& gw, const TncFrame& heard, const GateLogin& login, double now) {
  if (!login.verified) return Verdict(GateVerdict::NotVerified);
  if (heard.source == login.call) return Verdict(GateVerdict::Own);
  if (heard.info.empty()) return Verdict(GateVerdict::Malformed);
  if (HoldsNoGateWord(heard.path)) return Verdict(GateVerdict::PathWord);
  if (IsGeneralQuery(heard.info)) return Verdict(GateVerdict::Query);
  TncFrame packet = heard;
  if (heard.info.front() == '}') {
    // A third-party packet goes on as the packet it carries, unless that
    // came from the internet: the network has it already.
    auto inner = ParseFrameText(std::string_view(heard.info).substr(1));
    if (!inner || inner->info.empty()) return Verdict(GateVerdict::Malformed);
    // TCPIP and TCPXX are in the word lists of both path tests. Asking this one first reports them
    // as FromInternet and leaves NOGATE and RFONLY to the next.
    if (FromInternetPath(inner->path)) return Verdict(GateVerdict::FromInternet);
    if (HoldsNoGateWord(inner->path)) return Verdict(GateVerdict::PathWord);
    if (IsGeneralQuery(inner->info)) return Verdict(GateVerdict::Query);
    if (inner->source == login.call) return Verdict(GateVerdict::Own);
    packet = *inner;
  }
  // The key comes from the unwrapped packet, so one heard plainly and again inside a third-party
  // frame counts as the same. This call also records it, which is why it follows the other tests.
  if (gw.gatedToFeed.SeenElseTake(DupeKey(packet), now)) return Verdict(GateVerdict::Duplicate);
  ++gw.counts.toFeed;
  return {GateVerdict::Gate, WithQConstruct(packet, login)};
}

GateResult GateToRadio(GatewayState& gw, const TncFrame& fromFeed, const GateLogin& login,
                       const RadioGateOptions& options, double now) {
  // The rules sit in a lambda so that each early return still passes through the counting below.
  GateResult r = [&]() -> GateResult {
    if (!login.verified) return Verdict(GateVerdict::NotVerified);
    if (!login.canTransmit) return Verdict(GateVerdict::NoTransmitter);
    if (fromFeed.source == login.call) return Verdict(GateVerdict::Own);
    // Must precede the next test, which an unverified path would pass as coming from the internet.
    if (FromUnverifiedPath(fromFeed.path)) return Verdict(GateVerdict::Unverified);
    // A packet gated from a radio somewhere is on that radio already.
    if (!FromInternetPath(fromFeed.path)) return Verdict(GateVerdict::FromRadio);
    std::optional<std::string> to = MessageAddressee(fromFeed.info);
    bool owedPosition = false;
    if (!to) {
      auto owed = gw.positionOwed.find(fromFeed.source);
      // A packet that is no message passes if its sender had a message gated within the last 30
      // minutes and this is a position.
      owedPosition = owed != gw.positionOwed.end() && Within(owed->second, now, IGATE_HEARD_WINDOW) &&
                     IsPositionReport(fromFeed.info);
      if (!owedPosition) return Verdict(GateVerdict::NotMessage);
    } else {
      if (*to == login.call) return Verdict(GateVerdict::ForUs);
      HeardTimes addressee = gw.heard.Times(*to);
      // Being heard through a digipeater is not enough for the addressee, while the sender test
      // further down counts any hearing on the radio.
      if (!Within(addressee.radioDirect, now, IGATE_HEARD_WINDOW)) return Verdict(GateVerdict::NotHeardHere);
      if (Within(addressee.feed, now, IGATE_HEARD_WINDOW)) return Verdict(GateVerdict::OnInternet);
    }
    if (Within(gw.heard.Times(fromFeed.source).radio, now, IGATE_HEARD_WINDOW))
      return Verdict(GateVerdict::SenderOnRadio);
    std::string key = DupeKey(fromFeed);
    // Looks without recording, since length or rate may still refuse the packet. Recorded here, a
    // later try would be turned away as a duplicate of something never sent.
    if (gw.gatedToRadio.Seen(key, now)) return Verdict(GateVerdict::Duplicate);
    TncFrame wrapped;
    wrapped.source = login.call;
    wrapped.destination = options.destination;
    // Builds a frame header with no information just to have the parser split the configured path
    // into hops. If it cannot be read, the frame keeps an empty path.
    auto path = ParseFrameText(login.call + ">" + options.destination +
                               (options.path.empty() ? "" : "," + options.path) + ":");
    if (path) wrapped.path = path->path;
    // The feed's own path is replaced by TCPIP and the own call, as in
    // "}N0CALL>APZOLT,TCPIP,MYCALL*:hello". The TCPIP hop is what makes GateToFeed refuse such a
    // frame when it is heard on the air.
    wrapped.info = "}" + fromFeed.source + ">" + fromFeed.destination + ",TCPIP," + login.call + "*:" + fromFeed.info;
    if (wrapped.info.size() > MAX_FRAME_INFO) return Verdict(GateVerdict::TooLong);
    // Take uses up one of the minute's sends, so it comes after the length test and nothing past
    // it can refuse.
    if (!gw.toRadioRate.Take(now)) return Verdict(GateVerdict::RateLimited);
    gw.gatedToRadio.Take(key, now);
    // A position settles the debt; a message opens or renews one. At 1024 senders a new one still
    // has its message sent but is owed no position, while a sender already in the map gets a fresh
    // time.
    if (owedPosition) gw.positionOwed.erase(fromFeed.source);
    else if (gw.positionOwed.size() < 1024 || gw.positionOwed.count(fromFeed.source))
      gw.positionOwed[fromFeed.source] = now;
    return {GateVerdict::Gate, FrameText(wrapped)};
  }();
  // Refusals are counted for messages alone, and one whose addressee was not heard here is left
  // out.
  if (r.verdict == GateVerdict::Gate) ++gw.counts.toRadio;
  else if (MessageAddressee(fromFeed.info) && r.verdict != GateVerdict::NotHeardHere) ++gw.counts.refused;
  return r;
}

void NoteHeardRadio(GatewayState& gw, const TncFrame& f, double now) {
  // Hops merely asked for do not count: a path of WIDE1-1 not yet used is direct, and the same
  // path with that hop marked as repeated is not.
  bool direct = std::none_of(f.path.begin(), f.path.end(), [](const FrameHop& h) { return h.repeated; });
  gw.heard.HeardRadio(f.source, direct, now);
}

void NoteHeardFeed(GatewayState& gw, const TncFrame& f, double now) {
  // Only a station that is on the internet itself: one whose packets some
  // other gateway carried from its radio is still on a radio.
  if (FromInternetPath(f.path)) gw.heard.HeardFeed(f.source, now);
}

std::optional<IgateMode> ParseIgateMode(std::string_view word) {
  if (word == "off") return IgateMode::Off;
  if (word == "rx") return IgateMode::Rx;
  if (word == "full") return IgateMode::Full;
  return std::nullopt;
}

std::optional<DigiMode> ParseDigiMode(std::string_view word) {
  if (word == "off") return DigiMode::Off;
  if (word == "fillin") return DigiMode::Fillin;
  if (word == "fallback") return DigiMode::Fallback;
  return std::nullopt;
}

}  // namespace zolt
