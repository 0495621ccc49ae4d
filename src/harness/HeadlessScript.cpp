/*
 * Loads a script into the shared World and runs the first station against it. Load or LoadText
 * must come before Run, since they fill the command list and set it back to its first command. Run
 * then turns the station's end into an exit code, checking that no commands were left over.
 */
#include "harness/HeadlessScript.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "core/Recovery.h"

namespace zolt {

// The first station is built on world_, so world_ must stay declared before first_ in the class.
HeadlessScript::HeadlessScript(Station& st, HeadlessPlatform& hp)
    : st_(st), first_(std::make_unique<StationRun>(st, hp, world_, 0)) {
  world_.stations.push_back(first_.get());
}

HeadlessScript::~HeadlessScript() { world_.EndStations(); }

bool HeadlessScript::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  bool ok = LoadText(ss.str(), path);
  if (!ok) error = "script has errors";
  return ok;
}

bool HeadlessScript::LoadText(const std::string& text, const std::string& name) {
  ParsedScript parsed = ParseScript(text, StationRun::Shapes());
  for (const ScriptError& e : parsed.errors) std::cerr << name << ":" << e.line << ": " << e.text << "\n";
  // The name also serves to find files beside the script, so it should be the script's real path
  // when there is one. Commands are stored even when there are errors; the caller has to heed the
  // result.
  world_.scriptPath = name;
  world_.commands = std::move(parsed.commands);
  world_.next = 0;
  return parsed.errors.empty();
}

int HeadlessScript::Run() {
  // Commands before "station" or "start" prepare the machine.
  int code = RunUntilEnd(st_, [this] { first_->RunScript(); });
  world_.EndStations();
  // A station that ended on its own (quit, fatal report) must not let the
  // rest of the script pass unchecked.
  if (!world_.scriptEnded && !world_.failed && !world_.endExpected && world_.next < world_.commands.size()) {
    const ScriptCommand& c = world_.commands[world_.next];
    std::cerr << world_.scriptPath << ":" << c.line << ": the station ended before \"" << c.verb
              << "\" ran (write \"expect end\" where it is meant to end)\n";
    // A station that ended with 0 still yields 1 here, and a code of its own is kept.
    return code == 0 ? 1 : code;
  }
  return code;
}

}  // namespace zolt
