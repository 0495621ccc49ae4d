#include "devices/DirectionFinding.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Facade.h"
#include "map/StorePosit.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

constexpr float TEMPORARY_HEADING_SECONDS = 10800;  // three hours

std::string BearingDigits(int bearing) { return Right("000" + std::to_string(bearing), 3); }

// The bearing typed, in whole degrees 1 to 360; 0 when there is none (an
// empty answer, text that is no number, or a bearing out of range, which
// is refused with a notice).
int TypedBearing(Station& st, const StationRow& row, std::string answer) {
  answer = TrimRight(TrimLeft(answer));
  bool relative = !answer.empty() && UpperCase(Right(answer, 1)) == "R";
  if (relative) answer = TrimRight(Left(answer, Length(answer) - 1));
  if (answer.empty() || !IsNumberText(answer)) return 0;
  double typed = ParseNumber(answer);
  if (relative) {
    // A weather report's columns 45-47 hold the wind, not a course.
    double course = row.At(44) == '_' ? 0 : ParseNumber(row.Cols(45, 3));
    double b = course + typed;
    b = std::fmod(b, 360.0);
    if (b < 0) b += 360;
    int whole = RoundToInt(b);
    return whole == 0 && typed != 0 ? 360 : whole;
  }
  if (typed < 0 || typed > 360) {
    Beep(st);
    ShowNotice(st, " A beam heading lies between 1 and 360 degrees; nothing was changed", 12);
    return 0;
  }
  return RoundToInt(typed);
}

// Receivers read columns 45-51 of a bearing report as course and speed. A
// row without them there gets "000/000", so that neither a fixed station's
// comment (it starts at column 45) nor the wind of a weather report the row
// carried before goes out as the station's course and speed.
void KeepCourseAndSpeed(StationRow& row) {
  std::string cs = row.Cols(45, 7);
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  bool courseAndSpeed =
      cs[3] == '/' && std::all_of(cs.begin(), cs.begin() + 3, digit) && std::all_of(cs.begin() + 4, cs.end(), digit);
  if (row.At(44) == '_' || !courseAndSpeed) row.PutAt(45, 7, "000/000");
}

}  // namespace

void EnterBeamHeading(Station& st, StationRow& row, bool ownRow) {
  OpenPrompt(st);
  std::string answer = ReadAnswer(st, "Beam Heading (end with R if Relative)", 8);
  int bearing = TypedBearing(st, row, answer);
  if (bearing != 0) {
    OpenPrompt(st);
    Print(st, "Enter 1 to 8 Quality (8)? _", PrintEnd::Semicolon);
    std::string q = ReadKeyAnswer(st);
    if (q.empty()) q = "8";
    std::string qqq = "000";
    if (Length(q) == 1 && q[0] >= '1' && q[0] <= '8') qqq = "90" + q;
    KeepCourseAndSpeed(row);
    row.PutAt(44, 1, "\\");
    row.PutAt(52, 29, "/" + BearingDigits(bearing) + "/" + qqq + "/DF Bearing & Quality");
    // The temporary heading and the restart of the position report belong
    // to the own row; an object's heading stays until it is replaced and
    // the object's own period restarts when it is stored.
    if (ownRow) {
      OpenPrompt(st);
      Print(st, "(P)ermanent  or  (T)emporary (canceled after 3 hrs)(T)? _", PrintEnd::Semicolon);
      std::string a = ReadKeyAnswer(st);
      st.dev.beamHeadingTime = a == "P" ? 0 : SecondsSinceMidnight(st);
      // A heading entered at midnight must still expire.
      if (a != "P" && st.dev.beamHeadingTime == 0) st.dev.beamHeadingTime = 0.01f;
      st.tx.positNextTx = SecondsSinceMidnight(st);
      st.tx.positTxPeriod = 5;
    }
    ClosePrompt(st);
  }
  // A row carries either a weather report or a bearing.
  if (st.wxEnabled) {
    st.wxEnabled = false;
    Beep(st);
    OpenPrompt(st);
    Print(st, "Your WX reporting is NOW OFF.  You must ReSTART ZOLT to resume WX reporting...", PrintEnd::Semicolon);
    Beep(st);
  }
}

void EnterOwnBeamHeading(Station& st) {
  st.positIndex = 0;
  const StationRow& own = st.PositList[0];
  StationRow& w = st.rx.decodedPosit;
  // Re-stamped with the own time tag: a "+" there (an object's mark) would
  // go out as the report's type, which no receiver takes for a position.
  w = own.Cols(1, 10) + st.dtgField + st.timeTag + own.Cols(25);
  EnterBeamHeading(st, w, true);
  StorePosit(st);
}

float BeamHeadingAge(Station& st) {
  // A heading entered before midnight keeps its age across it.
  float age = SecondsSinceMidnight(st) - st.dev.beamHeadingTime;
  return age < 0 ? age + 86400 : age;
}

void ExpireBeamHeading(Station& st) {
  float& t = st.dev.beamHeadingTime;
  if (t == 0 || BeamHeadingAge(st) <= TEMPORARY_HEADING_SECONDS) return;
  st.PositList[0].PutAt(45, 35, "Beam heading canceled after 3 hours");
  t = 0;
}

namespace {

// The angle of a sample character in radians (north is a quarter circle),
// nothing for a character that is no sample.
std::optional<float> SampleAngle(char ch) {
  int code = static_cast<unsigned char>(ch);
  if (code >= 64 && code <= 79) return 1.57068f - static_cast<float>(code - 64) * 0.39267f;
  if (code >= 96 && code <= 111) return 1.57068f - static_cast<float>(112 - code) * 0.39267f;
  return std::nullopt;
}

}  // namespace

std::string DopplerBearing(std::string_view samples, float refreshPeriod, bool addCourse, float ownCourse) {
  float sx = 0, sy = 0;
  int n = 0;
  for (char ch : samples) {
    std::optional<float> angle = SampleAngle(ch);
    if (!angle) continue;
    float theta = *angle;
    sx += std::sin(theta);
    sy += std::cos(theta);
    ++n;
  }
  if (n == 0) return "none";
  float strength = (sx * sx + sy * sy) / (static_cast<float>(n) * static_cast<float>(n));
  // Samples spread evenly round the circle point nowhere.
  if (strength < 1e-6f) return "none";
  int bearing;
  if (sy == 0) {
    bearing = sx > 0 ? 0 : 180;
  } else {
    // To the nearest degree: cutting the fraction off would turn a south
    // computed as 179.99996 into 179.
    float a = std::atan(sx / sy);
    bearing = RoundToInt((sy > 0 ? 90.0f : 270.0f) - a * 57.3f);
  }
  if (addCourse) bearing += RoundToInt(ownCourse);
  bearing = ((bearing % 360) + 360) % 360;
  float period = refreshPeriod >= 1 ? refreshPeriod : 1;
  int hits = std::min(Floor(static_cast<float>(n) / period), 8);
  // Samples that all agree give 8, not 7 by a rounding error in the sums.
  int quality = std::min(Floor(strength * 8 + 1e-4f), 8);
  return BearingDigits(bearing) + "/" + std::to_string(hits) + "0" + std::to_string(quality);
}

std::string DopplerBearing(Station& st, std::string_view samples) {
  float course = static_cast<float>(ParseNumber(st.PositList[0].Cols(45, 3)));
  return DopplerBearing(samples, st.auxRefreshPeriod, st.gpsEnabled, course);
}

void ReadDirectionFinder(Station& st) {
  // Only the newest samples count: a backlog is dropped in pieces.
  while (BytesWaiting(st, 2) >= 254) ReadBytes(st, 2, 80);
  if (BytesWaiting(st, 2) < 8) Delay(st, 1);
  std::string samples = ReadBytes(st, 2, BytesWaiting(st, 2));
  std::string text = DopplerBearing(st, samples);
  if (text == "none") return;
  st.dev.dopplerSamples = static_cast<int>(std::count_if(samples.begin(), samples.end(), [](char c) { return SampleAngle(c).has_value(); }));
  st.dev.dopplerBearing = text;
  StationRow& own = st.PositList[0];
  KeepCourseAndSpeed(own);
  own.PutAt(44, 1, "\\");
  // Blanked to the row's end: the typed heading's longer text may stand there.
  own.PutAt(52, 29, FitWidth("/" + text + "/Doppler DF Brg/Qual", 29));
  PrintAt(st, 1, 17, " DF Bearing/Hits-Quality = " + text);
  DrawBox(st, 132, 0, 402, RowHeight(st), 13);
}

}  // namespace zolt
