#pragma once
// The headless station's script: read, then run alongside the stations it
// names. Whenever a station has nothing to do (it waits for a key, a typed
// line or time), the next command is carried out; when the script ends, the
// station ends. docs/headless.md describes the commands.
#include <memory>
#include <string>

#include "core/Station.h"
#include "harness/StationRun.h"
#include "harness/World.h"
#include "platform/Headless.h"

namespace zolt {

class HeadlessScript {
 public:
  // `st` on `hp` is the script's first station.
  HeadlessScript(Station& st, HeadlessPlatform& hp);
  ~HeadlessScript();
  // False with `error` set when the file cannot be read or a line is wrong
  // (each wrong line is reported on standard error with its number).
  bool Load(const std::string& path, std::string& error);
  bool LoadText(const std::string& text, const std::string& name = "script");
  // Runs the script to its end; returns the process exit code (0 when every
  // expectation held).
  int Run();
  // Where the first station's "sim" devices find the channel the script's
  // stations share (for PrepareStation).
  std::shared_ptr<SimChannel>* Air() { return &world_.air; }

 private:
  Station& st_;
  World world_;
  std::unique_ptr<StationRun> first_;
};

}  // namespace zolt
