#include "ui/ConfigFile.h"

#include <cctype>
#include <functional>

#include "core/Facade.h"
#include "core/Tables.h"
#include "core/TextRows.h"
#include "map/Plot.h"
#include "platform/Errors.h"
#include "platform/Serial.h"

namespace zolt {

namespace {

enum class Kind { Text, Baud, Number, Truth, WholeLine };

// One line of the configuration file after line 1: how it is read and
// written, and the value it holds.
struct ConfigField {
  // The kind says which accessor may be called: the makers below fill just one of the three, and
  // calling an empty std::function throws.
  Kind kind;
  std::function<std::string&(Station&)> text;
  std::function<float&(Station&)> number;
  std::function<bool&(Station&)> truth;
};

ConfigField TextField(std::function<std::string&(Station&)> f) { return {Kind::Text, std::move(f), {}, {}}; }
// A baud rate is a text on its line ("9600"); a number past what a serial
// line takes is refused there, so it never reaches the port settings.
ConfigField BaudField(std::function<std::string&(Station&)> f) { return {Kind::Baud, std::move(f), {}, {}}; }
ConfigField LineField(std::function<std::string&(Station&)> f) { return {Kind::WholeLine, std::move(f), {}, {}}; }
ConfigField NumberField(std::function<float&(Station&)> f) { return {Kind::Number, {}, std::move(f), {}}; }
ConfigField TruthField(std::function<bool&(Station&)> f) { return {Kind::Truth, {}, {}, std::move(f)}; }

// Lines 2 to 27, in file order.
const std::vector<ConfigField>& Fields() {
  static const std::vector<ConfigField> fields = {
      TextField([](Station& s) -> std::string& { return s.tncPort; }),
      TextField([](Station& s) -> std::string& { return s.tncType; }),
      TruthField([](Station& s) -> bool& { return s.aeaTnc; }),
      TruthField([](Station& s) -> bool& { return s.tncPresent; }),
      BaudField([](Station& s) -> std::string& { return s.tncBaud; }),
      TruthField([](Station& s) -> bool& { return s.satnavEnabled; }),
      NumberField([](Station& s) -> float& { return s.mapView.centreLat; }),
      NumberField([](Station& s) -> float& { return s.mapView.centreLon; }),
      NumberField([](Station& s) -> float& { return s.mapView.range; }),
      TextField([](Station& s) -> std::string& { return s.ui.configSpare; }),
      LineField([](Station& s) -> std::string& { return s.unprotoPath; }),
      TextField([](Station& s) -> std::string& { return s.ui.configReserved; }),
      TruthField([](Station& s) -> bool& { return s.hfMode; }),
      TruthField([](Station& s) -> bool& { return s.gpsEnabled; }),
      TextField([](Station& s) -> std::string& { return s.auxPort; }),
      TruthField([](Station& s) -> bool& { return s.singlePortMode; }),
      TruthField([](Station& s) -> bool& { return s.hspMode; }),
      BaudField([](Station& s) -> std::string& { return s.auxBaud; }),
      TruthField([](Station& s) -> bool& { return s.wxEnabled; }),
      TruthField([](Station& s) -> bool& { return s.dfEnabled; }),
      TruthField([](Station& s) -> bool& { return s.rainGauge; }),
      NumberField([](Station& s) -> float& { return s.auxRefreshPeriod; }),
      NumberField([](Station& s) -> float& { return s.auxTxPeriod; }),
      NumberField([](Station& s) -> float& { return s.ui.configReservedNumber; }),
      NumberField([](Station& s) -> float& { return s.utcOffset; }),
      TruthField([](Station& s) -> bool& { return s.beepsOff; }),
  };
  return fields;
}

// One comma-separated text item: leading blanks skipped, a quoted item ends
// at its closing quote, any other at a comma; trailing blanks dropped.
// `clean` is false when more follows the item on the line.
std::string TextItem(const std::string& line, bool& clean) {
  std::string s = TrimLeft(line);
  std::string item, rest;
  if (!s.empty() && s[0] == '"') {
    // Without a closing quote the item runs to the end of the line and nothing is left over, so
    // the line still counts as clean.
    auto close = s.find('"', 1);
    item = s.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    rest = close == std::string::npos ? "" : s.substr(close + 1);
  } else {
    auto comma = s.find(',');
    item = TrimRight(s.substr(0, comma));
    // The comma stays in the rest, so even a comma with nothing after it makes the line unclean:
    // "COM1,9" gives the item COM1 and clean false.
    rest = comma == std::string::npos ? "" : s.substr(comma);
  }
  clean = TrimRight(TrimLeft(rest)).empty();
  return item;
}

// Digits only, and more than the fastest serial line takes.
bool BaudTooHigh(const std::string& item) {
  if (item.empty() || item.find_first_not_of("0123456789") != std::string::npos) return false;
  // Leading zeros go first so that the length test compares real size: "0009600" becomes "9600",
  // and a text of zeros becomes empty and passes.
  std::string digits = item.substr(std::min(item.find_first_not_of('0'), item.size()));
  // A text with more digits than MAX_BAUD is refused on length alone, before std::stol could throw
  // on a number too large for a long.
  return digits.size() > std::to_string(MAX_BAUD).size() || (!digits.empty() && std::stol(digits) > MAX_BAUD);
}

std::string Description(const std::string& name) {
  std::string n = name;
  if (!n.empty() && n[0] == '\\') n.erase(0, 1);
  return n;
}

std::string NumberLine(float x) { return NumberText(x) + " "; }

// Texts are written bare; only a text that a quoted item gave (one with a
// comma, or blanks at an end) is quoted again, or the next start would cut it.
std::string ItemLine(const std::string& text) {
  bool needsQuotes = text.find(',') != std::string::npos || (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  return needsQuotes && text.find('"') == std::string::npos ? "\"" + text + "\"" : text;
}

std::string DefaultOwnTail(Station& st) { return " " + st.dtgField + st.timeTag + "/0000.00N/00000.00W/Default Posit"; }

}  // namespace

std::string ConfigExtension(const std::vector<std::string>& args) {
  std::string line;
  // The arguments are joined with blanks before the search, so "/" and "GPS" given apart become "/
  // GPS"; the three characters taken then start with a blank and the result is ZOL.
  for (const std::string& a : args) line += (line.empty() ? "" : " ") + a;
  int slash = Find(line, "/");
  if (slash == 0) return "ZOL";
  // Only letters and digits name a configuration file: the switch can never
  // reach another directory.
  std::string ext;
  // The loop stops at the first other character instead of skipping it: "/w-x" gives W, not WX.
  for (char c : Mid(line, slash + 1, 3)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) break;
    ext += c;
  }
  return ext.empty() ? "ZOL" : UpperCase(ext);
}

std::string ConfigFileNameFor(const std::string& extension) { return "\\CFIG403." + extension; }

void ApplyConfigLines(Station& st, const std::vector<std::string>& lines) {
  // The report of an earlier read is dropped first. Fields beyond the last line given keep the
  // station's values, and lines past the table are counted but not applied.
  st.ui.configBadLines.clear();
  st.ui.configLinesRead = static_cast<int>(lines.size());
  st.ui.configTooLong = static_cast<int>(lines.size()) > CONFIG_LINES;
  auto bad = [&](int n) { st.ui.configBadLines.push_back(n); };

  {
    std::string own = lines.empty() ? std::string() : TrimRight(lines[0]);
    if (TrimLeft(Left(own, 9)).empty()) {
      bad(1);
      st.PositList[0] = "NOCALL   " + DefaultOwnTail(st);
    } else {
      st.PositList[0] = own;
    }
    // Either way, columns 11 to 16 get the station's present st.Dtg, so the time saved in the file
    // is not carried over.
    st.PositList[0].PutAt(11, 6, st.Dtg);
  }
  const auto& fields = Fields();
  for (std::size_t i = 0; i < fields.size() && i + 1 < lines.size(); ++i) {
    const ConfigField& f = fields[i];
    const std::string& line = lines[i + 1];
    int n = static_cast<int>(i) + 2;
    switch (f.kind) {
      case Kind::WholeLine:
        f.text(st) = line;
        break;
      case Kind::Text:
      case Kind::Baud: {
        bool clean = true;
        std::string item = TextItem(line, clean);
        if (f.kind == Kind::Baud && BaudTooHigh(item)) {
          bad(n);
          break;
        }
        f.text(st) = item;
        // Unlike a refused rate or number, an item with something after it is still taken; the
        // line is listed as bad because the rest of it was dropped.
        if (!clean) bad(n);
        break;
      }
      case Kind::Number:
      case Kind::Truth:
        // The test comes before the parse, so a text that is not a number leaves the field as it
        // was. For a truth value, zero is false and other numbers are true.
        if (!IsNumberText(line)) {
          bad(n);
          break;
        }
        if (f.kind == Kind::Number) f.number(st) = static_cast<float>(ParseNumber(line));
        else f.truth(st) = ParseNumber(line) != 0;
        break;
    }
  }
}

// When the file cannot be opened, the station's fields and the report in st.ui stay untouched. The
// loop may take 28 lines, one above CONFIG_LINES, which is what sets configTooLong.
void ReadConfig(Station& st) {
  st.fileContext = st.ui.configFileName;
  OpenFile(st, 3, st.ui.configFileName, FileMode::Input);
  if (st.lastError != 0) return;
  std::vector<std::string> lines;
  // One line more than the format has tells a long file from a full one.
  while (static_cast<int>(lines.size()) <= CONFIG_LINES && !AtEnd(st, 3)) lines.push_back(ReadFileLine(st, 3));
  CloseFile(st, 3);
  ApplyConfigLines(st, lines);
}

std::vector<std::string> ConfigLines(Station& s) {
  std::vector<std::string> lines{s.PositList[0].Trimmed()};
  for (const ConfigField& f : Fields()) {
    switch (f.kind) {
      case Kind::Text:
      case Kind::Baud: lines.push_back(ItemLine(f.text(s))); break;
      case Kind::WholeLine: lines.push_back(f.text(s)); break;
      case Kind::Number: lines.push_back(NumberLine(f.number(s))); break;
      case Kind::Truth: lines.push_back(NumberLine(static_cast<float>(TruthNumber(f.truth(s))))); break;
    }
  }
  return lines;
}

std::string ConfigUnreadText(const Station& st) {
  return Description(st.ui.configFileName) + ": not read (no plain file, or refused) - set-up questions asked";
}

std::string ConfigProblemText(const Station& st) {
  const UiState& ui = st.ui;
  bool shortFile = ui.configLinesRead >= 0 && ui.configLinesRead < CONFIG_LINES;
  if (ui.configBadLines.empty() && !shortFile && !ui.configTooLong) return {};
  const std::string tail = " - start values used (alt-C saves)";
  std::string t = Description(ui.configFileName) + ":";
  if (ui.configLinesRead == 0) return t + " empty" + tail;
  std::string parts;
  if (!ui.configBadLines.empty()) {
    parts += ui.configBadLines.size() == 1 ? " line" : " lines";
    int shown = 0;
    for (int n : ui.configBadLines) {
      if (++shown > 5) {
        parts += "...";
        break;
      }
      parts += NumberText(static_cast<float>(n));
    }
    parts += " bad";
  }
  if (shortFile) parts += (parts.empty() ? "" : ",") + std::string(" ends at line") + NumberText(static_cast<float>(ui.configLinesRead));
  if (ui.configTooLong) parts += (parts.empty() ? "" : ",") + std::string(" too long");
  // The middle is cut, not the tail, so the alt-C hint stays whole: the tail takes 34 of the 80
  // columns and leaves 46 for the name and the faults.
  return Left(t + parts, 80 - Length(tail)) + tail;
}

void ChooseConfigName(Station& st) {
  PrintAt(st, 24, 1, FitWidth(" You may specify a 3 char extension to your CFIG filename so that when you", 80));
  PrintAt(st, 25, 1, FitWidth(" invoke ZOLT from DOS, you can use a /XXX switch to choose your CFIG file.", 80));
  FrameRows(st, 24, 25, FrameColour::Info);
  OpenPrompt(st);
  std::string answer = TrimRight(TrimLeft(ReadAnswer(st, "Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) (ZOL)", 8)));
  // A "/" is put before a bare answer so that ConfigExtension can find it: "gps" becomes "/gps"
  // and then \CFIG403.GPS. The new name stays in st.ui, so a later read, save or delete uses it
  // too.
  st.ui.configFileName = answer.empty() ? ConfigFileNameFor("ZOL")
                                        : ConfigFileNameFor(ConfigExtension({answer[0] == '/' ? answer : "/" + answer}));
}

void SaveConfig(Station& st) {
  st.positIndex = 0;
  LoadPlotItem(st, 0);
  st.mapView.cursorLat = st.map.plot.lat;
  st.mapView.cursorLon = st.map.plot.lon;
  st.CurrentScreen = ScreenId::Map;
  ChooseConfigName(st);
  PrintAt(st, 23, 1, Spaces(80));  // no part of the question is left beside the notice
  PrintAt(st, 23, 1, "Saving Configuration to " + st.ui.configFileName + "...");
  // A file that did not reach the disk is not reported as saved.
  if (WriteConfigFile(st)) Print(st, "  DONE!", PrintEnd::Semicolon);
}

bool WriteConfigFile(Station& st) {
  st.fileContext = st.ui.configFileName;
  if (!OpenFile(st, 4, st.ui.configFileName, FileMode::Output)) return false;
  for (const std::string& line : ConfigLines(st)) WriteLine(st, 4, line);
  CloseFile(st, 4);
  // Checked after the close, so that an error left by the writes or by the close itself makes the
  // save fail.
  if (st.lastError != 0) return false;
  st.ui.configBadLines.clear();
  st.ui.configLinesRead = CONFIG_LINES;
  st.ui.configTooLong = false;
  return true;
}

void SaveOrDeleteConfig(Station& st) {
  OpenPrompt(st);
  Print(st, "Save configuration file or Delete it (S or D)? _", PrintEnd::Semicolon);
  std::string key = ReadKeyAnswer(st);
  if (key == "S") {
    SaveConfig(st);
  } else if (key == "D") {
    st.fileContext = st.ui.configFileName;
    // An error left from earlier work would otherwise look like a failed delete and keep the call
    // from being cleared.
    st.lastError = 0;
    DeleteFile(st, st.ui.configFileName);
    if (st.lastError != 0) return;
    // Nine blanks in the call columns are what ApplyConfigLines takes for a row without a call;
    // the rest of the row is kept.
    st.PositList[0].PutAt(1, 9, Spaces(9));
    st.myCall.clear();
    OpenPrompt(st);
    Print(st, st.ui.configFileName + " has been deleted.  Quit and RESTART program to reconfigure.", PrintEnd::Semicolon);
  }
}

}  // namespace zolt
