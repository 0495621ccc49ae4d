#include "receive/PositionDecode.h"

#include "core/LatLon.h"

namespace zolt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Digits (or the blanks of a vague position), the point and the hemisphere
// letter where they belong, and degrees and minutes in range: garbage digits
// would otherwise convert to whatever their leading digits give and place
// the station far from anywhere it could be.
bool ValidCoordinate(std::string_view t, int degreeDigits, char pos, char neg) {
  // Degrees, four minute digits, the point and the letter: 8 characters for a latitude, 9 for a
  // longitude.
  int length = degreeDigits + 6;
  if (Length(t) < length) return false;
  int value = 0, minutes = 0;
  for (int i = 0; i < degreeDigits + 5; ++i) {
    char c = t[static_cast<std::size_t>(i)];
    if (i == degreeDigits + 2) {
      if (c != '.') return false;
      continue;
    }
    if (c != ' ' && !IsDigit(c)) return false;
    // A blank counts as 0 in the range test, so a vague position still passes.
    int d = c == ' ' ? 0 : c - '0';
    if (i < degreeDigits) value = value * 10 + d;
    else if (i < degreeDigits + 2) minutes = minutes * 10 + d;
  }
  char h = Upper(t[static_cast<std::size_t>(length - 1)]);
  int limit = degreeDigits == 2 ? 90 : 180;
  return (h == pos || h == neg) && minutes < 60 && (value < limit || (value == limit && minutes == 0));
}

}  // namespace

bool ValidPositionText(std::string_view t) {
  // Character 9, the table, is left to the callers. The length test comes first because substr
  // throws when it starts past the end.
  return Length(t) >= 18 && ValidCoordinate(t.substr(0, 8), 2, 'N', 'S') && ValidCoordinate(t.substr(9, 9), 3, 'W', 'E');
}

std::string PacketText(const Station& st) { return std::string(PacketTextView(st)); }
std::string_view PacketTextView(const Station& st) { return MidView(st.rx.monitorLine, st.rx.headerEnd + 1); }

bool TimedPositText(std::string_view t) {
  // Text positions 8 and 17 (from 1): the "/" after the time and the table.
  return t.size() >= 26 && t[7] == '/' && (t[16] == '/' || t[16] == '_') && ValidPositionText(t.substr(8, 18));
}

bool PlainPositText(std::string_view t) {
  // "!", then the latitude with its point at text position 6 and the table "/" at 10.
  return t.size() >= 19 && t[0] == '!' && t[5] == '.' && t[9] == '/' && ValidPositionText(t.substr(1, 18));
}

void DecodeTimedPosit(Station& st) {
  ReceiveState& rx = st.rx;
  rx.decodedPosit.Clear();
  std::string t = PacketText(st);
  if (!TimedPositText(t)) return;
  // Type character, then the report's own time in columns 19-24 and "/".
  rx.decodedPosit = rx.stationKey + st.dtgField + t;
  rx.commentPrefix = Left(t, 7) + "/";
  rx.commentStart = Mid(t, 31, 1) == "/" ? 36 : 28;
}

void DecodePlainPosit(Station& st, int p) {
  ReceiveState& rx = st.rx;
  rx.decodedPosit.Clear();
  const std::string& line = rx.monitorLine;
  if (p < 1 || Mid(line, p + 9, 1) != "/" || Mid(line, p + 5, 1) != ".") return;
  if (!ValidPositionText(Mid(line, p + 1, 18))) return;
  // A position written inside a beacon text keeps the whole text as comment.
  rx.commentStart = p == rx.headerEnd + 1 ? 21 : rx.headerEnd + 2 - p;
  // Makes the "!" text position 1, so it must follow the line above. With headerEnd 20 and "!" at
  // 30, commentStart is -8; counted from the new headerEnd 29 that is column 21, where the whole
  // text began.
  rx.headerEnd = p - 1;
  rx.decodedPosit = rx.stationKey + st.dtgField + "!******/" + Mid(line, p + 1);
  rx.commentPrefix.clear();
}

void DecodeGridSquare(Station& st) {
  ReceiveState& rx = st.rx;
  rx.decodedPosit.Clear();
  std::string t = PacketText(st);
  bool six = Mid(t, 8, 1) == "]";
  bool four = Mid(t, 6, 1) == "]";
  if (!six && !four) return;
  rx.commentStart = four ? 7 : 9;
  six = !four;
  // Field letters A-R, square digits, subsquare letters a-x; anything else
  // is no locator and stays text.
  char c[7] = {};
  for (int i = 1; i <= (six ? 6 : 4); ++i) c[i] = t[static_cast<std::size_t>(i)];
  c[1] = Upper(c[1]);
  c[2] = Upper(c[2]);
  if (c[1] < 'A' || c[1] > 'R' || c[2] < 'A' || c[2] > 'R' || !IsDigit(c[3]) || !IsDigit(c[4])) return;
  if (six) {
    c[5] = Lower(c[5]);
    c[6] = Lower(c[6]);
    if (c[5] < 'a' || c[5] > 'x' || c[6] < 'a' || c[6] > 'x') return;
  }
  auto code = [](char ch) { return static_cast<double>(static_cast<unsigned char>(ch)); };
  // West is positive. FM19 gives 1480 - 1400 - 2 = 78 and 770 - 740 + 9 = 39, the square's
  // south-west corner, so moving into it lowers the longitude and raises the latitude.
  double lon = 1480 - 20 * code(c[1]) - (2 * code(c[3]) - 96);
  double lat = 10 * code(c[2]) - 740 + (code(c[4]) - 48);
  // Stations reporting the same square are spread by their calls.
  const std::string& id = rx.stationId;
  double first = Code(Mid(id, 1, 1)), second = Code(Mid(id, 2, 1)), third = Code(Mid(id, 3, 1));
  double last = Code(Right(id, 1));
  std::string comment;
  if (six) {
    lon -= (5 * code(c[5]) - 485) / 60;
    lon -= 0.02;
    lat += (code(c[6]) - 97) * 2.5 / 60 + 0.01;
    lon -= (last + third - 110) / 1200;
    // A call starting with W3 has codes 87 and 51, so it moves 28/2400, about 0.012 degrees; with
    // four characters it is 28/96, about 0.29.
    lat += (first + second - 110) / 2400;
    comment = "?Grid SQ rept (not shown below 8 mi)";
  } else {
    lon += -0.5 - (last + third - 96) / 32;
    lat += (first + second - 110) / 96;
    comment = "Grid SQ rept (not shown below 128 mi)";
  }
  LatLonText f = FormatLatLon(static_cast<float>(lat), static_cast<float>(lon));
  std::string pos = "/" + f.lat + "/" + f.lon;
  if (six) {
    // Blanks mark the precision: here the last digit of the minutes goes, below the point and both
    // decimals.
    pos[7] = ' ';
    pos[17] = ' ';
  } else {
    for (int i : {5, 6, 7, 15, 16, 17}) pos[static_cast<std::size_t>(i)] = ' ';
  }
  rx.decodedPosit = rx.stationKey + st.dtgField + "!******" + pos + comment;
  rx.commentPrefix.clear();
}

void RewriteObjectReport(Station& st) {
  ReceiveState& rx = st.rx;
  std::string t = PacketText(st);
  // The object becomes the station, while rx.fromCall keeps the sender for the owner field.
  rx.stationKey = Left(t, 9) + " ";
  // ">" destination and path, up to and including the colon.
  std::string header = Mid(rx.monitorLine, rx.fromLength + 1, rx.headerEnd - rx.fromLength);
  // The 80 blanks ensure that text positions 59-63 exist after a short report.
  rx.monitorLine = rx.stationKey + header + Mid(t, 10) + Spaces(80);
  rx.headerEnd = 10 + Length(header);
  // The owner's call in text positions 59-63 ends up in row columns 76-80.
  std::string owner = "<" + FitWidth(Right(rx.fromCall, 3), 3) + ">";
  PutAt(rx.monitorLine, rx.headerEnd + 59, 5, owner);
}

void RecogniseBareFix(Station& st) {
  ReceiveState& rx = st.rx;
  std::string t = PacketText(st);
  std::string c7 = Mid(t, 7, 1);
  if (c7 != "," && c7 != ".") return;
  int off = 0;
  int c = Find(7, t, ",");
  // Decimals in the time shift what follows: "123519.00," has its comma at 10 instead of 7, so off
  // is 3.
  if (c > 6 && c < 11) off = c - 7;
  c = Find(12, t, ",");
  if (c == 0 || c > 17 + off) return;
  std::string ns = Mid(t, c, 3);
  if (ns != ",N," && ns != ",S,") return;
  // In "123519,4807.03,N,01131.00,W," the tested commas are at 7, 15 and 26. Starting 8 further on
  // skips the one after N.
  c = Find(c + 8, t, ",");
  if (c == 0 || c > 30 + off) return;
  std::string ew = Mid(t, c, 3);
  if (ew != ",W," && ew != ",E,") return;
  rx.infoType = "$";
  rx.monitorLine = Left(rx.monitorLine, rx.headerEnd) + "$GPGGA," + t;
  rx.lineLength = Length(rx.monitorLine);
}

std::string SymbolForLetter(char letter) {
  static constexpr std::string_view symbols = "@'[o#!:&)},+.]x/;-=s\\(>W%Yz";
  char l = Upper(letter);
  // The table holds 27 entries in character order from "@" to "Z", so "A" picks the second, an
  // apostrophe.
  if (l >= '@' && l <= 'Z') return std::string(1, symbols[static_cast<std::size_t>(l - '@')]);
  if (letter == '*' || letter == '`') return std::string(1, letter);
  return {};
}

std::string WeatherSymbolForLetter(char letter) {
  switch (Upper(letter)) {
    case 'A': return "a";
    case 'C': return "(";
    case 'E': return "e";
    case 'F': return "w";
    case 'G': return "g";
    case 'P': return "p";
    case 'R': return "\"";
    case 'S': return "*";
    case 'W': return "_";
    case 'H': return "H";
    case 'O': return "O";
    case '$': return "$";
    case 'T': return "T";
    default: return {};
  }
}

}  // namespace zolt
