#pragma once
// Positions stay text in the rows ("DDMM.mmN", "DDDMM.mmW"); numbers are
// derived only when needed. Degrees are single precision, north and west positive.
#include <optional>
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

// A position as an operator types it, in any of the forms in use:
// decimal degrees ("38.975 -76.49", north and east positive, or with N S E
// W after the numbers), degrees and minutes as the rows hold them
// ("3858.50N 07629.50W"), or a Maidenhead grid square ("FM18" or "FM18lv",
// its centre). The two numbers may stand apart by blanks or a comma.
struct TypedPosition {
  double lat = 0, lon = 0;  // degrees, north and west positive
  std::string text;         // "/DDMM.mmN/DDDMM.mmW", rounded to the hundredth of a minute
};
std::optional<TypedPosition> ParseTypedPosition(std::string_view typed);

}  // namespace zolt
