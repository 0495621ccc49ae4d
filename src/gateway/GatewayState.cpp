/*
 * Keeps track of recent packets, heard stations and radio sends. The caller passes the time into
 * each call, and old entries are dropped during calls, so times must not run backwards. DupeWindow
 * and RateLimit drop entries by age from the front of a queue, while HeardTable drops them when it
 * is full and leaves judging their age to its callers.
 */
#include "gateway/GatewayState.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace zolt {

const char* HeardViaName(HeardVia via) {
  switch (via) {
    case HeardVia::None: return "";
    case HeardVia::Radio: return "radio";
    case HeardVia::Feed: return "feed";
    case HeardVia::Both: return "both";
  }
  // Reached by a value outside the four names, which a cast can make.
  return "";
}

// A packet taken twice has two entries in order_ but one in last_. With a 30 s window, taken at 0
// and 10, its first entry leaves at 30 while last_ still holds 10, so it stays known until 40.
// Going over the limit drops the oldest even inside the window.
void DupeWindow::Forget(double now) {
  while (!order_.empty() && (now - order_.front().first >= window_ || order_.size() > limit_)) {
    auto it = last_.find(order_.front().second);
    // Only the newest sighting of a packet keeps its entry.
    if (it != last_.end() && it->second == order_.front().first) last_.erase(it);
    order_.pop_front();
  }
}

bool DupeWindow::Seen(const std::string& key, double now) {
  Forget(now);
  auto it = last_.find(key);
  return it != last_.end() && now - it->second < window_;
}

void DupeWindow::Take(const std::string& key, double now) {
  last_[key] = now;
  order_.emplace_back(now, key);
  Forget(now);
}

bool DupeWindow::SeenElseTake(const std::string& key, double now) {
  if (Seen(key, now)) return true;
  Take(key, now);
  return false;
}

HeardTimes& HeardTable::Entry(const std::string& call) {
  auto it = calls_.find(call);
  if (it != calls_.end()) return it->second;
  if (calls_.size() >= limit_) {
    // Full: the half heard longest ago makes room at once, so that a flood
    // of new calls costs no more per call than a quiet channel.
    auto latest = [](const HeardTimes& t) { return std::max(t.radio, std::max(t.radioDirect, t.feed)); };
    std::vector<double> times;
    times.reserve(calls_.size());
    for (const auto& [c, t] : calls_) times.push_back(latest(t));
    auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    // With limit 4 and latest times 1, 2, 3, 4 the cut is 3, so 1 and 2 go. Entries equal to the
    // cut stay here.
    double cut = *middle;
    for (auto i = calls_.begin(); i != calls_.end();) i = latest(i->second) < cut ? calls_.erase(i) : std::next(i);
    // All heard at one moment: any half will do.
    while (calls_.size() > limit_ / 2) calls_.erase(calls_.begin());
  }
  return calls_[call];
}

void HeardTable::HeardRadio(const std::string& call, bool direct, double now) {
  HeardTimes& t = Entry(call);
  t.radio = now;
  if (direct) t.radioDirect = now;
}

void HeardTable::HeardFeed(const std::string& call, double now) { Entry(call).feed = now; }

HeardTimes HeardTable::Times(const std::string& call) const {
  auto it = calls_.find(call);
  return it == calls_.end() ? HeardTimes{} : it->second;
}

// A sliding minute: at 6 a minute, with sends at 0 to 5 s, the next may go at 60. Refused calls
// are not recorded, so asking again does not lengthen the wait.
bool RateLimit::Take(double now) {
  while (!sent_.empty() && now - sent_.front() >= 60) sent_.pop_front();
  if (static_cast<int>(sent_.size()) >= perMinute_) return false;
  sent_.push_back(now);
  return true;
}

}  // namespace zolt
