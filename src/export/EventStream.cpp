/*
 * Turns the station's events into lines of JSON and appends them to a file or to standard output.
 * StartEventStream reads the setting, opens the target and registers a watcher. From then on the
 * watcher gets batches of events, passes each event through EventJson and flushes once per batch.
 * It keeps its own note of the drop counter, so that it reports just the losses since its last
 * look.
 */
#include "export/EventStream.h"

#include <cstdio>
#include <memory>

#include "core/Settings.h"
#include "export/StationRecords.h"

namespace zolt {

namespace {

// The destructor closes the file when the last shared pointer to the watcher goes. Standard output
// is passed in as not owned and stays open.
class EventFileWatcher : public StationWatcher {
 public:
  EventFileWatcher(std::FILE* f, bool owned) : f_(f), owned_(owned) {}
  ~EventFileWatcher() override {
    if (owned_) std::fclose(f_);
  }
  void AfterTurn(Station& st, const std::vector<StationEvent>& events) override {
    if (events.empty() && st.events.dropped == dropped_) return;
    // The counter is a running total, so the gap is a difference: with 5 noted and 8 now, the line
    // says 3. Noting the new total keeps a loss from being told twice.
    if (st.events.dropped != dropped_) {
      // Told in the stream itself, so a reader knows lines are missing.
      Json gap = {{"event", "dropped"}, {"count", st.events.dropped - dropped_}};
      Write(gap.dump());
      dropped_ = st.events.dropped;
    }
    for (const StationEvent& e : events) Write(EventJson(e).dump());
    std::fflush(f_);
  }

 private:
  void Write(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), f_);
    std::fputc('\n', f_);
  }
  std::FILE* f_;
  bool owned_;
  std::size_t dropped_ = 0;
};

}  // namespace

const char* EventKindName(EventKind kind) {
  switch (kind) {
    case EventKind::Packet: return "packet";
    case EventKind::MessageIn: return "message-in";
    case EventKind::MessageOut: return "message-out";
    case EventKind::Transmit: return "transmit";
    case EventKind::Link: return "link";
    case EventKind::Alert: return "alert";
  }
  return "";
}

Json EventJson(const StationEvent& e) {
  Json j;
  j["time"] = e.time;
  j["event"] = EventKindName(e.kind);
  switch (e.kind) {
    case EventKind::Packet:
      j["link"] = e.link;
      // Dumping a Json throws on a string that is not valid UTF-8, so raw bytes are converted
      // before they go in.
      j["raw"] = Utf8FromLatin1(e.raw);
      j["call"] = Utf8FromLatin1(e.call);
      j["status"] = Utf8FromLatin1(e.status);
    {
      // The position as the tables now hold it, read as /api/stations reads it.
      StationRecord r = ReadStationRow(e.row, 0);
      // Coordinates need both a packet that brought a position and a row that holds one now.
      // Otherwise the keys stay, with null values, so packet lines have the same fields.
      bool at = e.hasPosition && r.hasPosition;
      j["name"] = e.hasPosition ? Json(Utf8FromLatin1(r.call)) : Json(nullptr);
      j["lat"] = at ? Json(r.lat) : Json(nullptr);
      j["lon"] = at ? Json(r.lon) : Json(nullptr);
      j["symbol"] = e.hasPosition ? Json(Utf8FromLatin1(r.symbol)) : Json(nullptr);
      j["comment"] = e.hasPosition ? Json(Utf8FromLatin1(e.comment)) : Json(nullptr);
    }
      break;
    case EventKind::MessageIn:
    case EventKind::MessageOut:
      j["call"] = Utf8FromLatin1(e.call);
      j["text"] = Utf8FromLatin1(e.text);
      j["raw"] = Utf8FromLatin1(e.raw);
      break;
    case EventKind::Transmit:
      j["link"] = e.link;
      j["raw"] = Utf8FromLatin1(e.raw);
      break;
    case EventKind::Link:
      j["link"] = e.link;
      j["text"] = Utf8FromLatin1(e.text);
      break;
    case EventKind::Alert:
      j["alert"] = e.status;
      j["call"] = Utf8FromLatin1(e.call);
      j["text"] = Utf8FromLatin1(e.text);
      break;
  }
  return j;
}

bool StartEventStream(Station& st, std::string& error) {
  std::string name = Setting(st, "events");
  if (name.empty()) return true;
  std::FILE* f = nullptr;
  bool owned = name != "-";
  if (!owned) {
    f = stdout;
  } else {
    // Like every file of the station, the stream stays in its directory.
    std::string path = st.io().files.HostPath(name, false);
    // Append mode keeps the lines of earlier runs. An empty path counts as a failure to open.
    f = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (!f) {
      error = "the event stream " + name + " cannot be opened";
      return false;
    }
  }
  st.events.watchers.push_back(std::make_shared<EventFileWatcher>(f, owned));
  st.events.listening = true;
  return true;
}

}  // namespace zolt
