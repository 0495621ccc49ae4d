#include "devices/Weather.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/Facade.h"
#include "map/Plot.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

std::size_t U(int i) { return static_cast<std::size_t>(i); }

// Text columns of the weather read-out on row 1 (from column 17).
constexpr int WEATHER_READOUT_COLUMNS = 34;

// An empty text counts as no number, and the NWS parsers rely on this to reject fields that are
// missing.
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What the operator may see of a line that is not a record: printable
// characters only, and no more than the read-out box holds.
std::string Printable(std::string_view line, int width) {
  std::string out;
  for (char c : line) {
    if (Length(out) >= width) break;
    // The test holds whether char is signed or not: a byte above 126 is either negative or too
    // large, and becomes a dot. One character in gives one out, so columns stay aligned.
    out += (c >= 32 && c <= 126) ? c : '.';
  }
  return out;
}

// The own row carries the report time of a typed report.
void StampOwnRow(Station& st) {
  st.PositList[0].PutAt(11, 6, st.Dtg);
  st.PositList[0].PutAt(18, 7, st.timeTag);
}

// Reads one typed whole number for the weather report: an empty answer
// gives nothing; a number outside lo..hi or text that is no number is
// refused with a notice and asked again, so no garbage reaches the report.
std::optional<int> AskWeatherNumber(Station& st, std::string_view prompt, int lo, int hi) {
  for (;;) {
    OpenPrompt(st);
    std::optional<double> v = ReadNumberAnswer(st, prompt, 6);
    if (!v) return std::nullopt;
    // Rounding comes before the range test, so 360.4 passes as 360 where the limit is 360.
    int n = RoundToInt(*v);
    if (n >= lo && n <= hi) return n;
    Beep(st);
    ShowNotice(st, " Please enter a number from" + NumberText(static_cast<float>(lo)) + " to" +
                       NumberText(static_cast<float>(hi)), 12);
  }
}

// The typed temperature and dew point: a two-digit negative value carries a
// blank before its minus sign ("-5" as " -5"), a longer one fills the field.
std::string TypedTemperature(int n) {
  std::string t = Right("000" + std::to_string(n), 3);
  // Without this case -5 would come out as "0-5", the last three characters of "000-5". A value
  // such as -12 already fills the field, and 5 gives "005".
  if (n < 0 && n > -10) t = " -" + std::to_string(-n);
  return t;
}

}  // namespace

// Only upper-case digits count; a lower-case letter, any other character or an empty text gives 0,
// so a damaged digit does not stop the decoding.
int HexDigitValue(std::string_view character) {
  if (character.empty()) return 0;
  char c = character[0];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Gives exactly three characters, which the fixed columns depend on: 7 becomes "007" and -5
// becomes "-05". Larger numbers keep only their last digits, so 1234 becomes "234".
std::string ThreeDigits(int n) {
  if (n < 0) return "-" + Right("00" + std::to_string(-static_cast<long>(n)), 2);
  return Right("000" + std::to_string(n), 3);
}

// Columns count from 1 and hold one hex digit apiece. With 4, 0, A, 7, E in columns 3 to 7 the
// direction is 4 * 22.5 = 90, the speed 10 and the temperature 126 - 56 = 70. The caller checks
// the record's length first; a missing column would read as 0.
WeatherReading DecodeWeatherRecord(std::string_view record) {
  auto d = [&](int col) { return HexDigitValue(Mid(record, col, 1)); };
  WeatherReading r;
  r.direction = Floor(d(3) * 22.5);
  r.speed = d(4) * 16 + d(5);
  r.temperature = d(6) * 16 + d(7) - 56;
  r.rain = d(12) * 4096 + d(13) * 256 + d(14) * 16 + d(15);
  return r;
}

// The hour's rain is the counter less its value at the start of the hour: counter 130 and
// reference 118 give "/R012/P130". After a reset to 5 the difference is negative, and the 5
// counted since then is used instead. The result is fitted to columns 44 to 80, so it replaces
// whatever text the row held there.
std::string WeatherStationReport(const WeatherReading& r, bool rainGauge, float rainReference) {
  std::string dir = ThreeDigits(r.direction);
  if (dir == "000") dir = "360";  // north is reported as 360; 0 means no wind direction
  std::string rain = "/None";
  if (rainGauge) {
    int hour = r.rain - static_cast<int>(rainReference);
    if (hour < 0) hour = r.rain;  // the counter was reset or wrapped
    rain = "/R" + ThreeDigits(hour) + "/P" + ThreeDigits(r.rain);
  }
  std::string report = "_" + dir + "/" + ThreeDigits(r.speed) + "/T" + ThreeDigits(r.temperature) + rain + "/U-II(auto)";
  return FitWidth(report, 80 - 44 + 1);
}

void ReadWeatherStation(Station& st) {
  PrintAt(st, 1, 17, FitWidth("     Getting WX station data", WEATHER_READOUT_COLUMNS));
  Locate(st, 1, 17);
  // Only the newest complete record counts; a partial one waits for its end.
  if (BytesWaiting(st, 2) <= 19) return;
  std::string line;
  while (BytesWaiting(st, 2) > 19) line = ReadPortLine(st, 2);
  // A station that ends its records with CR LF leaves the LF in front of
  // the next record.
  line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
  if (Length(line) != WX_RECORD_LENGTH) {
    if (line.empty()) return;
    PrintAt(st, 1, 17, FitWidth(Printable(line, WEATHER_READOUT_COLUMNS), WEATHER_READOUT_COLUMNS));
    DrawBox(st, 132, 0, 402, RowHeight(st), 13);
    return;
  }
  WeatherReading r = DecodeWeatherRecord(line);
  DeviceState& d = st.dev;
  d.weatherRecord = line;
  // The first record of the run starts the hour's rain from its counter.
  if (d.rainCounter < 0) d.rainReference = static_cast<float>(r.rain);
  d.rainCounter = static_cast<float>(r.rain);
  // The read-out is drawn before the new report is written: it shows the
  // report that is in the row until this refresh, one period behind.
  RefreshWeatherDisplay(st, 0);
  StationRow& own = st.PositList[0];
  own.PutAt(44, 37, WeatherStationReport(r, st.rainGauge, d.rainReference));
  own.PutAt(19, 6, st.Dtg);
}

// Makes the present counter the new zero point, so the next report's hourly rain starts again from
// 0. With no record yet the reference is 0, and the first record then sets it.
void StartRainHour(Station& st) {
  st.dev.rainReference = st.dev.rainCounter < 0 ? 0 : st.dev.rainCounter;
}

// Wind and temperature have fixed places, so an empty answer is sent as 000. Dew point, rain and
// pressure are optional and left out when not answered, which moves the later ones to the left.
void EnterWeatherReport(Station& st) {
  auto three = [](std::optional<int> n) { return ThreeDigits(n.value_or(0)); };
  std::string wd = "_" + three(AskWeatherNumber(st, "Enter Wind direction", 0, 360));
  std::string ws = "/" + three(AskWeatherNumber(st, "Enter Wind speed", 0, 999));
  std::string t = "/T" + TypedTemperature(AskWeatherNumber(st, "Enter Temperature", -99, 199).value_or(0));
  std::string dp, r, b;
  if (auto v = AskWeatherNumber(st, "Enter DewPoint", -99, 199)) dp = "/D" + TypedTemperature(*v);
  if (auto v = AskWeatherNumber(st, "Enter Rainfall (100dths) in the last hour", 0, 999)) r = "/R" + ThreeDigits(*v);
  if (auto v = AskWeatherNumber(st, "Barometric Pressure in tenths of Millibars (last 3 digits)", 0, 999))
    b = "/B" + ThreeDigits(*v);
  st.positIndex = 0;
  StampOwnRow(st);
  StationRow& own = st.PositList[0];
  own.PutAt(44, 13, wd + ws + t);
  // The three optional groups of 5 characters and "/WX rept" take 23 of the 24 columns at most;
  // the blanks wipe the rest of an older report.
  own.PutAt(57, 24, dp + b + r + "/WX rept" + Spaces(26));
  OpenPrompt(st);
  std::string other = ReadAnswer(st, "Enter any other WX conditions", LATEST_WIDTH - 25);
  // The fields before the typed text fill 25 columns, which is why the answer above is limited to
  // LATEST_WIDTH - 25.
  st.LatestList[0] = Left(own.str(), 10) + st.dtgField + "@" + st.Dtg + "/" + other;
  ClosePrompt(st);
  float now = SecondsSinceMidnight(st);
  // Both packets become due at once, and their periods drop back to 15 seconds so that the new
  // report is repeated soon.
  st.tx.beaconTxPeriod = st.tx.positTxPeriod = 15;
  st.tx.beaconNextTx = st.tx.positNextTx = now;
}

void RefreshWeatherDisplay(Station& st, int row) {
  if (row < 0 || row > st.positCount) return;
  const StationRow& r = st.PositList[U(row)];
  std::string w = r.Cols(44);
  std::string text = " " + r.Cols(1, 9);
  if (Mid(w, 2, 3) != "NWS") {
    const std::string deg = Char(248);
    text += Mid(w, 2, 3) + ":" + Mid(w, 7, 2) + " MPH " + Mid(w, 11, 3) + deg + "F ";
    if (Mid(w, 15, 1) == "D") text += "Dp " + Mid(w, 16, 3) + deg;
    else if (Mid(w, 15, 1) == "R") text += Mid(w, 16, 3) + " in";
    else text += Spaces(7);
  } else {
    text += Mid(w, 9, 30);
  }
  // The shorter read-outs fill the box as the longest does, so that no
  // map label or earlier text shows at their end.
  PrintAt(st, 1, 17, PadTo(text, WEATHER_READOUT_COLUMNS));
  DrawBox(st, 132, 0, 402, RowHeight(st), 9);
}

// The longitude may start with a blank, as in " 7725", but needs at least four digits. The blank
// is kept, since the window test compares texts of equal width. On failure `out` may be partly
// filled and must not be used.
bool ParseNwsPosition(std::string_view line, NwsPosition& out) {
  if (Length(line) < 17) return false;
  out.id = Mid(line, 1, 5);
  out.lat = Mid(line, 8, 4);
  out.lon = Mid(line, 13, 5);
  out.name = Mid(line, 20);
  if (TrimRight(out.id).empty() || out.id[0] == ' ') return false;
  if (!AllDigits(out.lat) || !AllDigits(TrimLeft(out.lon)) || Length(TrimLeft(out.lon)) < 4) return false;
  return std::all_of(out.id.begin(), out.id.end(), [](char c) { return c >= 32 && c <= 126; });
}

namespace {

// The bounds of the positions file's window, texts of degrees times 100.
std::string LatBound(float lat) { return Right(" " + NumberText(static_cast<float>(Floor(lat * 100))), 4); }
// Padded to five characters so that text order is number order for positive values: 77.25 gives "
// 7725", which sorts before "12200" because a blank comes before the digits.
std::string LonBound(float lon) { return Right("  " + NumberText(static_cast<float>(Floor(lon * 100))), 5); }

// Prints the count of lines a reader had to skip, in the warning colour.
void ShowSkipped(Station& st, const std::string& file, int skipped) {
  if (skipped == 0) return;
  ShowNotice(st, " " + file + ": " + TrimLeft(NumberText(static_cast<float>(skipped))) +
                     (skipped == 1 ? " unreadable line skipped" : " unreadable lines skipped"),
             12);
}

// The error is cleared first, so that one left from earlier work does not make a good open look
// failed.
bool OpenNwsFile(Station& st, const std::string& name) {
  st.fileContext = name;
  st.lastError = 0;
  bool ok = OpenFile(st, 3, name, FileMode::Input);
  return ok && st.lastError == 0;
}

}  // namespace

void AddNwsStation(Station& st, const NwsPosition& p) {
  // A station loaded before keeps its rows (and any observation put into
  // them): loading the file again only moves it to the file's position.
  std::string key = p.id + Spaces(5);
  for (int i = 1; i <= st.positCount; ++i) {
    StationRow& row = st.PositList[U(i)];
    if (row.Cols(1, 10) != key) continue;
    row.PutAt(26, 8, p.lat + ".  N");
    row.PutAt(35, 9, p.lon + ".  W");
    return;
  }
  // A full table keeps overwriting its last row.
  if (st.positCount < st.sizes.posits) ++st.positCount;
  if (st.latestCount < st.sizes.latest) ++st.latestCount;
  StationRow& row = st.PositList[U(st.positCount)];
  row = p.id + Spaces(5) + st.dtgField + "*" + st.Dtg + "/";
  row.PutAt(26, 9, p.lat + ".  N/");
  row.PutAt(35, 46, p.lon + ".  W_NWS in " + Printable(p.name, 46));
  st.PositList[U(st.positCount)].marked = false;
  st.PositList[U(st.positCount)].ambiguity = 0;
  st.PositList[U(st.positCount)].nextTx = 0;
  st.PositList[U(st.positCount)].txPeriod = 0;
  st.LatestList[U(st.latestCount)] = Left(row.str(), 25) + Printable(p.name, LATEST_WIDTH - 25);
}

void LoadNwsPositions(Station& st) {
  const std::string file = "NWSposns.dat";
  if (!OpenNwsFile(st, file)) return;
  float h = RowHeight(st);
  PrintAt(st, 25, 1, "Loading P-List with POSITIONS of all NWS stations in range...                  ");
  DrawBox(st, 0, 24 * h - 1, 639, 25 * h - 1, 9);
  const MapView& v = st.mapView;
  float range = std::clamp(v.range, 32.0f, 256.0f);
  // Keeps the divisions below from blowing up near the poles. At a cosine of 0.5 a range of 60
  // spans 1 degree of latitude but 2 of longitude.
  float cosLat = std::fabs(v.cosCentreLat) < 0.01f ? 0.01f : v.cosCentreLat;
  std::string latHigh = LatBound(range / 60 + v.cursorLat), latLow = LatBound(v.cursorLat - range / 60);
  std::string lonHigh = LonBound(range / (cosLat * 60) + v.cursorLon);
  std::string lonLow = LonBound(v.cursorLon - range / (cosLat * 60));
  int skipped = 0;
  while (!AtEnd(st, 3) && st.lastError == 0) {
    std::string line = ReadFileLine(st, 3);
    if (TrimRight(line).empty()) continue;
    NwsPosition p;
    if (!ParseNwsPosition(line, p)) {
      ++skipped;
      continue;
    }
    if (!(p.lat > latLow && p.lat < latHigh && p.lon > lonLow && p.lon < lonHigh)) continue;
    AddNwsStation(st, p);
  }
  // The row is blanked before ShowSkipped, whose notice appears on the same row and would
  // otherwise be wiped.
  PrintAt(st, 25, 1, Spaces(80));
  CloseFile(st, 3);
  ShowSkipped(st, file, skipped);
  PlotAllStations(st);
}

// Works outward from the slashes: "132/58/45/2715" at the end of a line gives pressure 132,
// temperature 58, dew point 45, wind 270 at 15, and so "270/015/T058/D045/P132/NWS data". For an
// unreadable line neither `f` nor `weather` is changed.
NwsObservation ParseNwsObservation(std::string_view line, NwsFields& f, std::string& weather) {
  std::string l(line);
  if (!AllDigits(Mid(l, 8, 4))) return NwsObservation::Unreadable;
  int s1 = Find(l, "/");
  int s2 = s1 > 0 ? Find(s1 + 1, l, "/") : 0;
  int s3 = s2 > 0 ? Find(s2 + 1, l, "/") : 0;
  if (s3 == 0 || s1 < 4) return NwsObservation::Unreadable;
  std::string pres = Mid(l, s1 - 3, 3), temp = Mid(l, s1 + 1, s2 - s1 - 1), dew = Mid(l, s2 + 1, s3 - s2 - 1);
  std::string dir = Mid(l, s3 + 1, 2), speed = Mid(l, s3 + 3, 2);
  auto number = [](const std::string& t) { return AllDigits(t[0] == '-' ? t.substr(1) : t); };
  // With digits checked and at most three characters allowed, std::stoi below can neither throw
  // nor overflow.
  if (!AllDigits(pres) || temp.empty() || dew.empty() || !number(temp) || !number(dew) || !AllDigits(dir) ||
      Length(dir) != 2 || !AllDigits(speed) || Length(speed) != 2 || Length(temp) > 3 || Length(dew) > 3)
    return NwsObservation::Unreadable;
  int t = std::stoi(temp), d = std::stoi(dew);
  f.pres = "/P" + pres;
  f.temp = "/T" + ThreeDigits(t);
  f.dew = "/D" + ThreeDigits(d);
  // Well-formed but impossible values: a wind direction of "37" means 370 degrees.
  bool garbled = t > 130 || d > 130 || ParseNumber(dir + "0") > 360;
  if (garbled) {
    weather = "NWS Wx garbled..." + Spaces(19);
    return NwsObservation::Garbled;
  }
  weather = FitWidth(dir + "0/0" + speed + f.temp + f.dew + f.pres + "/NWS data", 36);
  return NwsObservation::Good;
}

// Matches on four characters and updates the first station row found, then all matching rows of
// the latest list. A line for a station not in the list returns Good without being parsed, so it
// is not counted as skipped.
NwsObservation ApplyNwsObservation(Station& st, const std::string& line, int first, NwsFields& fields) {
  std::string id = Left(line, 4);
  int matched = 0;
  NwsObservation kind = NwsObservation::Good;
  for (int p = std::max(first, 1); p <= st.positCount; ++p) {
    StationRow& row = st.PositList[U(p)];
    if (row.Cols(1, 4) != id) continue;
    std::string weather;
    kind = ParseNwsObservation(line, fields, weather);
    if (kind == NwsObservation::Unreadable) return kind;
    row.PutAt(21, 4, Mid(line, 8, 4));
    // Starts one column after the "_" so that the row is still recognised as weather.
    row.PutAt(45, 36, weather);
    matched = p;
    break;
  }
  if (matched == 0) return NwsObservation::Good;
  // Leaves out the identifier and the time digits, which have their own columns in the row.
  std::string readable = Printable(Mid(line, 5, 3) + Mid(line, 13), LATEST_WIDTH - 25);
  for (int q = 1; q <= st.latestCount; ++q) {
    LatestRow& lrow = st.LatestList[U(q)];
    if (lrow.Cols(1, 4) != id) continue;
    lrow.PutAt(26, LATEST_WIDTH - 25, FitWidth(readable, LATEST_WIDTH - 25));
    lrow.PutAt(21, 4, st.PositList[U(matched)].Cols(21, 4));
  }
  return kind;
}

void LoadNwsData(Station& st) {
  OpenPrompt(st);
  std::string answer = ReadAnswer(st, "Enter filename for NWS data if other than NWSDATA.TXT", 40);
  // An empty answer selects the standard file; it does not cancel the command.
  std::string file = TrimRight(TrimLeft(answer)).empty() ? "NWSDATA.TXT" : TrimRight(TrimLeft(answer));
  ClosePrompt(st);
  if (!OpenNwsFile(st, file)) return;
  float h = RowHeight(st);
  PrintAt(st, 25, 1, "Parsing NWS data for all stations in P-List...                                 ");
  DrawBox(st, 0, 24 * h - 1, 639, 25 * h - 1, 9);
  // The NWS stations follow the stations heard; the own row is never one.
  int first = 0;
  for (int p = 1; p <= st.positCount && first == 0; ++p)
    if (st.PositList[U(p)].At(44) == '_') first = p;
  NwsFields fields;
  int skipped = 0;
  // Without a weather row there is nothing to update, and the file is closed again unread.
  while (first > 0 && !AtEnd(st, 3) && st.lastError == 0) {
    std::string line = ReadFileLine(st, 3);
    if (TrimRight(line).empty()) continue;
    if (ApplyNwsObservation(st, line, first, fields) == NwsObservation::Unreadable) ++skipped;
  }
  PrintAt(st, 25, 1, Spaces(80));
  CloseFile(st, 3);
  ShowSkipped(st, file, skipped);
  PlotAllStations(st);
}

}  // namespace zolt
