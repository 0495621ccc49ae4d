#include "transmit/ObjectEntry.h"

#include <algorithm>

#include "core/Facade.h"
#include "devices/DirectionFinding.h"
#include "map/LocalMaps.h"
#include "map/MapView.h"
#include "map/Plot.h"
#include "map/Selection.h"
#include "map/StorePosit.h"
#include "core/ControlPanel.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

std::size_t U(int i) { return static_cast<std::size_t>(i); }

// Symbols of the menu letters "@" to "Z", by character code − 63.
constexpr std::string_view MENU_SYMBOLS = "@'[o#!:&)},+.]x/;-=s\\(>W%Yz";

constexpr int NAME_LENGTH = 9;  // call and object names fill columns 1-9

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The defaults of the questions, read from the stored row as the plotting
// reads it.
struct EntryDefaults {
  std::string symbol, course, speed, comment;
};

std::string FieldDefault(const std::string& text) {
  return ParseNumber(text) == 0 || text.find('%') != std::string::npos ? "000" : text;
}

EntryDefaults ReadDefaults(const StationRow& row) {
  EntryDefaults d;
  d.symbol = row.Cols(44, 1);
  std::string courseText = row.Cols(45, 3), speedText = row.Cols(49, 3);
  d.course = FieldDefault(courseText);
  d.speed = FieldDefault(speedText);
  bool moving = ParseNumber(d.course) != 0 || ParseNumber(d.speed) != 0;
  int commentStart = moving || (courseText == "000" && speedText == "000") ? 53 : 45;
  d.comment = TrimRight(row.Cols(commentStart));
  return d;
}

// Prints a question from row 23, column 1 and reads the answer at `col`.
std::string Ask(Station& st, const std::string& question, int col, int maxLength) {
  PrintAt(st, 23, 1, question);
  Locate(st, 23, col);
  return ReadAnswer(st, "", maxLength);
}

// A course or speed: digits only, the last three kept. Anything else is
// beeped at and asked again, so no text reaches the packet's number fields.
std::string AskThreeDigits(Station& st, const std::string& question, int maxValue) {
  for (;;) {
    std::string a = TrimRight(TrimLeft(Ask(st, question, 23, 6)));
    if (a.empty()) return {};
    if (AllDigits(a)) {
      std::string text = Right("000" + a, 3);
      if (ParseNumber(text) <= maxValue) return text;
    }
    Beep(st);
  }
}

// "/DDMM.mmN/DDDMM.mmW", where the cursor read-out leaves blanks for
// decimals it has not got ("3830   N"): a typed position goes on the air as
// typed, so nothing but digits, the point and blanks may stand in it.
bool ValidPositionText(std::string_view p) {
  if (p.size() != 19 || p[0] != '/' || p[9] != '/') return false;
  auto number = [&](std::size_t from, std::size_t n) {
    bool digit = false;
    for (std::size_t i = from; i < from + n; ++i) {
      if (p[i] >= '0' && p[i] <= '9') digit = true;
      else if (p[i] != ' ' && p[i] != '.') return false;
    }
    return digit;
  };
  bool lat = number(1, 7) && (p[8] == 'N' || p[8] == 'S');
  bool lon = number(10, 8) && (p[18] == 'W' || p[18] == 'E');
  return lat && lon;
}

// The cursor read-out leaves blanks for the decimals it has not got
// ("3830   N"); on the air the point and every digit must stand, so the
// blanks become the zeros they stand for.
std::string FilledPosition(std::string_view p) {
  std::string out(p);
  for (std::size_t i : {5u, 15u})
    if (out[i] == ' ') out[i] = '.';
  for (std::size_t i = 1; i < out.size(); ++i)
    if (out[i] == ' ') out[i] = '0';
  return out;
}

void ShowBadPosition(Station& st) {
  Beep(st);
  ShowNotice(st, " Position not understood: give it as DDMM.mmN and DDDMM.mmW", 12);
}

void ShowFirstRunDone(Station& st) {
  if (!st.firstRun) return;
  st.firstRun = false;
  // The hints were about placing the station: today's map is drawn again
  // without them.
  if (st.rx.modern && st.CurrentScreen == ScreenId::Map) ShowMap(st);
  ShowControlPanel(st);
  OfferLocalMaps(st);
}

void StoreEnteredRow(Station& st, int commentCol);

void QuestionSequence(Station& st, std::string_view positionText) {
  StationRow& stored = st.PositList[U(st.positIndex)];
  StationRow& w = st.rx.decodedPosit;
  w = stored.Cols(1, 10) + st.dtgField + "+" + st.Dtg + std::string(positionText) + stored.Cols(44);
  EntryDefaults d = ReadDefaults(stored);
  ClearStatusLine(st);
  ShowWorkingRow(st);

  std::string symbol = d.symbol;
  ChooseSymbol(st, symbol);
  if (!symbol.empty()) w.PutAt(44, 1, symbol);
  symbol = w.Cols(44, 1);

  std::string courseText = d.course;
  std::string a = AskThreeDigits(st, "Enter new COURSE (" + courseText + ")" + Spaces(26), 360);
  if (!a.empty()) courseText = a;
  w.PutAt(45, 4, courseText + "/");
  double course = ParseNumber(courseText);
  ShowWorkingRow(st);
  ClearStatusLine(st);

  std::string speedText = d.speed;
  a = AskThreeDigits(st, "Enter new SPEED  (" + speedText + ")" + Spaces(7), 999);
  if (!a.empty()) speedText = a;
  w.PutAt(48, 5, "/" + speedText + "/");
  double speed = ParseNumber(speedText);
  ShowWorkingRow(st);

  bool df = symbol == "\\";
  if (df) {
    EnterBeamHeading(st, w, st.positIndex == 0);
    StorePosit(st);
    ShowWorkingRow(st);
  }

  std::string question = "Enter new or modified comments ";
  int commentCol = 45;
  if (df) {
    question += "for  this  Direction Finder? " + Spaces(17);
    commentCol = 61;
  } else if (course != 0 || speed != 0) {
    question += "(or hit CR if same)? " + Spaces(25);
    commentCol = 53;
  } else {
    question += "(or hit CR)? " + Spaces(34);
  }
  // A typed comment leaves column 80 blank; the comment kept by an empty
  // answer keeps all of its characters, so moving a station again and
  // again does not wear its comment away. A direction finder keeps the
  // text its bearing was written with.
  std::string comment = Ask(st, question, commentCol, 80 - commentCol);
  if (comment.empty()) comment = df ? TrimRight(w.Cols(61)) : d.comment;
  w = Left(w.str(), commentCol - 1) + comment;
  ShowWorkingRow(st);

  for (;;) {
    a = TrimRight(TrimLeft(Ask(st, "Enter DAY-TIME (DDHHMM) or CR if now" + Spaces(43), 37, 6)));
    if (a.empty()) break;
    if (AllDigits(a)) {
      w.PutAt(19, 6, Right("000000" + a, 6));
      break;
    }
    Beep(st);
  }
  ShowWorkingRow(st);

  for (;;) {
    a = UpperCase(TrimRight(TrimLeft(Ask(st, "PosCor position correct and accurate (y/n)            ", 43, 3))));
    if (a == "N" || a == "Y") break;
    Beep(st);
  }
  // The questions and the working row leave the screen; the station's own
  // rows are drawn again below when it is stored.
  ClosePrompt(st);
  PrintAt(st, 24, 1, Spaces(80));
  if (st.lastCommand == "FIX") PrintAt(st, 22, 1, Spaces(80));
  if (a == "N") return;
  StoreEnteredRow(st, commentCol);
}

// The working row becomes the station's: stored, plotted, due at once.
void StoreEnteredRow(Station& st, int commentCol) {
  const StationRow& w = st.rx.decodedPosit;
  if (st.lastCommand == "ADD") {
    st.positCount = st.positIndex;
    st.latestCount = st.latestIndex;
    st.PositList[U(st.positIndex)].marked = false;
    st.PositList[U(st.positIndex)].ambiguity = 0;
    st.LatestList[U(st.latestIndex)] = Left(w.str(), 25) + w.Cols(commentCol);
    // The new LATEST row starts with no digipeaters and no packets counted.
    st.LatestList[U(st.latestIndex)].digi.Clear();
    st.LatestList[U(st.latestIndex)].heard.fill(0);
  }
  StorePosition(st, true);
  if (st.lastCommand != "FIX") HookSelected(st);
  float now = SecondsSinceMidnight(st);
  st.PositList[U(st.positIndex)].txPeriod = 5;
  st.PositList[U(st.positIndex)].nextTx = now;
  if (st.positIndex == 0) {
    st.tx.positTxPeriod = 5;
    st.tx.positNextTx = now;
  }
  ShowFirstRunDone(st);
  Locate(st, 25, 1);
  PrintAt(st, 22, 1, "Cursr@");
  st.alarmTriggered = false;
  Unhook(st);
  if (st.tncType != "TNC") {
    PrintAt(st, 25, 1, "****|  After all units are re-positioned,  upload Yard-wide with CTRL-U  |****");
    float h = RowHeight(st);
    DrawBox(st, 0, 24 * h, 630, 25 * h - 1, 14);
  }
}

}  // namespace

std::string SymbolForMenuKey(const std::string& key, const std::string& unchanged) {
  if (key.empty()) return {};
  if (key.size() == 1 && key[0] >= '@' && key[0] <= 'Z') return std::string(1, MENU_SYMBOLS[U(key[0] - '@')]);
  if (key == "`" || key == "*") return key;
  return unchanged;
}

std::string WeatherMenuSymbol(const std::string& key) {
  static const struct {
    char key;
    const char* symbol;
  } WEATHER[] = {{'A', "a"}, {'C', "("}, {'E', "e"}, {'F', "w"}, {'G', "g"},
                 {'P', "p"}, {'R', "\""}, {'S', "*"}, {'W', "_"}};
  if (key.size() != 1 || key[0] < 33 || key[0] > 126) return {};
  for (const auto& w : WEATHER)
    if (key[0] == w.key) return w.symbol;
  return key;
}

void ChooseSymbol(Station& st, std::string& symbol) {
  float h = RowHeight(st);
  PrintAt(st, 24, 1, " Air Bbs Circle Digi Emergency Fire Gateway Hump tcpIp  J  Kross Location Mbox ");
  PrintAt(st, 25, 1, " Node Object Portable Qth Rail Ship Triangle U Vehicle Weathr dXclustr Yacht Z ");
  DrawBox(st, 0, 23 * h, 639, 25 * h - 1, 11);
  OpenPrompt(st);
  Print(st, "Enter letter indicating object type? _", PrintEnd::Semicolon);
  std::string key = ReadKeyAnswer(st);
  if (key == "W") {
    PrintAt(st, 24, 1, " SPECIAL WEATHER SYMBOLS:   Advisory(small craft), Cloudy, Flooding, Gale, fOg  ");
    PrintAt(st, 25, 1, "           Hurricane, PartlyCdy, Rain, Snow, slEEt, $unny, Tstorm, Wx-report    ");
    DrawBox(st, 0, 23 * h, 639, 25 * h - 1, 11);
    symbol = WeatherMenuSymbol(ReadKeyAnswer(st));
    return;
  }
  symbol = SymbolForMenuKey(key, symbol);
}

void ShowWorkingRow(Station& st) {
  PrintAt(st, 24, 1, "POS: " + Left(st.rx.decodedPosit.str(), 75));
  float h = RowHeight(st);
  DrawBox(st, 0, 22 * h - 1, 639, 24 * h - 1, 11);
}

void AddObject(Station& st, std::string_view positionText) {
  if (st.positCount >= st.sizes.posits || st.latestCount >= st.sizes.latest) {
    ShowListsFull(st);
    return;
  }
  if (!ValidPositionText(positionText)) {
    ShowBadPosition(st);
    return;
  }
  st.positIndex = st.positCount + 1;
  st.latestIndex = st.latestCount + 1;
  OpenPrompt(st);
  std::string name = TrimRight(ReadAnswer(st, "Enter callsign or object name to add", NAME_LENGTH));
  if (TrimLeft(name).empty()) {
    st.positIndex = 0;
    return;
  }
  std::string position = FilledPosition(positionText);
  st.PositList[U(st.positIndex)] = FitWidth(name, 10) + st.dtgField + "+******" + position + "/object";
  QuestionSequence(st, position);
}

void PlaceOwnStation(Station& st, std::string_view positionText) {
  if (!ValidPositionText(positionText)) {
    ShowBadPosition(st);
    return;
  }
  st.positIndex = 0;
  st.lastCommand = "FIX";  // the own station, as ctrl-F moves it
  const StationRow& own = st.PositList[0];
  // Symbol and comment stay; the set-up's placeholder becomes a home station.
  std::string tail = TrimRight(own.Cols(44));
  if (tail == "/NewUser") tail = "-";
  st.rx.decodedPosit = own.Cols(1, 10) + st.dtgField + "+" + st.Dtg + FilledPosition(positionText) + tail;
  StoreEnteredRow(st, 45);
}

void MoveStation(Station& st, std::string_view positionText) {
  if (st.positIndex < 0 || st.positIndex > st.positCount) return;
  if (!ValidPositionText(positionText)) {
    ShowBadPosition(st);
    return;
  }
  QuestionSequence(st, FilledPosition(positionText));
}

}  // namespace zolt
