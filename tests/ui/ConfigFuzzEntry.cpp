#include "ConfigFuzzEntry.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/MainLoop.h"
#include "app/StartUp.h"
#include "core/Facade.h"
#include "core/Recovery.h"
#include "core/Tables.h"
#include "core/TablesDump.h"
#include "platform/Headless.h"
#include "ui/ConfigFile.h"
#include "../FuzzSupport.h"

namespace zolt {

namespace {

namespace fs = std::filesystem;

using fuzzing::Check;

const fs::path& StationDirectory() {
  static const fs::path dir = fuzzing::ScratchDirectory("config");
  return dir;
}

void CheckStation(Station& st) {
  Check(st.positCount >= 0 && st.positCount < MAX_POSITS);
  Check(st.latestCount >= 0 && st.latestCount < MAX_LATEST);
  Check(st.positIndex >= -1 && st.positIndex <= st.positCount);
  for (const StationRow& r : st.PositList) Check(r.str().size() == 80);
  for (const LatestRow& r : st.LatestList) Check(r.str().size() == LATEST_WIDTH);
}

// What alt-C writes, read back as the next start would: nothing a saved
// file held may change on the way.
void CheckSavedFileReadsBack(Station& st) {
  std::vector<std::string> saved = ConfigLines(st);
  const std::string name = "\\CFIG403.RTT";
  st.fileContext = name;
  st.lastError = 0;
  if (!OpenFile(st, 4, name, FileMode::Output)) return;
  for (const std::string& line : saved) WriteLine(st, 4, line);
  CloseFile(st, 4);
  if (st.lastError != 0) return;
  st.ui.configFileName = name;
  ReadConfig(st);
  Check(st.lastError == 0);
  Check(ConfigLines(st) == saved);
}

}  // namespace

void RunConfigFuzzInput(const uint8_t* data, std::size_t size) {
  const fs::path& dir = StationDirectory();
  {
    std::ofstream out(dir / "CFIG403.ZOL", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  fs::remove(dir / "CFIG403.RTT");
  HeadlessPlatform hp;
  hp.files.SetRoot(dir.string());
  hp.files.SetFallbackRoot(ZOLT_DATA_DIR);
  hp.SetClock(3, 14, 2024, 10, 30, 0);
  // Prompts and the fatal report wait for keys that never come: time
  // passes, and a station still waiting after a long while is ended.
  int idles = 0;
  hp.onIdle = [&](double seconds) {
    if (++idles > 2000) throw ProgramEnd{0};
    hp.Advance(seconds);
  };
  Station st(hp);
  RunUntilEnd(st, [&] {
    StartUp(st, {});
    CheckStation(st);
    for (int turn = 0; turn < 40; ++turn) {
      MainLoopTurn(st);
      CheckStation(st);
      hp.Advance(0.7);
    }
    CheckSavedFileReadsBack(st);
    Check(!DumpTables(st, TablesDetail::All).empty());
  });
}

}  // namespace zolt
