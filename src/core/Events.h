#pragma once
// What happens at the station, for watchers outside it (the event stream a
// script reads, the web view). A subsystem notes an event only while some
// watcher listens, so a station without watchers does no work for them; the
// main loop hands the noted events to the watchers whenever it goes idle.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace zolt {

struct Station;

enum class EventKind { Packet, MessageIn, MessageOut, Transmit, Link, Alert };

struct StationEvent {
  EventKind kind = EventKind::Packet;
  std::string time;    // the station clock, "YYYY-MM-DDTHH:MM:SS.ss"
  std::string link;    // where it came in or went out ("COM1", "COM2")
  std::string raw;     // the line as heard or written
  std::string status;  // packets: the receive status tag ("Pos:", "To?:"); alerts: "ring", "watch", "nws"
  std::string call;    // packets: the sender; messages: the other station
  // A packet that stored a position: the PositList row it went to, as it
  // stood right after, and the comment as the packet carried it.
  bool hasPosition = false;
  std::string row;
  std::string comment;
  std::string text;    // messages: the text; links: what changed
};

// Watches the station: called on the main loop's thread whenever the loop
// goes idle, with the events noted since the last call.
class StationWatcher {
 public:
  virtual ~StationWatcher() = default;
  virtual void AfterTurn(Station& st, const std::vector<StationEvent>& events) = 0;
};

// Events kept between two idle points; beyond this the oldest are dropped
// (and counted), so a watcher that is never called cannot grow memory.
constexpr std::size_t MAX_PENDING_EVENTS = 4096;

struct EventState {
  bool listening = false;  // some watcher wants events
  std::vector<StationEvent> pending;
  std::size_t dropped = 0;
  int storedRow = -1;      // the PositList row the line being heard stored, -1 none
  std::vector<std::shared_ptr<StationWatcher>> watchers;
};

// The port the TNC is on, as events name it ("COM1").
std::string TncLinkName(const Station& st);
// Notes an event stamped with the station clock, when someone listens.
void NoteEvent(Station& st, StationEvent event);
// Hands the pending events to every watcher and empties the list.
void RunWatchers(Station& st);

}  // namespace zolt
