#pragma once
// The headless station's script: one command per line, run alongside the
// station. Whenever the station has nothing to do (it waits for a key, a
// typed line or time), the next command is carried out; when the script
// ends, the station ends.
#include <chrono>
#include <functional>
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
  void View(const ScriptCommand& c);
  void Title(const ScriptCommand& c);
  void Expect(const ScriptCommand& c);
  bool DrawCommand(const ScriptCommand& c);
  void SetSwitch(const ScriptCommand& c);
  void Fail(const ScriptCommand& c, const std::string& expected, const std::string& found);
  void WriteOutput(const std::string& path, const std::string& text);

  Station& st_;
  HeadlessPlatform& hp_;
  std::string name_;
  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  double waitRemaining_ = 0;
  // A "pause" or "until" on wall time.
  struct RealWait {
    ScriptCommand condition;  // for until: expect's arguments
    std::string seconds;
    std::chrono::steady_clock::time_point deadline;
  };
  std::optional<RealWait> realWait_;
  std::size_t sentMark_ = 0;
  bool started_ = false;
  bool loadError_ = false;
  bool endExpected_ = false;  // "expect end": the station may end early
  bool scriptEnded_ = false;  // the last command ran and the script ended the station
  bool failed_ = false;
};

}  // namespace zolt
