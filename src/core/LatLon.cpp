#include "core/LatLon.h"

#include <cmath>
#include <cstdio>

#include "platform/Text.h"

namespace zolt {

void RowLatLon(std::string_view row, float& lat, float& lon) {
  auto upper = [&](int col) {  // column col in capitals, blank past the end
    const char c = col <= static_cast<int>(row.size()) ? row[static_cast<std::size_t>(col - 1)] : ' ';
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  };
  const char ns = upper(33);
  if (ns == 'N' || ns == 'S') {
    lat = static_cast<float>(ParseNumber(MidView(row, 26, 2)) + ParseNumber(MidView(row, 28, 5)) / 60);
    if (ns == 'S') lat = -lat;
  }
  lon = static_cast<float>(ParseNumber(MidView(row, 35, 3)) + ParseNumber(MidView(row, 38, 5)) / 60);
  if (upper(43) == 'E') lon = -lon;
  // Any text that reads as a number fits the fields, so "29.e5" minutes
  // give a point far off the globe: that is no position at all, and the
  // row is treated like one that never had one.
  if (!(std::fabs(lat) <= 90 && std::fabs(lon) <= 180)) lat = lon = 0;
}

namespace {

// Degrees with leading zeros and the five-character minutes field.
std::string Part(float value, int degreeDigits) {
  float a = std::fabs(value);
  if (!std::isfinite(a)) a = 0;
  int maxDegrees = degreeDigits == 2 ? 99 : 999;
  // A value too wide for the field shows as the widest one; it is never
  // converted to a whole number it does not fit.
  if (a >= static_cast<float>(maxDegrees + 1)) return std::to_string(maxDegrees) + "59.99";
  int d = static_cast<int>(std::floor(a));
  float m = (a - static_cast<float>(d)) * 60.0f;
  std::string field;
  if (m < 0.1f) {
    int hundredths = static_cast<int>(std::floor(m * 100.0f)) % 10;
    field = "00.0" + std::to_string(hundredths);
  } else {
    std::string t = NumberText(m).substr(1) + "     ";
    if (m < 1) t = "00" + t;
    else if (m < 10) t = "0" + t;
    field = t.substr(0, 5);
  }
  char deg[8];
  std::snprintf(deg, sizeof deg, "%0*d", degreeDigits, d);
  return deg + field;
}

}  // namespace

LatLonText FormatLatLon(float lat, float lon) {
  return {Part(lat, 2) + (lat >= 0 ? "N" : "S"), Part(lon, 3) + (lon >= 0 ? "W" : "E")};
}

}  // namespace zolt
