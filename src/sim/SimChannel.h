#pragma once
// A simulated radio channel shared by simulated TNCs. What one TNC sends,
// every other TNC on the channel hears and prints as a monitor line (a TNC
// never hears its own transmission, only a digipeater's repeat of it). A TNC
// whose alias or call is the next unrepeated hop of a frame's path, with
// digipeating on, repeats the frame: an exact hop is marked "*"; a WIDEn-N
// hop matching its alias WIDE has N counted down and the repeater's call
// inserted before it, and is marked once N reaches 0.
//
// A traffic file plays frames onto the channel at given offsets: one frame
// a line, "SECONDS SRC>DEST,PATH:info"; "#" starts a comment line; a line
// "repeat SECONDS" makes the whole file start over every SECONDS. Offsets
// count from the first Advance after loading. A line "answer CALL ..." names
// stations of the file that acknowledge, at once, every numbered message a
// TNC on the channel sends them, in the form it came in (":CALL     :ackN"
// for ":CALL     :text{N", "CALL     :ackN" for "CALL     :text{N").
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "links/TncEmulator.h"

namespace zolt {

struct TrafficEntry {
  double at = 0;      // seconds from the start of play
  std::string frame;  // "SRC>DEST,PATH:info"
};

struct TrafficFile {
  std::vector<TrafficEntry> entries;  // in order of time
  double repeat = 0;                  // 0: play once
  std::vector<std::string> answering; // calls that acknowledge messages to them
};

// The acknowledgement one of `answering` sends for a frame carrying a
// numbered message to it; empty for any other frame.
std::string AnswerFor(const TncFrame& frame, const std::vector<std::string>& answering);

// Reads a traffic file's text; bad lines are skipped with a notice naming
// `name` and the line written to `notices`.
TrafficFile ParseTraffic(const std::string& text, const std::string& name, std::ostream& notices);
// Reads a traffic file from disk; false (with a notice) when it cannot be read.
bool LoadTrafficFile(const std::string& path, TrafficFile& out, std::ostream& notices);

class SimChannel {
 public:
  // Receives the bytes a TNC prints for what it heard.
  using Listener = std::function<void(const std::string& monitorText)>;

  // Puts a TNC on the channel: its frames go out on the channel, and what it
  // hears reaches `hear`. The TNC must stay alive until it leaves.
  int Join(TncEmulator& tnc, Listener hear);
  void Leave(int id);

  // Sends a frame from member `from` (-1: from outside, e.g. the traffic file).
  void Transmit(int from, const std::string& frameText);

  void Play(TrafficFile traffic);
  // Brings the channel up to `now` (seconds on the owner's clock): plays the
  // traffic that is due and runs the TNCs' own beacons.
  void Advance(double now);
  // When something is next due on the owner's clock; nullopt for never.
  std::optional<double> NextDue() const;

  // Every frame that went over the air, repeats included, for tests.
  std::function<void(const std::string& frameText)> onAir;

 private:
  struct Member {
    int id;
    TncEmulator* tnc;
    Listener hear;
  };
  void Send(int from, TncFrame frame, std::vector<int>& repeaters, int depth);
  bool Repeats(const TncEmulator& tnc, TncFrame& frame) const;

  std::vector<Member> members_;
  int nextId_ = 0;
  TrafficFile traffic_;
  std::size_t played_ = 0;
  std::optional<double> start_;
  bool playing_ = false;
};

}  // namespace zolt
