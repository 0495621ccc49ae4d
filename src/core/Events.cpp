/*
 * Queues events while someone listens and hands them to the watchers in batches, oldest first.
 */
#include "core/Events.h"

#include <cstdio>
#include <utility>

#include "core/Station.h"

namespace zolt {

namespace {

std::string ClockText(Station& st) {
  LocalTime t = st.io().Now();
  char b[40];
  // Seconds and fraction share one field: 7 and 0.25 give "07.25".
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%05.2f", t.year % 10000, t.month % 100, t.day % 100,
                t.hour % 100, t.minute % 100, (t.second % 100) + t.fraction);
  return b;
}

}  // namespace

std::string TncLinkName(const Station& st) {
  std::string name = st.tncPort;
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

void NoteEvent(Station& st, StationEvent event) {
  EventState& ev = st.events;
  if (!ev.listening) return;
  // Room is made before the new event goes in, so the queue never exceeds the limit.
  if (ev.pending.size() >= MAX_PENDING_EVENTS) {
    ev.pending.erase(ev.pending.begin());
    ++ev.dropped;
  }
  event.time = ClockText(st);
  ev.pending.push_back(std::move(event));
}

void RunWatchers(Station& st) {
  EventState& ev = st.events;
  if (ev.watchers.empty()) return;
  // Taken out first: a watcher may itself note events for the next round.
  std::vector<StationEvent> events = std::move(ev.pending);
  // A moved-from vector has no promised contents, so it is emptied before watchers can add to it.
  ev.pending.clear();
  for (const auto& w : ev.watchers) w->AfterTurn(st, events);
}

}  // namespace zolt
