/*
 * Reads the map list and the map files into MapState and draws the outlines of the listed maps.
 * ReadMapList comes first, as EnsureMapLoaded looks maps up by their number in that list; it then
 * finds the map in a slot or reads it into one and leaves the slot in currentSlot. The parsers
 * work on lines already in memory, keep what they could read before a fault, and count the faults
 * in a MapReadReport. MapReadNoticeText turns that report into one screen row, shown at once for
 * the list and held in readNotice for a map.
 */
#include "map/MapFiles.h"

#include <cmath>
#include <limits>

#include "core/Facade.h"
#include "map/MapView.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

// Files larger than this are read up to here and reported as cut short: no
// real map or list comes near it, and a runaway file must not fill memory.
constexpr std::size_t MAX_FILE_BYTES = 4 << 20;

// Items of a text file as the file reader sees them: leading blanks and line
// ends are skipped; a number ends at a blank, a comma or the end of the line;
// a text ends at a comma or the end of the line (a quoted text at its closing
// quote); one comma after an item belongs to it.
class ItemScanner {
 public:
  // Keeps a reference to the lines, so the caller's vector must outlive the scanner. firstLine
  // counts from 0.
  explicit ItemScanner(const std::vector<std::string>& lines, std::size_t firstLine = 0)
      : lines_(lines), line_(firstLine) {}

  // Also moves on to the next item, over line ends if need be, so LineNumber called afterwards
  // names the line that item stands on.
  bool AtEnd() {
    SkipSpace();
    return line_ >= lines_.size();
  }
  int LineNumber() const { return static_cast<int>(line_) + 1; }

  // The next number item; false at the end of the file. `valid` tells
  // whether the item was a well-formed, finite number.
  bool Number(double& value, bool& valid) {
    if (AtEnd()) return false;
    const std::string& s = lines_[line_];
    std::size_t start = col_;
    while (col_ < s.size() && s[col_] != ' ' && s[col_] != '\t' && s[col_] != ',') ++col_;
    std::string token = s.substr(start, col_ - start);
    // The comma is consumed even after an empty token, so a line such as ",5" yields one invalid
    // item and then 5 rather than getting stuck.
    EndItem();
    value = ParseNumber(token);
    // Beyond 1E30 nothing in a map means anything, and it would not fit a single.
    valid = IsNumberText(token) && std::isfinite(value) && std::fabs(value) < 1e30;
    return true;
  }

  bool Text(std::string& text) {
    if (AtEnd()) return false;
    const std::string& s = lines_[line_];
    text.clear();
    // Inside quotes commas and trailing blanks belong to the text. A missing closing quote ends
    // the text at the end of the line.
    if (s[col_] == '"') {
      ++col_;
      while (col_ < s.size() && s[col_] != '"') text += s[col_++];
      if (col_ < s.size()) ++col_;
      EndItem();
      return true;
    }
    while (col_ < s.size() && s[col_] != ',') text += s[col_++];
    text = TrimRight(text);
    EndItem();
    return true;
  }

  // Drops what is left of the current line.
  void RestOfLine() {
    // Number and Text stay on the line of their item, so calling this straight after one of them
    // drops just the remainder of that same line.
    if (line_ < lines_.size()) ++line_;
    col_ = 0;
  }

 private:
  void SkipSpace() {
    while (line_ < lines_.size()) {
      const std::string& s = lines_[line_];
      while (col_ < s.size() && (s[col_] == ' ' || s[col_] == '\t')) ++col_;
      if (col_ < s.size()) return;
      ++line_;
      col_ = 0;
    }
  }
  void EndItem() {
    const std::string& s = lines_[line_];
    while (col_ < s.size() && (s[col_] == ' ' || s[col_] == '\t')) ++col_;
    // One comma only: "1,,2" holds an empty item in the middle, which Number reports as invalid.
    if (col_ < s.size() && s[col_] == ',') ++col_;
  }
  // The whole token must fit: "5.", ".5", "-3" and "1D3" pass, while ".", "+", "1E" and "12x" do
  // not.
  static bool IsNumberText(const std::string& t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digits = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; digits = true; }
    if (i < t.size() && t[i] == '.') {
      ++i;
      while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; digits = true; }
    }
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
      ++i;
      if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
      bool expDigits = false;
      while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; expDigits = true; }
      if (!expDigits) return false;
    }
    return i == t.size();
  }

  const std::vector<std::string>& lines_;
  std::size_t line_;
  std::size_t col_ = 0;
};

// The first item of one head line as a number; false when the line holds none.
bool HeadNumber(const std::vector<std::string>& lines, std::size_t index, double& value) {
  if (index >= lines.size()) return false;
  // Scanning a copy of this one line keeps an empty head line from borrowing the number of the
  // next line.
  std::vector<std::string> one{lines[index]};
  ItemScanner sc(one);
  bool valid = false;
  return sc.Number(value, valid) && valid;
}

// Slots store coordinates as int16_t; a larger value would change in the cast. NaN gives false.
bool FitsInt16(double v) { return v >= -32768.0 && v <= 32767.0; }

std::string Printable(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32) c = '?';
  return s;
}

void NoteBadNumber(MapReadReport& r, int line) {
  // The first bad line stays, and 0 means none, which works because line numbers start at 1.
  if (r.badNumberLine == 0) r.badNumberLine = line;
}

// Vector records up to the pen record that starts the labels; false when the
// reading had to stop (a bad number or the end inside a record).
bool ReadVectors(ItemScanner& sc, float yScale, MapSlot& slot, MapReadReport& r, bool& labelsFollow) {
  // Each record is x and y; when x rounds to 0 it is a pen record, followed by a colour and free
  // text. "0,0,12 Roads" is stored as x = 0, y = 12. A file that simply ends after a whole record
  // also returns false, with no fault noted.
  int k = 0;
  labelsFollow = false;
  while (!sc.AtEnd()) {
    int line = sc.LineNumber();
    double x = 0, y = 0, colour = 0;
    bool valid = false;
    sc.Number(x, valid);
    if (!valid || !FitsInt16(RoundToInt(x))) { NoteBadNumber(r, line); break; }
    if (!sc.Number(y, valid)) { r.truncated = true; break; }
    if (!valid) { NoteBadNumber(r, sc.LineNumber()); break; }
    int xi = RoundToInt(x);
    bool pen = xi == 0;
    // Scaled and rounded on reading, so a slot fits only the yScale it was read with.
    double stored = static_cast<double>(RoundToInt(y * yScale));
    if (pen && !sc.AtEnd()) {
      sc.Number(colour, valid);
      if (!valid) { NoteBadNumber(r, sc.LineNumber()); break; }
      sc.RestOfLine();
      // The colour takes the place of y and must not be scaled.
      stored = RoundToInt(colour);
    }
    if (!FitsInt16(stored)) { NoteBadNumber(r, line); break; }
    // Past the limit the reading goes on, so that the dropped records are counted and the labels
    // after them are still found.
    if (k < MAX_MAP_RECORDS) {
      ++k;
      slot.xs[static_cast<std::size_t>(k)] = static_cast<int16_t>(xi);
      slot.ys[static_cast<std::size_t>(k)] = static_cast<int16_t>(stored);
    } else {
      ++r.droppedRecords;
    }
    // Tests y as it stands in the file, before scaling. This closing record is stored like any
    // other pen record.
    if (pen && y == -1) {
      labelsFollow = true;
      break;
    }
  }
  // Reached from every exit of the loop, so the records before a fault remain drawable.
  slot.pointCount = k;
  r.keptRecords = k;
  return labelsFollow;
}

// A name followed by three numbers: a map label, or an entry of the map list.
enum class NamedRead { Ok, Truncated, BadNumber };
// The numbers may stand on later lines than the name unless the caller hands over a single line,
// as ParseMapList does. On failure v may be partly filled.
NamedRead ReadNameAndThree(ItemScanner& sc, std::string& name, double (&v)[3]) {
  sc.Text(name);
  for (double& value : v) {
    bool valid = false;
    if (!sc.Number(value, valid)) return NamedRead::Truncated;
    if (!valid) return NamedRead::BadNumber;
  }
  return NamedRead::Ok;
}

void ReadLabels(ItemScanner& sc, MapSlot& slot, MapReadReport& r) {
  int n = 0;
  while (!sc.AtEnd()) {
    int line = sc.LineNumber();
    std::string name;
    double v[3] = {0, 0, 0};
    NamedRead got = ReadNameAndThree(sc, name, v);
    if (got == NamedRead::Truncated) r.truncated = true;
    if (got == NamedRead::BadNumber) NoteBadNumber(r, line);
    // After a fault it is unclear where the next label begins, so the rest is given up; labels
    // already read are kept.
    if (got != NamedRead::Ok) break;
    if (n >= MAX_MAP_LABELS) {
      ++r.droppedLabels;
      continue;
    }
    ++n;
    auto i = static_cast<std::size_t>(n);
    slot.labelName[i] = Printable(Left(name, 12));
    slot.labelLat[i] = static_cast<float>(v[0]);
    slot.labelLon[i] = static_cast<float>(v[1]);
    // DrawMapLabels shows the name only while the view range is no larger than this.
    slot.labelMaxRange[i] = static_cast<float>(v[2]);
  }
  slot.labelCount = n;
  r.keptLabels = n;
}

}  // namespace

// A line end closing the text adds no empty line, but empty lines in between are kept: "a", CR LF,
// LF, "b" gives "a", "" and "b".
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

MapReadReport ParseMapFile(const std::vector<std::string>& lines, float yScale, MapSlot& slot) {
  MapReadReport r;
  // Cleared before any check, so a bad head leaves an empty map and not the vectors of the map the
  // slot held before.
  slot.pointCount = 0;
  slot.labelCount = 0;
  // DrawVectors looks at record 0 as the start of its first step, and the reading below fills
  // records from 1 on.
  slot.xs[0] = 0;
  slot.ys[0] = 0;
  double lat = 0, lon = 0, units = 0;
  bool head = HeadNumber(lines, 0, lat) && HeadNumber(lines, 1, lon) && HeadNumber(lines, 2, units);
  // Without a sane origin and scale nothing of the map could be placed.
  if (!head || std::fabs(lat) > 1000 || std::fabs(lon) > 1000 || !(units > 0) || units > 1e7) {
    r.badHeader = true;
    if (lines.size() < 3) r.truncated = true;
    return r;
  }
  slot.originLat = static_cast<float>(lat);
  slot.originLon = static_cast<float>(lon);
  slot.unitsPerDegree = static_cast<float>(units);
  // Three head lines are followed by five that are skipped; the vectors begin on the ninth line.
  // Exactly eight lines make an empty map without a fault.
  if (lines.size() < 8) {
    r.truncated = true;
    return r;
  }
  ItemScanner sc(lines, 8);
  bool labelsFollow = false;
  ReadVectors(sc, yScale, slot, r, labelsFollow);
  if (labelsFollow) ReadLabels(sc, slot, r);
  return r;
}

MapReadReport ParseMapList(const std::vector<std::string>& lines, MapState& map, MapView& view) {
  MapReadReport r;
  r.isList = true;
  map.mapCount = 0;
  double lat = 0, lon = 0, range = 0;
  bool head = HeadNumber(lines, 0, lat) && HeadNumber(lines, 1, lon) && HeadNumber(lines, 2, range);
  // Writing !(range > 0) turns away zero and negative ranges, whose logarithm could not be used
  // below.
  if (!head || !(range > 0) || range > 1e7 || std::fabs(lat) > 90 || std::fabs(lon) > 360) {
    r.badHeader = true;
    if (lines.size() < 4) r.truncated = true;
    lat = lon = 0;
    range = 8192;  // the whole world: the first map of the list
  }
  view.listLat = view.centreLat = static_cast<float>(lat);
  view.listLon = view.centreLon = static_cast<float>(lon);
  view.listRange = static_cast<float>(range);
  // Rounded down to a power of two: 100 becomes 64, while 8192 stays. listRange keeps the value as
  // given.
  view.range = static_cast<float>(std::exp2(std::floor(std::log2(range))));
  view.cursorLat = view.centreLat;
  view.cursorLon = view.centreLon;

  // The search starts on the fifth line, and the marker must begin in the first column since only
  // trailing blanks are trimmed.
  std::size_t i = 4;
  while (i < lines.size() && TrimRight(lines[i]) != "* BEGIN *") ++i;
  if (i >= lines.size()) {
    r.truncated = true;
    return r;
  }
  for (++i; i < lines.size(); ++i) {
    if (TrimLeft(lines[i]).empty()) continue;
    // Each entry gets its own scanner, so a line with too few numbers is skipped without eating
    // into the next. Entries switched off with "*" pass through the same check first.
    std::vector<std::string> one{lines[i]};
    ItemScanner sc(one);
    std::string name;
    double v[3] = {0, 0, 0};
    if (ReadNameAndThree(sc, name, v) != NamedRead::Ok || name.empty()) {
      ++r.skippedEntries;
      NoteBadNumber(r, static_cast<int>(i) + 1);
      continue;
    }
    if (name[0] == '*') continue;  // listed but switched off
    if (map.mapCount >= MAX_MAPS) {
      ++r.droppedEntries;
      continue;
    }
    // Entries count from 1, so mapCount is also the index of the last one.
    MapListEntry& e = map.MapList[static_cast<std::size_t>(++map.mapCount)];
    e.name = Printable(Left(name, 64));
    e.lat = static_cast<float>(v[0]);
    e.lon = static_cast<float>(v[1]);
    e.range = static_cast<float>(v[2]);
  }
  r.keptEntries = map.mapCount;
  return r;
}

// Empty when there is nothing to report. The limits are spelled out in the texts and have to
// change along with the constants.
std::string MapReadNoticeText(const std::string& fileName, const MapReadReport& r) {
  if (r.clean()) return {};
  auto n = [](int v) { return NumberText(static_cast<float>(v)); };
  std::string t;
  if (r.badHeader) t += r.isList ? " bad head lines, view defaulted;" : " bad head lines;";
  if (r.truncated) t += " ends early;";
  if (r.isList) {
    if (r.droppedEntries) t += n(r.droppedEntries) + " maps past 140 dropped;";
    if (r.skippedEntries) t += n(r.skippedEntries) + " bad lines skipped from line" + n(r.badNumberLine) + ";";
    // Each part ends in a semicolon and the last one becomes a full stop. This needs at least one
    // part, so a new kind of fault that clean() rejects also needs a text above.
    t.back() = '.';
    // Left out after a drop, since the message already names the limit that was reached.
    if (!r.droppedEntries) t += " Kept" + n(r.keptEntries) + " maps";
  } else {
    if (r.badNumberLine) t += " no number in line" + n(r.badNumberLine) + ";";
    if (r.droppedRecords) t += n(r.droppedRecords) + " vectors past 1500 dropped;";
    if (r.droppedLabels) t += n(r.droppedLabels) + " labels past 99 dropped;";
    t.back() = '.';
    t += " Kept" + n(r.keptRecords) + " vectors," + n(r.keptLabels) + " labels";
  }
  return Left(" " + fileName + ":" + t, 80);
}

namespace {

// Every line of an open input file; `cut` when it was too long or a read failed.
std::vector<std::string> ReadAllLines(Station& st, int channel, bool& cut) {
  std::vector<std::string> lines;
  std::size_t bytes = 0;
  cut = false;
  while (!AtEnd(st, channel)) {
    std::string line = ReadFileLine(st, channel);
    // Stops at any nonzero value, so the caller has to clear lastError before the call.
    if (st.lastError != 0) {
      cut = true;
      break;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // The 2 stands for the line end, which makes empty lines count towards the limit as well.
    bytes += line.size() + 2;
    if (bytes > MAX_FILE_BYTES) {
      cut = true;
      break;
    }
    lines.push_back(std::move(line));
  }
  CloseFile(st, channel);
  return lines;
}

}  // namespace

// Throws instead of leaving the process directly, so that the objects up the call stack are
// destroyed in order. Present comes before it to bring the last message to the screen.
[[noreturn]] void EndProgram(Station& st) {
  CloseAllFiles(st);
  st.io().Present();
  throw ProgramEnd{1};
}

void ReadMapList(Station& st) {
  st.fileContext = MAP_LIST_FILE;
  st.lastError = 0;
  if (!OpenFile(st, 3, MAP_LIST_FILE, FileMode::Input)) {
    ClearScreen(st);
    Print(st, std::string("Can't run without ") + MAP_LIST_FILE + " file!");
    EndProgram(st);
  }
  bool cut = false;
  std::vector<std::string> lines = ReadAllLines(st, 3, cut);
  // A read failure is already recorded in cut; clearing it here keeps it from being taken for an
  // error of a later step.
  st.lastError = 0;
  MapReadReport r = ParseMapList(lines, st.map, st.mapView);
  if (cut) r.truncated = true;
  st.map.mapListRead = true;
  // Warns from two short of the limit, before entries are actually dropped.
  if (st.map.mapCount >= MAX_MAPS - 2) {
    ClearScreen(st);
    PrintAt(st, 12, 25, "Too many MAPS in MAPLIST.map file");
    PrintAt(st, 14, 16, "Remove mapnames for maps you dont need from the file.");
    Delay(st, 4);
  }
  std::string notice = MapReadNoticeText(MAP_LIST_FILE, r);
  if (!notice.empty()) {
    PrintAt(st, 25, 1, FitWidth(notice, 80));
    FrameRows(st, 25, 25, FrameColour::Warning);
    Delay(st, 3);
  }
}

// A name with a drive letter, a leading backslash or a leading dot is taken as it is; "USA.MAP"
// becomes "MAPS\USA.MAP".
std::string MapFilePath(const std::string& listName) {
  if ((listName.size() > 1 && listName[1] == ':') || Left(listName, 1) == "\\" || Left(listName, 1) == ".") return listName;
  return "MAPS\\" + listName;
}

// Leaves a usable slot index in currentSlot in every case: the slot already holding the map, the
// one it was just read into, or 0 when the index or the file is no good.
void EnsureMapLoaded(Station& st, int mapIndex) {
  MapState& m = st.map;
  m.currentSlot = -1;
  if (mapIndex < 1 || mapIndex > m.mapCount) {
    m.currentSlot = 0;
    return;
  }
  const std::string& name = m.MapList[static_cast<std::size_t>(mapIndex)].name;
  for (int j = 0; j < MAP_SLOTS; ++j)
    if (m.slots[static_cast<std::size_t>(j)].loadedName == name) m.currentSlot = j;
  if (m.currentSlot != -1) return;

  // Slots fill in order from 0; the search by use starts only when nextSlot has run past the last
  // one.
  if (m.nextSlot > MAP_SLOTS - 1) {
    // Every slot is taken: the least drawn since the last eviction goes,
    // the lowest-numbered of equals, and the counts start over.
    float least = 9999;
    for (int j = 0; j < MAP_SLOTS; ++j) {
      float c = m.slots[static_cast<std::size_t>(j)].useCount;
      if (c < least) {
        least = c;
        m.nextSlot = j;
      }
    }
    // Still past the end if no count was below 9999; slot 0 is taken then.
    if (m.nextSlot > MAP_SLOTS - 1) m.nextSlot = 0;
    for (MapSlot& s : m.slots) s.useCount = 1;
  }
  PrintAt(st, 25, 1, "   ******   LOADING  NEW  MAP  (" + name + ")  INTO  ON-LINE  MEMORY   ******   ");
  FrameRows(st, 25, 25, FrameColour::Prompt);

  std::string path = MapFilePath(name);
  st.fileContext = path;
  st.lastError = 0;
  // On failure slot 0 is shown with whatever it holds. The chosen slot is not touched and nextSlot
  // stays, so the next load uses the same one.
  if (!OpenFile(st, 3, path, FileMode::Input)) {
    m.currentSlot = 0;
    Delay(st, 1);
    return;
  }
  m.anyMapLoaded = true;
  bool cut = false;
  std::vector<std::string> lines = ReadAllLines(st, 3, cut);
  st.lastError = 0;
  MapSlot& slot = m.slots[static_cast<std::size_t>(m.nextSlot)];
  MapReadReport r = ParseMapFile(lines, st.mapView.yScale, slot);
  if (cut) r.truncated = true;
  m.readNotice = MapReadNoticeText(path, r);
  // Set even after a faulty read, so a damaged map is found in its slot next time and not read
  // again.
  slot.loadedName = name;
  m.currentSlot = m.nextSlot;
  ++m.nextSlot;
}

// Clearing the notice makes it appear once per load.
void ShowMapReadNotice(Station& st) {
  if (st.map.readNotice.empty()) return;
  PrintAt(st, 25, 1, FitWidth(st.map.readNotice, 80));
  FrameRows(st, 25, 25, FrameColour::Warning);
  st.map.readNotice.clear();
}

void ShowMapBorders(Station& st) {
  MapState& m = st.map;
  MapView& v = st.mapView;
  if (m.borderThreshold < 0.25f) m.borderThreshold = 0.25f;
  float yScale = v.yScale;
  for (int i = 1; i <= m.mapCount; ++i) {
    const MapListEntry& e = m.MapList[static_cast<std::size_t>(i)];
    float x = LonToX(st, e.lon), y = LatToY(st, e.lat);
    // The range is taken as minutes of latitude, 60 to a degree. A map of range 64 in a view of 64
    // gives 64 * 156.25 / 60, about 167 times yScale, for half the height.
    float hy = e.range * v.pixelsPerDegree * yScale / 60;
    // yScale is divided out again because widths do not depend on it.
    float hx = hy / (yScale * 400) * 640 * v.cosCentreLat;
    int colour = 15;
    // Later tests override earlier ones, and each bound belongs to the lower colour: 64 gets 14,
    // anything above it 12.
    if (e.range > 8) colour = 9;
    if (e.range > 16) colour = 10;
    if (e.range > 32) colour = 14;
    if (e.range > 64) colour = 12;
    if (e.range > 128) colour = 11;
    if (e.range > 256) colour = 13;
    // Caps the threshold at half the view range, so maps as large as the view always get a frame:
    // with a view of 64, a threshold of 100 drops to 32.
    if (v.range / 2 < m.borderThreshold) m.borderThreshold = v.range / 2;
    if (!(e.range > m.borderThreshold)) continue;
    DrawBox(st, x - hx, y - hy, x + hx, y + hy, colour);
    // The name goes near the lower right corner, starting 12 columns before it. The lower bound of
    // 104 keeps that at column 1 or later, as 104 / 8 - 12 = 1.
    if (14 * yScale < y + hy && y + hy < 350 * yScale && 104 < x + hx && x + hx < 632 && e.range > v.range / 4)
      PrintAt(st, RoundToInt((y + hy) / (14 * yScale)), RoundToInt((x + hx) / 8 - 12), e.name);
  }
  // Printed after the frames so that none of them runs across the text.
  PrintAt(st, 24, 1, " Showing BORDERS of all MAPS in  MAPLIST.MAP file with ranges greater than");
  PrintNumber(st, m.borderThreshold);
  PrintAt(st, 25, 1, " Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see larger maps.");
  FrameRows(st, 24, 25, FrameColour::Info);
}

void ToggleMapBorders(Station& st) {
  st.map.bordersShown = !st.map.bordersShown;
  // Switching them off redraws the map clean instead of drawing them again.
  if (st.map.bordersShown) ShowMapBorders(st);
  else SelectMap(st);
}

void ShowSmallerBorders(Station& st) {
  // A lower threshold only adds frames, so they can be drawn over the present screen.
  st.map.borderThreshold /= 2;
  ShowMapBorders(st);
}

void ShowLargerBorders(Station& st) {
  // A higher threshold takes frames away, which needs the map drawn clean.
  st.map.borderThreshold *= 2;
  SelectMap(st);
}

void ShowDefaultMapNotice(Station& st) {
  PrintAt(st, 23, 1, "** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.zol file **");
  PrintAt(st, 24, 1, "** Non-US stations should use text editor to center this map on your country **");
  FrameRows(st, 23, 24, FrameColour::Info);
}

}  // namespace zolt
