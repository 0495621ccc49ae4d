#pragma once
// The part of a headless script that all its stations share: the commands
// and where the script stands, which station the commands are addressed to,
// and the turn that lets exactly one station's thread run at a time.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/HeadlessScript.h"

namespace zolt {

// A station beyond the first: its own machine (screen, keys, lines) on the
// shared clock, its own tables, and the thread its main loop runs on.
struct HeadlessScript::ExtraStation {
  std::unique_ptr<HeadlessPlatform> hp;
  std::unique_ptr<Station> st;
  std::unique_ptr<HeadlessScript> script;
  std::thread thread;
};

struct HeadlessScript::Shared {
  std::string name;
  std::vector<ScriptCommand> commands;
  std::size_t next = 0;
  double waitRemaining = 0;
  bool loadError = false;
  bool endExpected = false;
  bool scriptEnded = false;
  bool failed = false;

  std::vector<HeadlessScript*> stations;  // [0] the first, on the main thread
  std::vector<std::string> names;         // "1" for the first
  std::size_t target = 0;                 // the station the commands go to
  std::vector<std::unique_ptr<ExtraStation>> extras;  // stations[1...]

  std::mutex mutex;
  std::condition_variable turn;
  std::size_t running = 0;  // the station whose thread may run
  bool ending = false;      // the run is over: every station unwinds
  int endCode = 0;
};

}  // namespace zolt
