// zolt: the station program. Everything but this file lives in zolt_lib.
#include <iostream>
#include <string>
#include <vector>

#include "core/CommandLine.h"
#include "core/MainLoop.h"
#include "core/Recovery.h"
#include "core/HeadlessScript.h"
#include "core/StartUp.h"
#include "core/Station.h"
#include "platform/Headless.h"
#include "platform/Window.h"

using namespace zolt;

namespace {

void SetUpFiles(Platform& p, const Options& o) {
  if (!o.com1.empty()) p.devices.com1 = o.com1;
  if (!o.com2.empty()) p.devices.com2 = o.com2;
  p.files.SetRoot(o.directory.empty() ? "." : o.directory);
  p.files.SetFallbackRoot(ZOLT_DATA_DIR);
}

int RunHeadless(const Options& o) {
  HeadlessPlatform hp;
  SetUpFiles(hp, o);
  // Headless, COM1 and COM2 are in-memory lines unless a device is named.
  hp.namedDevice[1] = o.com1;
  hp.namedDevice[2] = o.com2;
  Station st(hp);
  HeadlessScript::startUp = [](Station& s, const std::vector<std::string>& args) { StartUp(s, args); };
  HeadlessScript script(st, hp);
  std::string error;
  if (!script.Load(o.script, error)) {
    std::cerr << "zolt: " << error << "\n";
    return 2;
  }
  return script.Run();
}

}  // namespace

int main(int argc, char** argv) {
  Options o = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!o.error.empty()) {
    std::cerr << "zolt: " << o.error << "\n" << UsageText();
    return 2;
  }
  if (o.help) {
    std::cout << UsageText();
    return 0;
  }
  if (o.version) {
    std::cout << "ZOLT " << VERSION_TEXT << "\n";
    return 0;
  }
  if (o.headless) return RunHeadless(o);
  std::string error;
  auto platform = CreateWindowPlatform(error);
  if (!platform) {
    std::cerr << "zolt: " << error << "\n";
    return 1;
  }
  SetUpFiles(*platform, o);
  Station st(*platform);
  return RunUntilEnd(st, [&] {
    StartUp(st, o.stationArgs);
    MainLoop(st);
  });
}
