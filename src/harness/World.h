#pragma once
// The virtual world a script's stations share: the script and where it
// stands, the time still to wait, the simulated channel they all hear, and
// the turn. Each station runs on a thread of its own (its main loop blocks
// inside its own call stack: prompts, waits), but only the station holding
// the turn runs, and the turn changes hands only where a station is idle,
// so the stations run in strict lock-step and the station code never sees a
// second thread.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Station.h"
#include "harness/ScriptParser.h"
#include "platform/Headless.h"
#include "sim/SimChannel.h"

namespace zolt {

class StationRun;

class World {
 public:
  // The script.
  std::string scriptPath;
  std::vector<ScriptCommand> commands;
  std::size_t next = 0;      // the next command to carry out
  double waitRemaining = 0;  // of the "wait" under way
  bool endExpected = false;  // "expect end": a station may end early
  bool scriptEnded = false;  // the last command ran and the script ended the station
  bool failed = false;

  // The stations: [0] the first, on the main thread, made by the caller.
  std::vector<StationRun*> stations;
  std::size_t target = 0;  // the station the commands go to

  // The station named NAME ("1" is the first); nullopt when there is none.
  std::optional<std::size_t> Find(const std::string& name) const;
  // Adds a station NAME with its own machine on the shared clock, its
  // station directory NAME under the first one's, and its COM1 a simulated
  // TNC on the shared channel; the commands go to it from now on.
  void AddStation(const std::string& name);
  // The channel the stations' "sim" devices join, made when the first one
  // opens (or a script plays traffic on it, or names a second station).
  std::shared_ptr<SimChannel> air;
  // The channel every station hears; the first station joins it too unless
  // it has already started or is on a named device.
  SimChannel& Channel();

  // Hands the turn to station `to` and waits until it comes back; throws
  // ProgramEnd when the run ends meanwhile.
  void HandTurn(std::size_t to);
  // Station `index` (not the first) runs `body` on a thread of its own once
  // it has the turn; when it ends, so does the run.
  void StartThread(std::size_t index, std::function<int()> body);
  // Ends every station's thread and lets them go.
  void EndStations();

 private:
  struct Member {
    std::unique_ptr<HeadlessPlatform> hp;
    std::unique_ptr<Station> st;
    std::unique_ptr<StationRun> run;
    std::thread thread;
  };
  std::vector<std::string> names_ = {"1"};
  std::vector<std::unique_ptr<Member>> members_;  // stations[1...]

  std::mutex mutex_;
  std::condition_variable turn_;
  std::size_t running_ = 0;  // the station whose thread may run
  bool ending_ = false;      // the run is over: every station unwinds
  int endCode_ = 0;
};

}  // namespace zolt
