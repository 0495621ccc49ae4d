#pragma once
// Settings the 27-line configuration file has no line for: plain
// "name = value" lines in "ZOLT.SET" of the station directory, and
// "--set NAME=VALUE" on the command line (which wins, and is not saved).
// Names are compared without regard to case; lines the station does not
// know are kept and written back, so a newer station's settings survive an
// older one.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zolt {

struct Station;

constexpr const char* SETTINGS_FILE = "\\ZOLT.SET";
constexpr std::size_t MAX_SETTING_LINE = 512;

struct SettingsState {
  std::vector<std::pair<std::string, std::string>> file;       // as read, in file order
  std::vector<std::pair<std::string, std::string>> overrides;  // from the command line
  std::vector<int> badLines;                                   // lines that were not "name = value"
  // Every line of the file as read, so that a save keeps the operator's
  // comments, blank lines and lines of another form where they stood.
  std::vector<std::string> lines;
};

std::string Setting(const Station& st, std::string_view name, std::string_view fallback = {});
// A number setting: the fallback when it is missing or no number, else
// kept within low..high.
double NumberSetting(const Station& st, std::string_view name, double fallback, double low, double high);
// A list setting ("CLUB, ARES"): its comma-separated entries, blank-trimmed
// and upper-cased, empty ones left out.
std::vector<std::string> ListSetting(const Station& st, std::string_view name);
// Changes (or adds) a setting that SaveSettings writes to the file.
void SetSetting(Station& st, std::string_view name, std::string value);
// "NAME=VALUE" from the command line; false when it is not of that form.
bool OverrideSetting(Station& st, std::string_view assignment);
// Reads the file; a missing file is no error (every setting then has its
// default). Returns false only when the file exists and could not be read.
bool ReadSettings(Station& st);
// Writes the file through a temporary file, every line read where it stood
// (a setting's with its value now) and new settings after them; false when
// it did not reach the disk (the old file then stays).
bool SaveSettings(Station& st);
// Splits one "name = value" line; false for a line of another form.
// Blank lines and "#" comments give an empty name and true.
bool ParseSettingLine(std::string_view line, std::string& name, std::string& value);

}  // namespace zolt
