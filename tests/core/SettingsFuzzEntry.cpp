#include "SettingsFuzzEntry.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Settings.h"
#include "core/Station.h"
#include "platform/Headless.h"
#include "../FuzzSupport.h"

namespace zolt {

namespace {

namespace fs = std::filesystem;

using fuzzing::Check;

const fs::path& StationDirectory() {
  static const fs::path dir = fuzzing::ScratchDirectory("settings");
  return dir;
}

// A value the station took from the file is one line of plain text: it
// can never carry a line end or a control character into a device name.
void CheckValue(const std::string& value) {
  Check(value.size() <= MAX_SETTING_LINE);
  for (unsigned char c : value) Check(c >= 32 && c != 127);
}

}  // namespace

void RunSettingsFuzzInput(const uint8_t* data, std::size_t size) {
  const fs::path& dir = StationDirectory();
  {
    std::ofstream out(dir / "ZOLT.SET", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  HeadlessPlatform hp;
  hp.files.SetRoot(dir.string());
  Station st(hp);
  if (!ReadSettings(st)) return;
  Check(st.settings.file.size() <= 1000);
  for (const auto& [name, value] : st.settings.file) {
    Check(!name.empty());
    CheckValue(value);
    CheckValue(Setting(st, name));
  }
  CheckValue(Setting(st, "com1", "/dev/ttyS0"));
  // Each line of the file as a command-line setting: the command line wins.
  std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  for (int n = 0; n < 50 && start < text.size(); ++n) {
    std::size_t end = text.find_first_of("\r\n", start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    std::string name, value;
    if (OverrideSetting(st, line) && ParseSettingLine(line, name, value)) Check(Setting(st, name) == value);
  }
  // Saved and read back, the file holds the same settings in the same
  // order, and the lines of another form where they stood.
  auto before = st.settings.file;
  auto badBefore = st.settings.badLines;
  Check(SaveSettings(st));
  Check(ReadSettings(st));
  Check(st.settings.file == before);
  Check(st.settings.badLines == badBefore);
}

}  // namespace zolt
