#include "core/LatLon.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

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

namespace {

// One coordinate: a signed decimal number of degrees, or degrees and
// minutes run together (four or more digits before the point: DDMM.mm,
// DDDMM.mm), either followed by a hemisphere letter, which gives the sign.
// `hemispheres` is "NS" or "EW"; the result is positive north and east.
std::optional<double> Coordinate(std::string token, const char* hemispheres, double most) {
  if (token.empty()) return std::nullopt;
  double sign = 1;
  char last = static_cast<char>(std::toupper(static_cast<unsigned char>(token.back())));
  bool lettered = last == hemispheres[0] || last == hemispheres[1];
  if (lettered) {
    if (last == hemispheres[1]) sign = -1;
    token.pop_back();
  }
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) {
    if (lettered) return std::nullopt;  // "-38.9N" says the hemisphere twice
    if (token[0] == '-') sign = -sign;
    token.erase(0, 1);
  }
  std::size_t point = token.find('.');
  std::string whole = token.substr(0, point), fraction = point == std::string::npos ? "" : token.substr(point + 1);
  auto digits = [](const std::string& t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || whole.size() > 5 || !digits(whole) || !digits(fraction) || fraction.size() > 6)
    return std::nullopt;
  double value = std::stod(whole + "." + fraction + "0");
  if (whole.size() >= 4) {
    double degrees = std::floor(value / 100), minutes = value - degrees * 100;
    if (minutes >= 60) return std::nullopt;
    value = degrees + minutes / 60;
  }
  if (value > most) return std::nullopt;
  return sign * value;
}

// The centre of a Maidenhead square of 4 or 6 characters.
std::optional<std::pair<double, double>> GridCentre(std::string_view g) {
  if (g.size() != 4 && g.size() != 6) return std::nullopt;
  auto up = [&](std::size_t i) { return static_cast<char>(std::toupper(static_cast<unsigned char>(g[i]))); };
  auto in = [](char c, char from, char to) { return c >= from && c <= to; };
  if (!in(up(0), 'A', 'R') || !in(up(1), 'A', 'R') || !in(g[2], '0', '9') || !in(g[3], '0', '9')) return std::nullopt;
  double east = (up(0) - 'A') * 20 + (g[2] - '0') * 2 - 180.0, north = (up(1) - 'A') * 10 + (g[3] - '0') - 90.0;
  if (g.size() == 4) return std::make_pair(north + 0.5, east + 1);
  if (!in(up(4), 'A', 'X') || !in(up(5), 'A', 'X')) return std::nullopt;
  return std::make_pair(north + (up(5) - 'A') / 24.0 + 1 / 48.0, east + (up(4) - 'A') / 12.0 + 1 / 24.0);
}

std::string RoundedPart(double degrees, int degreeDigits) {
  long long hundredths = std::llround(std::fabs(degrees) * 6000);
  char out[16];
  std::snprintf(out, sizeof out, "%0*lld%02lld.%02lld", degreeDigits, hundredths / 6000, hundredths % 6000 / 100,
                hundredths % 100);
  return out;
}

}  // namespace

std::optional<TypedPosition> ParseTypedPosition(std::string_view typed) {
  std::vector<std::string> tokens;
  std::string token;
  for (char c : typed) {
    if (c == ' ' || c == ',' || c == '\t') {
      if (!token.empty()) tokens.push_back(token);
      token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty()) tokens.push_back(token);
  double north = 0, east = 0;
  if (tokens.size() == 1) {
    auto g = GridCentre(tokens[0]);
    if (!g) return std::nullopt;
    north = g->first;
    east = g->second;
  } else if (tokens.size() == 2) {
    auto lat = Coordinate(tokens[0], "NS", 90), lon = Coordinate(tokens[1], "EW", 180);
    if (!lat || !lon) return std::nullopt;
    north = *lat;
    east = *lon;
  } else {
    return std::nullopt;
  }
  TypedPosition p;
  p.lat = north;
  p.lon = -east;
  p.text = "/" + RoundedPart(north, 2) + (north < 0 ? "S" : "N") + "/" + RoundedPart(east, 3) + (east > 0 ? "E" : "W");
  return p;
}

}  // namespace zolt
