#pragma once
// Positions stay text in the rows ("DDMM.mmN", "DDDMM.mmW"); numbers are
// derived only when needed. Degrees are single precision, north and west positive.
#include <string>
#include <string_view>

namespace zolt {

// Latitude from columns 26-33 (set only when column 33 is N or S; otherwise
// `lat` keeps the caller's value) and longitude from columns 35-43 of a row.
void RowLatLon(std::string_view row, float& lat, float& lon);

struct LatLonText {
  std::string lat;  // 8 characters, DDMM.mmN
  std::string lon;  // 9 characters, DDDMM.mmW
};
// The fraction of the minutes is cut, not rounded: 30.129 minutes give "30.12".
LatLonText FormatLatLon(float lat, float lon);

}  // namespace zolt
