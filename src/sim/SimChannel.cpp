/*
 * Carries frames between simulated TNCs and plays a parsed traffic file onto the same channel.
 * Transmit parses a frame, works out any acknowledgement from the file's stations, and gives the
 * frame to Send, which lets the members hear it and then recurses for each TNC that repeats it.
 * Advance drives everything that depends on time: it transmits the file entries that are due, then
 * ticks the TNCs. NextDue tells the owner when to call Advance again, on the same clock.
 */
#include "sim/SimChannel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace zolt {

namespace {

// A repeat of a repeat of ... : every repeat uses up a hop or counts one
// down, so a cascade ends by itself; this is only a guard.
constexpr int MAX_REPEAT_DEPTH = 16;
// Longer traffic lines cannot hold a frame.
constexpr std::size_t MAX_TRAFFIC_LINE = 1024;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Accepts the text only when the whole of it is one finite number that is not negative: "12x",
// "inf" and the empty string give nothing.
std::optional<double> Seconds(std::string_view s) {
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v) || v < 0) return std::nullopt;
  return v;
}

std::optional<int> SmallNumber(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

}  // namespace

TrafficFile ParseTraffic(const std::string& text, const std::string& name, std::ostream& notices) {
  TrafficFile t;
  std::istringstream in(text);
  std::string raw;
  int n = 0;
  auto skip = [&](const std::string& why) { notices << name << ":" << n << ": " << why << ", line skipped\n"; };
  while (std::getline(in, raw)) {
    // Blank, comment and skipped lines count too, so the number in a notice matches the line in
    // the file.
    ++n;
    if (raw.size() > MAX_TRAFFIC_LINE) {
      skip("line too long");
      continue;
    }
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    std::size_t blank = 0;
    while (blank < line.size() && !std::isspace(static_cast<unsigned char>(line[blank]))) ++blank;
    std::string_view first = line.substr(0, blank);
    std::string_view rest = Trim(line.substr(blank));
    if (first == "repeat") {
      auto every = Seconds(rest);
      // The lower limit of 1 also keeps the round arithmetic in Advance from stepping by tiny
      // amounts.
      if (!every || *every < 1) skip("repeat needs a number of seconds, at least 1");
      else t.repeat = *every;
      continue;
    }
    if (first == "answer") {
      std::istringstream calls{std::string(rest)};
      std::string call;
      bool any = false;
      while (calls >> call) {
        if (IsCallSign(call)) {
          t.answering.push_back(call);
          any = true;
        }
      }
      if (!any) skip("answer needs one or more calls");
      continue;
    }
    auto at = Seconds(first);
    if (!at) {
      skip("no time in seconds at the start");
      continue;
    }
    auto frame = ParseFrameText(rest);
    if (!frame) {
      skip("not a frame SRC>DEST,PATH:text");
      continue;
    }
    t.entries.push_back({*at, FrameText(*frame)});
  }
  // Advance walks the entries with a single index and stops at the first one not yet due, so they
  // must be in order of time. The stable sort keeps entries with equal times in file order.
  std::stable_sort(t.entries.begin(), t.entries.end(),
                   [](const TrafficEntry& a, const TrafficEntry& b) { return a.at < b.at; });
  return t;
}

bool LoadTrafficFile(const std::string& path, TrafficFile& out, std::ostream& notices) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    notices << path << ": cannot read the traffic file\n";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  out = ParseTraffic(ss.str(), path, notices);
  return true;
}

// Dropping a leading ':' lines both message forms up: nine characters of addressee, ':' at index
// 9, then the text. The number is what follows the last '{', up to a '}' if there is one, and must
// be 1 to 5 letters or digits. From SRC, ":DEST     :hi{12" yields "DEST>APRS::SRC      :ack12".
// Text starting with "ack" or "rej" is never answered, even if it ends in a number.
std::string AnswerFor(const TncFrame& frame, const std::vector<std::string>& answering) {
  std::string_view body = frame.info;
  bool today = !body.empty() && body.front() == ':';
  if (today) body.remove_prefix(1);
  if (body.size() < 11 || body[9] != ':') return {};
  std::string to(Trim(body.substr(0, 9)));
  if (std::find(answering.begin(), answering.end(), to) == answering.end()) return {};
  std::string_view text = body.substr(10);
  if (text.rfind("ack", 0) == 0 || text.rfind("rej", 0) == 0) return {};
  std::size_t brace = text.rfind('{');
  if (brace == std::string_view::npos) return {};
  std::string_view id = text.substr(brace + 1);
  if (std::size_t close = id.find('}'); close != std::string_view::npos) id = id.substr(0, close);
  if (id.empty() || id.size() > 5) return {};
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
  std::string from = frame.source;
  from.resize(9, ' ');
  return to + ">" + (today ? "APRS::" : "ZOLT:") + from + ":ack" + std::string(id);
}

int SimChannel::Join(TncEmulator& tnc, Listener hear) {
  // Ids count up and are not reused after Leave, so an id noted during a cascade cannot come to
  // mean another member.
  int id = nextId_++;
  members_.push_back({id, &tnc, std::move(hear)});
  return id;
}

void SimChannel::Leave(int id) {
  std::erase_if(members_, [id](const Member& m) { return m.id == id; });
}

void SimChannel::Transmit(int from, const std::string& frameText) {
  auto frame = ParseFrameText(frameText);
  if (!frame) return;
  // Within one cascade a TNC repeats a frame once at most, and the sender
  // never repeats its own.
  std::vector<int> repeaters;
  if (from >= 0) repeaters.push_back(from);
  // The file's stations answer only what a TNC sent, never each other.
  std::string answer = from >= 0 ? AnswerFor(*frame, traffic_.answering) : std::string();
  Send(from, std::move(*frame), repeaters, 0);
  // Goes out after the message and all its repeats. The sender -1 ends the recursion, because
  // frames from outside the TNCs get no answer.
  if (!answer.empty()) Transmit(-1, answer);
}

// Decides whether this TNC repeats the frame and, if so, rewrites `f` into the form it sends; the
// caller therefore passes a copy. Only the first unrepeated hop matters. With alias WIDE,
// "WIDE2-2" becomes "WIDE2-1" behind the repeater's own call, and "WIDE2-1" becomes a "WIDE2"
// marked as repeated. "WIDE2-3" is refused, as more hops are left than the 2 it started with. When
// the path is full the hop is still counted down, but the call is not inserted.
bool SimChannel::Repeats(const TncEmulator& tnc, TncFrame& f) const {
  const TncSettings& s = tnc.Settings();
  if (!s.digipeat) return false;
  auto next = std::find_if(f.path.begin(), f.path.end(), [](const FrameHop& h) { return !h.repeated; });
  if (next == f.path.end()) return false;
  const std::string& hop = next->call;
  if (hop == s.myCall || (!s.myAlias.empty() && hop == s.myAlias)) {
    next->repeated = true;
    return true;
  }
  // "WIDEn-N" under the alias "WIDE": N counts the hops still to go.
  std::size_t dash = hop.find('-');
  if (s.myAlias.empty() || dash == std::string::npos || dash != s.myAlias.size() + 1) return false;
  if (hop.compare(0, s.myAlias.size(), s.myAlias) != 0) return false;
  char n = hop[dash - 1];
  auto left = SmallNumber(std::string_view(hop).substr(dash + 1));
  if (n < '1' || n > '7' || !left || *left < 1 || *left > n - '0') return false;
  std::string base = hop.substr(0, dash);
  if (*left == 1) {
    next->call = base;
    next->repeated = true;
  } else {
    next->call = base + "-" + std::to_string(*left - 1);
  }
  // The repeater leaves its call in front of the hop, so the path shows who
  // carried the frame.
  if (f.path.size() < MAX_FRAME_DIGIS) f.path.insert(next, {s.myCall, true});
  return true;
}

// Lets all members hear the frame before any of them repeats it. `repeaters` is shared by the
// whole cascade: when A's repeat has already been repeated by B deeper down, B is in the list once
// control returns here and does not repeat the original as well. A TNC whose link is down neither
// hears nor repeats.
void SimChannel::Send(int from, TncFrame frame, std::vector<int>& repeaters, int depth) {
  if (onAir) onAir(FrameText(frame));
  // Listeners only queue bytes, but work on a copy so a member leaving or
  // joining from one cannot disturb the walk.
  std::vector<Member> members = members_;
  for (const Member& m : members) {
    if (m.id == from || !m.tnc->linkUp) continue;
    std::string line = m.tnc->MonitorLine(frame);
    if (!line.empty() && m.hear) m.hear(line);
  }
  if (depth >= MAX_REPEAT_DEPTH) return;
  for (const Member& m : members) {
    if (!m.tnc->linkUp || std::find(repeaters.begin(), repeaters.end(), m.id) != repeaters.end()) continue;
    TncFrame repeat = frame;
    if (!Repeats(*m.tnc, repeat)) continue;
    repeaters.push_back(m.id);
    Send(m.id, std::move(repeat), repeaters, depth + 1);
  }
}

void SimChannel::Play(TrafficFile traffic) {
  traffic_ = std::move(traffic);
  played_ = 0;
  // Left unset so that the first Advance after this call becomes time 0 of the file.
  start_.reset();
  playing_ = true;
}

void SimChannel::Advance(double now) {
  if (playing_) {
    if (!start_ || now < *start_) start_ = now;  // a clock set back starts the count again
    for (;;) {
      while (played_ < traffic_.entries.size() && traffic_.entries[played_].at <= now - *start_)
        Transmit(-1, traffic_.entries[played_++].frame);
      // An entry timed later than the repeat interval holds the round open until it has been
      // played.
      if (played_ < traffic_.entries.size() || traffic_.repeat <= 0 || now - *start_ < traffic_.repeat) break;
      // Whole rounds the clock has jumped over are left out, not played at once.
      double rounds = std::floor((now - *start_) / traffic_.repeat);
      *start_ += (rounds > 1 ? rounds - 1 : 1) * traffic_.repeat;
      played_ = 0;
      if (traffic_.entries.empty()) break;
    }
  }
  std::vector<Member> members = members_;
  for (const Member& m : members) m.tnc->Tick(now);
}

// The result is an absolute time and may already be past. Until Advance has set the start, the
// traffic adds nothing and only the beacons count.
std::optional<double> SimChannel::NextDue() const {
  std::optional<double> due;
  auto consider = [&](double t) { due = due ? std::min(*due, t) : t; };
  if (playing_ && start_) {
    if (played_ < traffic_.entries.size()) consider(*start_ + traffic_.entries[played_].at);
    else if (traffic_.repeat > 0) consider(*start_ + traffic_.repeat);
  }
  for (const Member& m : members_)
    if (auto b = m.tnc->NextBeacon()) consider(*b);
  return due;
}

}  // namespace zolt
