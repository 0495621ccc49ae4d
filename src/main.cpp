// zolt: the station program. Everything but this file lives in the layer
// libraries.
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MainLoop.h"
#include "core/Recovery.h"
#include "core/Settings.h"
#include "app/StartUp.h"
#include "core/Station.h"
#include "harness/HeadlessScript.h"
#include "platform/Headless.h"
#include "transmit/Housekeeping.h"
#include "platform/Window.h"

using namespace zolt;

namespace {

int RunHeadless(const Options& o) {
  HeadlessPlatform hp;
  Station st(hp);
  HeadlessScript script(st, hp);
  PrepareStation(hp, st, o, script.Air());
  // Headless, COM1 and COM2 are in-memory lines unless a device is named,
  // on the command line or in the settings.
  hp.namedDevice[1] = !o.com1.empty() ? o.com1 : SettingsDevice(st, o, "com1");
  hp.namedDevice[2] = !o.com2.empty() ? o.com2 : SettingsDevice(st, o, "com2");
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
  Station st(*platform);
  PrepareStation(*platform, st, o);
  return RunUntilEnd(st, [&] {
    StartUp(st, o.stationArgs);
    MainLoop(st);
  });
}
