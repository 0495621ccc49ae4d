#pragma once
// What the gateway remembers between packets: which stations were heard
// where and when, what it has sent on lately (so nothing goes out twice),
// how much it has put on the air this minute, and the counts the operator
// can ask for. Bounded: every table forgets what is older than its window
// and holds at most a fixed number of entries, whatever a feed sends.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace zolt {

// Where a station was heard; a row keeps the union of what it has seen.
enum class HeardVia : std::uint8_t { None = 0, Radio = 1, Feed = 2, Both = 3 };
inline HeardVia operator|(HeardVia a, HeardVia b) {
  return static_cast<HeardVia>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
inline bool HeardOn(HeardVia set, HeardVia one) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(one)) != 0;
}
// "radio", "feed", "both" or "" for none.
const char* HeardViaName(HeardVia via);

enum class IgateMode { Off, Rx, Full };
enum class DigiMode { Off, Fillin, Fallback };

// Packets seen in the last `window` seconds, by what makes two of them the
// same packet (source, destination, information; the path differs on the
// way). Taking one records it.
class DupeWindow {
 public:
  explicit DupeWindow(double window = 30, std::size_t limit = 4096) : window_(window), limit_(limit) {}
  // True when the same packet was taken within the window.
  bool Seen(const std::string& key, double now);
  void Take(const std::string& key, double now);
  // Seen, and taken now when it was not.
  bool SeenElseTake(const std::string& key, double now);
  std::size_t Size() const { return order_.size(); }

 private:
  void Forget(double now);
  double window_;
  std::size_t limit_;
  std::deque<std::pair<double, std::string>> order_;
  std::map<std::string, double> last_;
};

// When each station was last heard directly on the radio, on the radio at
// all (also through digipeaters), and on the feed from the internet side.
struct HeardTimes {
  double radioDirect = -1;
  double radio = -1;
  double feed = -1;
};

class HeardTable {
 public:
  explicit HeardTable(std::size_t limit = 8192) : limit_(limit) {}
  void HeardRadio(const std::string& call, bool direct, double now);
  void HeardFeed(const std::string& call, double now);
  // Never heard: all times -1.
  HeardTimes Times(const std::string& call) const;
  std::size_t Size() const { return calls_.size(); }

 private:
  HeardTimes& Entry(const std::string& call);
  std::size_t limit_;
  std::map<std::string, HeardTimes> calls_;
};

// At most `perMinute` sends in any 60 s.
class RateLimit {
 public:
  explicit RateLimit(int perMinute = 6) : perMinute_(perMinute) {}
  void SetPerMinute(int n) { perMinute_ = n; }
  // True and counted when one more may go now.
  bool Take(double now);

 private:
  int perMinute_;
  std::deque<double> sent_;
};

struct GatewayCounts {
  long toFeed = 0;      // radio packets gated to the internet
  long toRadio = 0;     // feed messages (and positions) gated to the radio
  long digipeated = 0;  // frames repeated by the digipeater
  long refused = 0;     // feed messages for the radio held back by the rules or the rate
};

struct GatewayState {
  DupeWindow gatedToFeed;
  DupeWindow gatedToRadio{30};
  DupeWindow digipeated;
  DupeWindow heardBoth;  // one packet heard on the radio and on the feed is taken once
  HeardTable heard;
  RateLimit toRadioRate;
  // Senders whose message went to the radio: their next position goes too, once.
  std::map<std::string, double> positionOwed;
  GatewayCounts counts;
};

}  // namespace zolt
