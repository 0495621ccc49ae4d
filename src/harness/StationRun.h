#pragma once
// One station's run under a script: the verbs carried out on it, and what
// it does whenever it is idle (the next command, a step of a wait, the next
// block of a tnclines file, a step on wall time).
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/Station.h"
#include "harness/Expectations.h"
#include "harness/ScriptParser.h"
#include "harness/TncLinesFeed.h"
#include "harness/World.h"
#include "platform/Headless.h"

namespace zolt {

class StationRun {
 public:
  StationRun(Station& st, HeadlessPlatform& hp, World& world, std::size_t index);

  // Every verb's shape, for the parser.
  static std::vector<VerbShape> Shapes();
  // Runs the commands until the script ends: the first station's part.
  void RunScript();

  HeadlessPlatform& Platform() { return hp_; }
  bool Started() const { return started_; }

 private:
  struct Verb {
    VerbShape shape;
    void (StationRun::*run)(const ScriptCommand&);
  };
  static const std::vector<Verb>& Verbs();

  void OnIdle(double seconds);
  void BusyLoop(const std::string& text);
  // The next command, carried out on the station it is addressed to; false
  // when that station runs on another thread and the turn went to it.
  bool ExecuteNext();
  void Execute(const ScriptCommand& c);
  // A moment of a "wait" with several stations: each station gets a turn,
  // and the clock moves once every station has had one.
  bool WaitRound(double seconds);
  [[noreturn]] void Fail(const ScriptCommand& c, const std::string& expected, const std::string& found);
  void WriteOutput(const ScriptCommand& c, const std::string& path, const std::string& text);
  ExpectContext Context() { return {st_, hp_, sentMark_, world_.scriptPath}; }

  // The verbs.
  void Clock(const ScriptCommand& c);
  void Wait(const ScriptCommand& c);
  void Seed(const ScriptCommand& c);
  void Zone(const ScriptCommand& c);
  void StartStation(const ScriptCommand& c);
  void Deliver(const ScriptCommand& c);
  void TncLines(const ScriptCommand& c);
  void Modem(const ScriptCommand& c);
  void Set(const ScriptCommand& c);
  void Key(const ScriptCommand& c);
  void Type(const ScriptCommand& c);
  void Write(const ScriptCommand& c);
  void Shot(const ScriptCommand& c);
  void WriteExport(const ScriptCommand& c);
  void Refuse(const ScriptCommand& c);
  void PortFail(const ScriptCommand& c);
  void Missing(const ScriptCommand& c);
  void Device(const ScriptCommand& c);
  void Send(const ScriptCommand& c);
  void RealTime(const ScriptCommand& c);
  void RealTimeStep(double seconds);
  void View(const ScriptCommand& c);
  void Title(const ScriptCommand& c);
  void CloseWindow(const ScriptCommand& c);
  void Expect(const ScriptCommand& c);
  void ExpectEnd(const ScriptCommand& c);
  void As(const ScriptCommand& c);
  void Traffic(const ScriptCommand& c);
  // Drawing straight onto the screen.
  void Mode(const ScriptCommand& c);
  void Color(const ScriptCommand& c);
  void Locate(const ScriptCommand& c);
  void Print(const ScriptCommand& c);
  void Cls(const ScriptCommand& c);
  void Line(const ScriptCommand& c);
  void Box(const ScriptCommand& c);
  void FillBox(const ScriptCommand& c);
  void Circle(const ScriptCommand& c);
  void Arc(const ScriptCommand& c);
  void Pset(const ScriptCommand& c);

  Station& st_;
  HeadlessPlatform& hp_;
  World& world_;
  std::size_t index_;      // this station's place among the world's stations
  bool started_ = false;
  double idleAsk_ = 0.25;  // the idle time the station asked for last
  std::size_t sentMark_ = 0;
  TncLinesFeed tncLines_;
  // A "pause" or "until" on wall time.
  struct RealWait {
    ScriptCommand condition;  // for until: the expectation
    bool until = false;
    std::string seconds;
    std::chrono::steady_clock::time_point deadline;
  };
  std::optional<RealWait> realWait_;
};

}  // namespace zolt
