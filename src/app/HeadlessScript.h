#pragma once
// The headless station's script: one command per line, run alongside the
// station. Whenever the station has nothing to do (it waits for a key, a
// typed line or time), the next command is carried out; when the script
// ends, the station ends.
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/Station.h"
#include "platform/Headless.h"

namespace zolt {

struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;  // quoted texts already unescaped
  std::string rest;               // the raw text after the verb
};

// Splits one script line; false with `error` set for a malformed line.
// Blank lines and # comments give an empty verb.
bool ParseScriptLine(const std::string& text, ScriptCommand& out, std::string& error);
// Unescapes \r \n \t \\ \" \xHH.
std::string UnescapeScriptText(std::string_view quoted);

class HeadlessScript {
 public:
  HeadlessScript(Station& st, HeadlessPlatform& hp);
  bool Load(const std::string& path, std::string& error);
  void LoadText(const std::string& text, const std::string& name = "script");
  // Runs the script to its end; returns the process exit code (0 when every
  // expectation held).
  int Run();

  // How "start ARGS" runs the station's start-up (set once start-up exists).
  static std::function<void(Station&, const std::vector<std::string>&)> startUp;

 private:
  struct Verb {
    const char* name;
    void (HeadlessScript::*run)(const ScriptCommand&);
  };
  static const std::vector<Verb>& Verbs();

  void OnIdle(double seconds);
  void BusyLoop(const std::string& text);
  void Execute(const ScriptCommand& c);
  void Clock(const ScriptCommand& c);
  void Wait(const ScriptCommand& c);
  void Seed(const ScriptCommand& c);
  void StartStation(const ScriptCommand& c);
  void Deliver(const ScriptCommand& c);
  void TncLines(const ScriptCommand& c);
  bool FeedTncLines();
  void ReadTncLines();
  void Modem(const ScriptCommand& c);
  void Key(const ScriptCommand& c);
  void Type(const ScriptCommand& c);
  void WriteScreen(const ScriptCommand& c);
  void Shot(const ScriptCommand& c);
  void WriteTables(const ScriptCommand& c);
  void WriteSent(const ScriptCommand& c);
  void WriteTones(const ScriptCommand& c);
  void Refuse(const ScriptCommand& c);
  void PortFail(const ScriptCommand& c);
  void Missing(const ScriptCommand& c);
  void Device(const ScriptCommand& c);
  void Send(const ScriptCommand& c);
  void RealTime(const ScriptCommand& c);
  void RealTimeStep(double seconds);
  std::optional<std::pair<std::string, std::string>> Unmet(const ScriptCommand& c);
  std::optional<std::pair<std::string, std::string>> UnmetSame(const ScriptCommand& c);
  std::optional<std::string> OutputText(const std::string& kind, const std::string& detail = {});
  void View(const ScriptCommand& c);
  void Title(const ScriptCommand& c);
  void CloseWindow(const ScriptCommand& c);
  void Expect(const ScriptCommand& c);
  bool DrawCommand(const ScriptCommand& c);
  void SetSwitch(const ScriptCommand& c);
  void Fail(const ScriptCommand& c, const std::string& expected, const std::string& found);
  void WriteOutput(const std::string& path, const std::string& text);

  // The script, where it stands, and the stations it runs. A script may run
  // several stations ("as NAME"), each with a script object of its own over
  // this shared part; each station runs on a thread of its own, and only the
  // one holding the turn runs at all, so the station code stays
  // single-threaded. Defined in HeadlessStations.cpp.
  struct Shared;
  struct ExtraStation;
  HeadlessScript(Station& st, HeadlessPlatform& hp, std::shared_ptr<Shared> shared, std::size_t index);
  void As(const ScriptCommand& c);
  void Traffic(const ScriptCommand& c);
  void StartExtraStation(const ScriptCommand& c);
  // The next command, carried out on the station it is addressed to; false
  // when that station runs on another thread and the turn went to it.
  bool ExecuteNext();
  // A moment of a "wait" with several stations: each station gets a turn,
  // and the clock moves once every station has had one.
  bool WaitRound(double seconds);
  void HandTurn(std::size_t to);
  void EndStations();

  Station& st_;
  HeadlessPlatform& hp_;
  std::shared_ptr<Shared> shared_;
  std::size_t index_ = 0;     // this station's place among the script's stations
  double idleAsk_ = 0.25;     // the idle time the station asked for last
  std::unique_ptr<std::ifstream> tncFile_;  // "tnclines": the file, while there is more of it
  std::string tncLines_;      // its lines read and not yet handed to channel 1, each ending in CR
  std::size_t tncLinesAt_ = 0;
  char tncLast_ = '\r';       // the last character kept: a line end after it is an empty line
  std::string& name_;
  std::vector<ScriptCommand>& commands_;
  std::size_t& next_;
  double& waitRemaining_;
  // A "pause" or "until" on wall time.
  struct RealWait {
    ScriptCommand condition;  // for until: expect's arguments
    std::string seconds;
    std::chrono::steady_clock::time_point deadline;
  };
  std::optional<RealWait> realWait_;
  std::size_t sentMark_ = 0;
  bool started_ = false;
  bool& loadError_;
  bool& endExpected_;  // "expect end": the station may end early
  bool& scriptEnded_;  // the last command ran and the script ended the station
  bool& failed_;
};

}  // namespace zolt
