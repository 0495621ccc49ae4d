/*
 * Keeps the station's named settings as text, read from a file of "name = value" lines, and turns
 * them into texts, numbers or lists when asked. Two lists in the station's settings hold them: the
 * file's own values and the overrides, which win in a lookup and are not written by a save.
 * ReadSettings fills the first list and also keeps each line it reads, so that SaveSettings can
 * put comments and refused lines back where they stood. Changes made between the two stay in
 * memory until a save.
 */
#include "core/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/Station.h"

namespace zolt {

namespace {

// The file channel the settings use: free of the channels the station's
// own files use.
constexpr int SETTINGS_CHANNEL = 9;

// Letter case does not count, so "Modern" and "modern" are one setting. The casts matter: tolower
// is undefined for a negative char.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool ValidName(std::string_view n) {
  if (n.empty() || n.size() > 40) return false;
  return std::all_of(n.begin(), n.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

const std::string* Find(const std::vector<std::pair<std::string, std::string>>& list, std::string_view name) {
  for (const auto& [n, v] : list)
    if (SameName(n, name)) return &v;
  return nullptr;
}

// The setting a line of the file holds, as the reader takes it; empty for
// a comment, a blank line or a line of another form.
std::string SettingName(const std::string& line) {
  std::string name, value;
  if (line.size() > MAX_SETTING_LINE || !ParseSettingLine(line, name, value)) return {};
  return name;
}

std::string SettingLine(const std::string& name, const std::string& value) {
  // A line read at the longest the reader takes has no room for the
  // blanks around "=": it is written without them, or it would be lost.
  std::string line = name + " = " + value;
  if (line.size() > MAX_SETTING_LINE) line = name + "=" + value;
  return line;
}

}  // namespace

// True with an empty name means a comment or blank line, so callers must test the name as well.
// Both outputs are cleared first, so `line` must not be a view into either of them; they stay
// empty when the line is refused.
bool ParseSettingLine(std::string_view line, std::string& name, std::string& value) {
  name.clear();
  value.clear();
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == '#') return true;
  // The first "=" divides the line, so "a = b=c" gives the name "a" and the value "b=c".
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  std::string_view n = Trim(t.substr(0, eq));
  if (!ValidName(n)) return false;
  std::string_view v = Trim(t.substr(eq + 1));
  // Tabs at the ends are already trimmed, but one inside the value refuses the line.
  for (unsigned char c : v)
    if (c < 32 || c == 127) return false;
  name = n;
  value = v;
  return true;
}

// An override set to an empty value still counts as found, so it hides both the file's value and
// the fallback.
std::string Setting(const Station& st, std::string_view name, std::string_view fallback) {
  if (const std::string* v = Find(st.settings.overrides, name)) return *v;
  if (const std::string* v = Find(st.settings.file, name)) return *v;
  return std::string(fallback);
}

double NumberSetting(const Station& st, std::string_view name, double fallback, double low, double high) {
  std::string text = Setting(st, name);
  double value = fallback;
  if (text.empty()) return fallback;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12x" gives the fallback, not 12. The fallback is returned as
  // it is, without being held to the range.
  if (ec != std::errc() || end != text.data() + text.size()) return fallback;
  return std::clamp(value, low, high);
}

std::vector<std::string> ListSetting(const Station& st, std::string_view name) {
  std::vector<std::string> entries;
  std::string text = Setting(st, name);
  std::size_t from = 0;
  // The last entry has no comma after it, so the text's end stands in for one and `from` then
  // passes the size, ending the loop. "ab, ,c" gives "AB" and "C".
  while (from <= text.size()) {
    std::size_t comma = std::min(text.find(',', from), text.size());
    std::string entry = text.substr(from, comma - from);
    entry.erase(0, entry.find_first_not_of(" \t"));
    entry.erase(entry.find_last_not_of(" \t") + 1);
    for (char& c : entry) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!entry.empty()) entries.push_back(std::move(entry));
    from = comma + 1;
  }
  return entries;
}

// A name already listed keeps its place and spelling and takes the new value, so of two lines in
// the file with one name the later wins.
void SetSetting(Station& st, std::string_view name, std::string value) {
  for (auto& [n, v] : st.settings.file)
    if (SameName(n, name)) {
      v = std::move(value);
      return;
    }
  st.settings.file.emplace_back(std::string(name), std::move(value));
}

bool OverrideSetting(Station& st, std::string_view assignment) {
  std::string name, value;
  if (!ParseSettingLine(assignment, name, value) || name.empty()) return false;
  for (auto& [n, v] : st.settings.overrides)
    if (SameName(n, name)) {
      v = value;
      return true;
    }
  st.settings.overrides.emplace_back(name, value);
  return true;
}

bool ReadSettings(Station& st) {
  Files& files = st.io().files;
  st.settings.file.clear();
  st.settings.badLines.clear();
  st.settings.lines.clear();
  if (!files.Exists(SETTINGS_FILE)) return true;
  if (files.Open(SETTINGS_CHANNEL, SETTINGS_FILE, FileMode::Input) != 0) return false;
  std::string line, name, value;
  for (int n = 1; !files.AtEnd(SETTINGS_CHANNEL) && n <= 1000; ++n) {
    if (files.ReadLine(SETTINGS_CHANNEL, line) != 0) break;
    // Kept before parsing, so that a refused line also survives the next save.
    st.settings.lines.push_back(line);
    if (line.size() > MAX_SETTING_LINE || !ParseSettingLine(line, name, value)) {
      st.settings.badLines.push_back(n);
      continue;
    }
    if (!name.empty()) SetSetting(st, name, value);
  }
  files.Close(SETTINGS_CHANNEL);
  return true;
}

bool SaveSettings(Station& st) {
  Files& files = st.io().files;
  if (files.Open(SETTINGS_CHANNEL, SETTINGS_FILE, FileMode::Output) != 0) return false;
  int error = 0;
  // The first error is kept and later writes are skipped, so a successful close cannot hide it.
  auto write = [&](const std::string& line) {
    if (error == 0) error = files.WriteLine(SETTINGS_CHANNEL, line);
  };
  if (st.settings.lines.empty()) write("# ZOLT settings: name = value");
  std::vector<bool> written(st.settings.file.size());
  for (const std::string& line : st.settings.lines) {
    std::string name = SettingName(line);
    std::size_t i = 0;
    while (!name.empty() && i < st.settings.file.size() && !SameName(st.settings.file[i].first, name)) ++i;
    // Lines without a setting go back unchanged.
    if (name.empty() || i == st.settings.file.size()) {
      write(line);
      continue;
    }
    // A setting given on two lines keeps both, each with the value in
    // force, so that every other line keeps its number.
    written[i] = true;
    write(SettingLine(name, st.settings.file[i].second));
  }
  // Settings that no kept line holds, such as those added since the file was read, go at the end.
  for (std::size_t i = 0; i < st.settings.file.size(); ++i)
    if (!written[i]) write(SettingLine(st.settings.file[i].first, st.settings.file[i].second));
  // A failed write makes Close drop the temporary file, so the old file stays.
  int closed = files.Close(SETTINGS_CHANNEL);
  return error == 0 && closed == 0;
}

}  // namespace zolt
