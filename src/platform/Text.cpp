#include "platform/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zolt {

std::string Mid(std::string_view s, int start, int length) { return std::string(MidView(s, start, length)); }

std::string Left(std::string_view s, int n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string Right(std::string_view s, int n) { return std::string(RightView(s, n)); }


std::string_view RightView(std::string_view s, int n) {
  if (n <= 0) return {};
  if (n >= Length(s)) return s;
  return s.substr(s.size() - static_cast<std::size_t>(n));
}

int Find(std::string_view s, std::string_view t) { return Find(1, s, t); }

int Find(int from, std::string_view s, std::string_view t) {
  if (from < 1) from = 1;
  // One past the end is still a valid start, where an empty t is found: Find(4, "abc", "") is 4.
  if (from > Length(s) + 1) return 0;
  auto pos = s.find(t, static_cast<std::size_t>(from - 1));
  return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

std::string Char(int code) { return std::string(1, static_cast<char>(code & 0xFF)); }

// Going through unsigned char gives bytes above 127 a positive code.
int Code(std::string_view s) { return s.empty() ? 0 : static_cast<unsigned char>(s[0]); }

// Only a to z change, whatever the locale; other bytes pass through, and the text keeps its
// length.
std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

std::string TrimLeft(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

std::string_view TrimRightView(std::string_view s) {
  // Rows are mostly blank padding: it is skipped eight blanks at a time.
  constexpr std::uint64_t BLANKS = 0x2020202020202020ULL;
  std::size_t n = s.size();
  for (std::uint64_t w; n >= 8; n -= 8) {
    // memcpy reads eight bytes from an address that need not be aligned. The loop after this one
    // removes the blanks left over.
    std::memcpy(&w, s.data() + n - 8, 8);
    if (w != BLANKS) break;
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

std::string TrimRight(std::string_view s) { return std::string(TrimRightView(s)); }

std::string Spaces(int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

void PutAt(std::string& row, int start, int maxLength, std::string_view text) {
  if (start < 1 || maxLength <= 0) return;
  std::size_t from = static_cast<std::size_t>(start - 1);
  if (from >= row.size()) return;
  // The smallest of the three limits keeps the row's width: "xyz" put at column 4 of "ABCDE" gives
  // "ABCxy".
  std::size_t n = std::min({text.size(), static_cast<std::size_t>(maxLength), row.size() - from});
  row.replace(from, n, text.substr(0, n));
}

std::string FitWidth(std::string_view s, int width) {
  std::string r(s.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  r.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return r;
}

std::string PadTo(std::string_view s, int width) { return Length(s) >= width ? std::string(s) : FitWidth(s, width); }

namespace {

// Formats |x| with `digits` significant digits the way BASIC prints it.
std::string Magnitude(double ax, int digits, int limit) {
  if (ax == 0) return "0";
  char buf[64];
  // Rounding happens here, so the exponent read below already allows for a carry: 9.96 with two
  // digits becomes 1.0e+01.
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, ax);
  // buf: d.ddddde[+-]XX ; split mantissa digits and exponent
  std::string s(buf);
  auto epos = s.find('e');
  int exp10 = std::atoi(s.c_str() + epos + 1);
  std::string mant;
  for (std::size_t i = 0; i < epos; ++i)
    if (std::isdigit(static_cast<unsigned char>(s[i]))) mant += s[i];
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
  int n = static_cast<int>(mant.size());
  // Plain notation while it needs no more than `digits` positions.
  if (exp10 >= 0 && exp10 < limit) {
    // 1250 has the digits "125" and exponent 3, so one zero is added. For 12.5, with exponent 1,
    // the point goes after the second digit.
    if (n <= exp10 + 1) return mant + std::string(static_cast<std::size_t>(exp10 + 1 - n), '0');
    return mant.substr(0, static_cast<std::size_t>(exp10 + 1)) + "." + mant.substr(static_cast<std::size_t>(exp10 + 1));
  }
  // The count is of places after the point. 0.025 has digits "25" and exponent -2, needs 3 places
  // and prints ".025"; 0.00000012345 needs 11, so with a limit of 7 it prints as 1.2345E-07.
  if (exp10 < 0 && n - exp10 - 1 <= limit) {
    return "." + std::string(static_cast<std::size_t>(-exp10 - 1), '0') + mant;
  }
  std::string r = mant.substr(0, 1);
  if (n > 1) r += "." + mant.substr(1);
  char e[16];
  std::snprintf(e, sizeof e, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
  return r + e;
}

// A negative zero is not below zero, so it prints as " 0".
std::string Signed(double x, int digits, int limit) {
  if (std::isnan(x)) return " NaN";
  if (std::isinf(x)) return x < 0 ? "-Inf" : " Inf";
  return (x < 0 ? "-" : " ") + Magnitude(std::fabs(x), digits, limit);
}

}  // namespace

std::string NumberText(float x) {
  if (!std::isfinite(x)) return Signed(x, 7, 7);
  // Shortest text with at most 7 digits that reads back as the same single.
  float ax = std::fabs(x);
  // 0.1 stops at one digit. 16777216 needs eight, so the seventh try is taken as it is and prints
  // 1.677722E+07. The limit stays at 7 throughout, which lets 100000 print in full from one digit.
  for (int d = 1; d <= 7; ++d) {
    std::string m = Magnitude(ax, d, 7);
    if (std::strtof(m.c_str(), nullptr) == ax || d == 7) return Signed(x, d, 7);
  }
  return Signed(x, 7, 7);
}

std::string NumberTextDouble(double x) {
  if (!std::isfinite(x)) return Signed(x, 15, 15);
  double ax = std::fabs(x);
  // The sum 0.1 + 0.2 does not read back even at 15 digits, so it prints as " .3".
  for (int d = 1; d <= 15; ++d) {
    std::string m = Magnitude(ax, d, 15);
    if (std::strtod(m.c_str(), nullptr) == ax || d == 15) return Signed(x, d, 15);
  }
  return Signed(x, 15, 15);
}

namespace {

// Most numbers the station reads are short decimals ("3946.83", "059"): up
// to 15 digits with no exponent are a whole number below 2^53 divided by an
// exact power of ten, one correctly rounded division, so the result is the
// very value strtod gives, without building a string for it.
bool ParseShortDecimal(std::string_view s, std::size_t i, double& value) {
  static constexpr double POWERS[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  // Read through pointers: every position, stamp and coordinate of a line
  // passes here, several times a line.
  const char* p = s.data() + std::min(i, s.size());
  const char* const end = s.data() + s.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t mantissa = 0;  // wraps past 19 digits, but then more than 15 are refused
  auto digits = [&] {
    const char* from = p;
    for (unsigned d; p < end && (d = static_cast<unsigned>(*p - '0')) < 10; ++p) mantissa = mantissa * 10 + d;
    return static_cast<int>(p - from);
  };
  int whole = digits(), decimals = 0;
  if (p < end && *p == '.') {
    ++p;
    decimals = digits();
  }
  if (whole + decimals == 0 || whole + decimals > 15) return false;
  if (p < end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) return false;
  value = static_cast<double>(mantissa) / POWERS[decimals];
  if (negative) value = -value;
  return true;
}

}  // namespace

double ParseNumber(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (double v; ParseShortDecimal(s, i, v)) return v;
  std::string t;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) t += s[i++];
  bool digits = false;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { t += s[i++]; digits = true; }
  if (i < s.size() && s[i] == '.') {
    t += s[i++];
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { t += s[i++]; digits = true; }
  }
  if (!digits) return 0;
  // strtod does not know the exponent letter D, so "1.5D3" is handed over as "1.5e3". The exponent
  // is added only when digits follow: "12E" reads as 12.
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::string e = "e";
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) e += s[j++];
    bool ed = false;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) { e += s[j++]; ed = true; }
    if (ed) t += e;
  }
  double v = std::strtod(t.c_str(), nullptr);
  // A number too large for a double gives 0, not infinity.
  if (!std::isfinite(v)) return 0;
  return v;
}

// Stricter than ParseNumber: trailing characters fail, and so does an exponent written with D.
// "5." and ".5" pass, a lone "." does not.
bool IsNumberText(std::string_view text) {
  std::string t = TrimRight(TrimLeft(text));
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else if ((c == 'E' || c == 'e') && digits) {
      std::size_t j = i + 1;
      if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
      if (j >= t.size()) return false;
      for (; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9') return false;
      return true;
    } else {
      return false;
    }
  }
  return digits;
}

// 2.5 gives 2 and 3.5 gives 4. Values beyond the range of int stop at its ends, because casting
// them would be undefined; NaN and infinities give 0.
int RoundToInt(double x) {
  if (!std::isfinite(x)) return 0;
  double r = std::nearbyint(x);  // default rounding mode: halves to even
  if (r > 2147483647.0) return 2147483647;
  if (r < -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

// Rounds towards minus infinity, so -0.5 gives -1, with the same limits as RoundToInt.
int Floor(double x) {
  if (!std::isfinite(x)) return 0;
  double r = std::floor(x);
  if (r > 2147483647.0) return 2147483647;
  if (r < -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == ',') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace zolt
