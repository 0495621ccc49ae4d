#pragma once
// Text and number conversions. Their exact results appear verbatim in
// screens, files and packets, so they follow the old BASIC rules: positions
// are 1-based, reals are single precision, and numbers print with a leading
// blank where a sign would stand.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zolt {

inline int Length(std::string_view s) { return static_cast<int>(s.size()); }
std::string Mid(std::string_view s, int start, int length = -1);
std::string Left(std::string_view s, int n);
// The same cuts as views into the text, for hot paths that only compare
// or append them: valid while the text is.
// (Inline: the receive path cuts fields from every line.)
inline std::string_view MidView(std::string_view s, int start, int length = -1) {
  if (start < 1) start = 1;
  if (start > Length(s) || length == 0) return {};
  auto from = static_cast<std::size_t>(start - 1);
  return length < 0 ? s.substr(from) : s.substr(from, static_cast<std::size_t>(length));
}
std::string_view RightView(std::string_view s, int n);
std::string Right(std::string_view s, int n);
// 1-based position of t in s at or after `from`, 0 when absent.
int Find(std::string_view s, std::string_view t);
int Find(int from, std::string_view s, std::string_view t);
std::string Char(int code);
int Code(std::string_view s);  // code of the first character, 0 for empty text
std::string UpperCase(std::string_view s);
std::string TrimLeft(std::string_view s);   // blanks only
std::string TrimRight(std::string_view s);  // blanks only
std::string_view TrimRightView(std::string_view s);
std::string Spaces(int n);
// Overwrites at most maxLength characters of row from column start; never
// changes the row's width and never writes past its end.
void PutAt(std::string& row, int start, int maxLength, std::string_view text);
// Pads with blanks or cuts to exactly `width` characters.
std::string FitWidth(std::string_view s, int width);
// Pads with blanks to at least `width` characters; a longer text stays whole.
std::string PadTo(std::string_view s, int width);

// " 5", "-5", " .25", " 1.5E+07": the shortest form of a single with at most
// 7 significant digits.
std::string NumberText(float x);
std::string NumberTextDouble(double x);  // the same with 15 digits
// Leading blanks, sign, digits, point, fraction, exponent; stops at the first
// other character; no number gives 0.
double ParseNumber(std::string_view s);
// True when the whole text (blanks around it aside) is one number.
bool IsNumberText(std::string_view text);
// Halves go to the even neighbour, as every storing of a real into an integer does.
int RoundToInt(double x);
int Floor(double x);

// Truth values are -1 and 0 in files and dumps.
inline int TruthNumber(bool b) { return b ? -1 : 0; }

// The fields of a line between blanks, tabs and commas, none empty: how
// numbers stand in the older files and how operators type two of them.
std::vector<std::string> SplitFields(std::string_view line);

}  // namespace zolt
