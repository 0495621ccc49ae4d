#include "receive/AprsDecode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace zolt {

namespace {

// Zero-padded decimal digits of a value from 0 up to what `width` digits
// hold: the position texts of every packet are built without printf.
void PutPadded(char* p, long v, int width) {
  // Fills from the right, so 7 at width 3 gives "007"; a value too wide loses its leading digits.
  for (int i = width - 1; i >= 0; --i) {
    p[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
}

// "DDMM.hhN" or "DDDMM.hhW" from its parts, each within its field.
std::string DegreesText(long degrees, long minutes, long hundredths, int degreeDigits, char hemisphere) {
  // Nine bytes hold the longest form, three degree digits and "MM.hhW". There is no terminator, so
  // the length is passed on below. 72, 1 and 75 with 'W' give "07201.75W".
  char b[9];
  PutPadded(b, degrees, degreeDigits);
  char* p = b + degreeDigits;
  PutPadded(p, minutes, 2);
  p[2] = '.';
  PutPadded(p + 3, hundredths, 2);
  p[5] = hemisphere;
  return std::string(b, static_cast<std::size_t>(degreeDigits + 6));
}


using sv = std::string_view;

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Upper(char c) { return c >= 'A' && c <= 'Z'; }
// Bytes above 127 fail whether char is signed (negative) or unsigned (over 126).
bool Printable(char c) { return c >= 32 && c <= 126; }
int Val(char c) { return c - '0'; }
char AsUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool AllDigits(sv s) {
  for (char c : s)
    if (!Digit(c)) return false;
  return !s.empty();
}

// Printable text only: a comment travels to the screen, the files and, under
// NETCON, back to the TNC.
std::string Clean(sv s) {
  // One byte out for each byte in, so a two-byte character becomes two spaces and the comment
  // keeps its length.
  std::string out;
  out.reserve(s.size());
  for (char c : s) out.push_back(Printable(c) ? c : ' ');
  return out;
}

// Starts from a new report, so nothing a parser filled in before it failed reaches the caller.
AprsReport Refuse(const char* tag) {
  AprsReport r;
  r.kind = AprsKind::Refused;
  r.tag = tag;
  return r;
}

// --- Time stamps: "DDHHMMz" (UTC), "DDHHMM/" (local), "HHMMSSh" (UTC).
bool ParseTime(sv s, sv day, AprsReport& r) {
  if (s.size() < 7 || !AllDigits(s.substr(0, 6))) return false;
  // The pairs are day, hour, minute before "z" or "/", but hour, minute, second before "h", hence
  // the different limits below.
  int a = Val(s[0]) * 10 + Val(s[1]), b = Val(s[2]) * 10 + Val(s[3]), c = Val(s[4]) * 10 + Val(s[5]);
  switch (s[6]) {
    case 'z':
    case '/':
      if (a < 1 || a > 31 || b > 23 || c > 59) return false;
      r.type = s[6] == 'z' ? 'z' : '@';
      r.time = std::string(s.substr(0, 6));
      return true;
    case 'h':
      if (a > 23 || b > 59 || c > 59) return false;
      r.type = 'z';
      // This stamp has no day, so the caller's goes in front and the seconds are dropped:
      // "234517h" on day "09" becomes "092345".
      r.time = std::string(day.substr(0, 2)) + std::string(s.substr(0, 4));
      return true;
    default:
      return false;
  }
}

// --- Plain position text of 19 characters: DDMM.mmN, table, DDDMM.mmW, symbol.

bool ValidTable(char c) { return c == '/' || c == '\\' || Upper(c) || Digit(c); }
bool ValidSymbol(char c) { return c > 32 && c < 127; }

// Digit positions that position ambiguity blanks, last first.
constexpr int LAT_BLANKS[4] = {6, 5, 3, 2};
// Entry k of both arrays is the same decimal place, one further right here for the third degree
// digit, so one count serves both.
constexpr int LON_BLANKS[4] = {7, 6, 4, 3};

// Counts the blanked digits and checks every other digit; -1 when the text
// is no position.
int Ambiguity(sv t, const int* blanks, int degreeDigits) {
  // Blanks must run unbroken from the last digit: "4903.  N" counts 2, but "490 .50N" counts 0 and
  // then fails at its space.
  int n = 0;
  while (n < 4 && t[static_cast<std::size_t>(blanks[n])] == ' ') ++n;
  for (int i = 0; i < degreeDigits + 5; ++i) {
    if (i == degreeDigits + 2) {
      if (t[static_cast<std::size_t>(i)] != '.') return -1;
      continue;
    }
    bool blanked = false;
    for (int k = 0; k < n; ++k) blanked |= blanks[k] == i;
    if (!blanked && !Digit(t[static_cast<std::size_t>(i)])) return -1;
  }
  return n;
}

// The blanked digits are filled with the middle of the box they leave open.
void FillMiddle(std::string& t, const int* blanks, int n) {
  // Row n - 1 serves n blanks: "4903.5 N" becomes 4903.55, "4903.  N" 4903.50, "490 .  N" 4905.00
  // and "49  .  N" 4930.00. With n = 0 the loop doesn't run and no row is read.
  static constexpr char middle[4][4] = {{'5'}, {'0', '5'}, {'0', '0', '5'}, {'0', '0', '0', '3'}};
  for (int k = 0; k < n; ++k) t[static_cast<std::size_t>(blanks[k])] = middle[n - 1][k];
}

// Needs the blanks filled first, since a space would count as -16. "4903.50N" gives 49 + 3.5 / 60
// = 49.0583; the caller adds the sign.
double Degrees(sv t, int degreeDigits) {
  double d = 0;
  for (int i = 0; i < degreeDigits; ++i) d = d * 10 + Val(t[static_cast<std::size_t>(i)]);
  auto p = static_cast<std::size_t>(degreeDigits);
  double m = Val(t[p]) * 10 + Val(t[p + 1]) + Val(t[p + 3]) / 10.0 + Val(t[p + 4]) / 100.0;
  return d + m / 60;
}

// The hundredths are left out, as they can't decide whether the minutes reach 60.
double Minutes(sv t, int degreeDigits) {
  auto p = static_cast<std::size_t>(degreeDigits);
  return Val(t[p]) * 10 + Val(t[p + 1]) + Val(t[p + 3]) / 10.0;
}

// The symbol table and symbol of a position sent without them.
constexpr char DEFAULT_TABLE = '/';
constexpr char DEFAULT_SYMBOL = '/';

bool ParsePlainPosition(sv s, AprsReport& r) {
  if (s.size() < 18) return false;
  // Some trackers end the text after the longitude: the position is sound,
  // the symbol is what cannot be read.
  bool noSymbol = s.size() == 18;
  std::string lat(s.substr(0, 8)), lon(s.substr(9, 9));
  char ns = AsUpper(lat[7]), ew = AsUpper(lon[8]);
  if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return false;
  int latAmb = Ambiguity(lat, LAT_BLANKS, 2), lonAmb = Ambiguity(lon, LON_BLANKS, 3);
  if (latAmb < 0 || lonAmb < 0) return false;
  // The longitude is as vague as the latitude, whether or not it says so.
  int amb = std::max(latAmb, lonAmb);
  for (int k = 0; k < amb; ++k) {
    lat[static_cast<std::size_t>(LAT_BLANKS[k])] = ' ';
    lon[static_cast<std::size_t>(LON_BLANKS[k])] = ' ';
  }
  FillMiddle(lat, LAT_BLANKS, amb);
  FillMiddle(lon, LON_BLANKS, amb);
  if (Minutes(lat, 2) >= 60 || Minutes(lon, 3) >= 60) return false;
  double la = Degrees(lat, 2), lo = Degrees(lon, 3);
  if (la > 90 || lo > 180) return false;
  if (!ValidTable(s[8]) || (!noSymbol && !ValidSymbol(s[18]))) return false;
  lat[7] = ns;
  lon[8] = ew;
  r.latText = lat;
  r.lonText = lon;
  r.lat = ns == 'S' ? -la : la;
  r.lon = ew == 'W' ? -lo : lo;
  r.table = noSymbol ? DEFAULT_TABLE : s[8];
  r.symbol = noSymbol ? DEFAULT_SYMBOL : s[18];
  if (noSymbol) r.tag = "Pos?";
  r.ambiguity = amb;
  return true;
}

// "ccc/sss" right after the symbol (wind direction and speed for a weather
// station); true when it is there.
bool TakeCourseSpeed(sv& rest, AprsReport& r) {
  // All seven characters must fit or none is taken, and the text stays in the comment. "088/036
  // test" leaves " test".
  if (rest.size() >= 7 && AllDigits(rest.substr(0, 3)) && rest[3] == '/' && AllDigits(rest.substr(4, 3))) {
    r.courseSpeed = std::string(rest.substr(0, 7));
    rest.remove_prefix(7);
    return true;
  }
  return false;
}

// --- Compressed position: table, 4 + 4 base-91 characters, symbol, cs, type.

bool Base91(char c) { return c >= 33 && c <= 123; }

// The first character weighs most: "5L!!" is 20 * 91^3 + 43 * 91^2 = 15427503.
bool Base91Value(sv s, double& v) {
  v = 0;
  for (char c : s) {
    if (!Base91(c)) return false;
    v = v * 91 + (c - 33);
  }
  return true;
}

// Clamped because PutPadded would drop a fourth digit: 1018 becomes "999", not "018".
std::string Three(int n) {
  char b[3];
  PutPadded(b, std::max(0, std::min(n, 999)), 3);
  return std::string(b, 3);
}

// True when the compressed position is good.
bool ParseCompressed(sv s, AprsReport& r, sv& rest) {
  if (s.size() < 10) return false;
  char table = s[0];
  if (table >= 'a' && table <= 'j') table = static_cast<char>('0' + (table - 'a'));
  if (table != '/' && table != '\\' && !Upper(table) && !Digit(table)) return false;
  double y = 0, x = 0;
  if (!Base91Value(s.substr(1, 4), y) || !Base91Value(s.substr(5, 4), x)) return false;
  double lat = 90 - y / 380926.0, lon = -180 + x / 190463.0;
  if (lat < -90 || lat > 90 || lon < -180 || lon > 180) return false;
  if (!ValidSymbol(s[9])) return false;
  r.compressed = true;
  r.table = table;
  r.symbol = s[9];
  r.lat = lat;
  r.lon = lon;
  r.latText = LatitudeText(lat);
  r.lonText = LongitudeText(lon);
  if (s.size() < 13) {
    // A text that ends after the symbol lacks the course/speed and type
    // bytes; the position itself is whole.
    if (s.size() > 10) return false;
    rest = {};
    r.tag = "Pos?";
    return true;
  }
  char c = s[10], sp = s[11], t = s[12];
  rest = s.substr(13);
  if (c == ' ') return true;
  if (!Base91(c) || !Base91(sp) || !Base91(t)) return false;
  if ((((t - 33) >> 3) & 3) == 2) {
    // A GGA fix carries the altitude in feet.
    double feet = std::pow(1.002, (c - 33) * 91 + (sp - 33));
    char b[24];
    std::snprintf(b, sizeof b, "/A=%06ld", std::lround(std::min(feet, 999999.0)));
    r.comment = b;
  } else if (c == '{') {
    double miles = 2 * std::pow(1.08, sp - 33);
    char b[24];
    std::snprintf(b, sizeof b, "RNG%04ld", std::lround(std::min(miles, 9999.0)));
    r.comment = b;
  } else if (c >= '!' && c <= 'z') {
    int course = (c - 33) * 4;
    double knots = std::pow(1.08, sp - 33) - 1;
    r.courseSpeed = Three(course) + "/" + Three(static_cast<int>(std::lround(knots)));
  }
  return true;
}

// A position of either form at the start of `s`; the rest after it.
bool ParseAnyPosition(sv s, AprsReport& r, sv& rest) {
  if (s.empty()) return false;
  if (Digit(s[0]) || s[0] == ' ') {
    if (!ParsePlainPosition(s, r)) return false;
    rest = s.substr(std::min<std::size_t>(19, s.size()));
    TakeCourseSpeed(rest, r);
    return true;
  }
  return ParseCompressed(s, r, rest);
}

void AppendComment(AprsReport& r, sv rest) {
  // Held as minus the bytes left, because the field's start isn't known here: 10 left of 30 become
  // 30 - 10 + 1 = 21, counted from 1. Without a comment it is 0, and ClassifyAprsPacket then
  // leaves its comment start alone.
  r.commentAt = -static_cast<int>(rest.size());  // made a position by DecodeAprs
  std::string c = Clean(rest);
  if (!r.comment.empty() && !c.empty()) r.comment += " ";
  r.comment += c;
}

// Reads the position into `r` (filled in place: a report is a dozen texts),
// or makes `r` the refusal.
void ReadPosition(sv body, bool timed, sv day, AprsReport& r) {
  bool timeUnread = false;
  if (timed) {
    // Six digits and a letter outside the code (or a time out of range):
    // the position after them is placed without a time of its own.
    timeUnread = !ParseTime(body, day, r);
    if (timeUnread && (body.size() < 7 || !AllDigits(body.substr(0, 6)))) {
      r = Refuse("Tim?");
      return;
    }
    body.remove_prefix(7);
  }
  sv rest;
  if (!ParseAnyPosition(body, r, rest)) {
    r = Refuse(timeUnread ? "Tim?" : "Pos?");
    return;
  }
  if (timeUnread) r.tag = "Tim?";
  AppendComment(r, rest);
  if (r.kind == AprsKind::NotAprs) r.kind = AprsKind::Position;
}

AprsReport Position(sv body, bool timed, sv day) {
  AprsReport r;
  ReadPosition(body, timed, day, r);
  return r;
}

// --- Objects and items.

AprsReport Object(sv info, sv day) {
  if (info.size() < 11) return Refuse("Obj?");
  sv name = info.substr(1, 9);
  char state = info[10];
  for (char c : name)
    if (!Printable(c)) return Refuse("Obj?");
  if (state != '*' && state != '_') return Refuse("Obj?");
  AprsReport r;
  r.kind = AprsKind::Object;
  r.name = std::string(name);
  r.killed = state == '_';
  ReadPosition(info.substr(11), true, day, r);
  if (r.kind == AprsKind::Refused) return r;
  r.type = r.killed ? '-' : '*';
  return r;
}

AprsReport Item(sv info, sv day) {
  // The name is 3 to 9 characters, ended by "!" (alive) or "_" (deleted).
  std::size_t end = info.find_first_of("!_", 4);
  if (end == sv::npos || end > 10) return Refuse("Itm?");
  sv name = info.substr(1, end - 1);
  for (char c : name)
    if (!Printable(c)) return Refuse("Itm?");
  AprsReport r;
  r.kind = AprsKind::Object;
  r.name = std::string(name) + std::string(9 - name.size(), ' ');
  r.killed = info[end] == '_';
  ReadPosition(info.substr(end + 1), false, day, r);
  if (r.kind == AprsKind::Refused) return Refuse("Itm?");
  r.type = r.killed ? '-' : '*';
  return r;
}

// --- Mic-E.

// Destination character: latitude digit (-1 blank), message bit (0, 1
// standard, 2 custom) and the flag carried by characters 4-6 (north, +100
// degrees, west). False for a character outside the code.
bool MicEChar(char c, int index, int& digit, int& bit, bool& flag) {
  // Digits and 'L' leave both clear, which means south, no added 100 degrees, or east. 'S' gives
  // digit 3, bit 1 and the flag set.
  flag = false;
  bit = 0;
  if (Digit(c)) {
    digit = Val(c);
  } else if (c == 'L') {
    digit = -1;
  } else if (c >= 'P' && c <= 'Y') {
    digit = c - 'P';
    bit = 1;
    flag = true;
  } else if (c == 'Z') {
    digit = -1;
    bit = 1;
    flag = true;
  } else if (index < 3 && c >= 'A' && c <= 'J') {
    // Custom message bits exist only in the first three places, so A to K are refused after them.
    digit = c - 'A';
    bit = 2;
  } else if (index < 3 && c == 'K') {
    digit = -1;
    bit = 2;
  } else {
    return false;
  }
  return true;
}

sv CallOnly(sv dest) {
  std::size_t dash = dest.find('-');
  return dash == sv::npos ? dest : dest.substr(0, dash);
}

// The first bit weighs 4: 1, 0, 1 gives index 5, "In Service". Standard and custom bits mixed give
// "Unknown", and three zeros give "Emergency".
const char* MicEMessage(int a, int b, int c) {
  static const char* standard[8] = {"Emergency", "Priority", "Special", "Committed", "Returning", "In Service", "En Route", "Off Duty"};
  static const char* custom[8] = {"Emergency", "Custom-6", "Custom-5", "Custom-4", "Custom-3", "Custom-2", "Custom-1", "Custom-0"};
  bool anyStd = a == 1 || b == 1 || c == 1, anyCustom = a == 2 || b == 2 || c == 2;
  int n = (a != 0) * 4 + (b != 0) * 2 + (c != 0);
  if (anyStd && anyCustom) return "Unknown";
  return anyCustom ? custom[n] : standard[n];
}

AprsReport MicE(sv info, sv dest) {
  sv d = CallOnly(dest);
  if (d.size() != 6) return Refuse("MiE?");
  int digit[6], bit[6];
  bool flag[6];
  for (int i = 0; i < 6; ++i)
    if (!MicEChar(d[static_cast<std::size_t>(i)], i, digit[i], bit[i], flag[i])) return Refuse("MiE?");
  if (info.size() < 9) return Refuse("MiE?");
  for (std::size_t i = 1; i < 9; ++i)
    if (static_cast<unsigned char>(info[i]) < 28 || static_cast<unsigned char>(info[i]) > 127) return Refuse("MiE?");
  // Latitude: blanks only at the end (position ambiguity).
  int amb = 0;
  while (amb < 4 && digit[5 - amb] < 0) ++amb;
  for (int i = 0; i < 6 - amb; ++i)
    if (digit[i] < 0) return Refuse("MiE?");
  std::string lat = "0000.00N";
  static constexpr int at[6] = {0, 1, 2, 3, 5, 6};
  for (int i = 0; i < 6; ++i) lat[static_cast<std::size_t>(at[i])] = digit[i] < 0 ? ' ' : static_cast<char>('0' + digit[i]);
  lat[7] = flag[3] ? 'N' : 'S';
  FillMiddle(lat, LAT_BLANKS, amb);
  if (Minutes(lat, 2) >= 60 || Degrees(lat, 2) > 90) return Refuse("MiE?");

  int deg = static_cast<unsigned char>(info[1]) - 28;
  if (flag[4]) deg += 100;
  if (deg >= 180 && deg <= 189) deg -= 80;
  else if (deg >= 190 && deg <= 199) deg -= 190;
  int min = static_cast<unsigned char>(info[2]) - 28;
  if (min >= 60) min -= 60;
  int hun = static_cast<unsigned char>(info[3]) - 28;
  if (deg > 179 || min > 59 || hun > 99) return Refuse("MiE?");
  // The bytes checked above are 28 or more: no part comes out negative.
  std::string lon = DegreesText(deg, min, hun, 3, flag[5] ? 'W' : 'E');
  for (int k = 0; k < amb; ++k) lon[static_cast<std::size_t>(LON_BLANKS[k])] = ' ';
  FillMiddle(lon, LON_BLANKS, amb);

  int sp = static_cast<unsigned char>(info[4]) - 28, dc = static_cast<unsigned char>(info[5]) - 28,
      se = static_cast<unsigned char>(info[6]) - 28;
  int speed = sp * 10 + dc / 10;
  if (speed >= 800) speed -= 800;
  int course = (dc % 10) * 100 + se;
  if (course >= 400) course -= 400;
  char symbol = info[7], table = info[8];
  if (!ValidSymbol(symbol) || !ValidTable(table)) return Refuse("MiE?");

  AprsReport r;
  r.kind = AprsKind::Position;
  r.micE = true;
  r.latText = lat;
  r.lonText = lon;
  r.lat = (lat[7] == 'S' ? -1 : 1) * Degrees(lat, 2);
  r.lon = (lon[8] == 'W' ? -1 : 1) * Degrees(lon, 3);
  r.ambiguity = amb;
  r.table = table;
  r.symbol = symbol;
  if (speed > 0 || course > 0) r.courseSpeed = Three(course % 360) + "/" + Three(speed);

  sv rest = info.substr(9);
  // The radio's type code, then an altitude of three base-91 characters and "}".
  if (!rest.empty() && (rest[0] == '>' || rest[0] == ']' || rest[0] == '`' || rest[0] == '\'')) {
    char code = rest[0];
    rest.remove_prefix(1);
    if (code == ']' && !rest.empty() && rest.back() == '=') rest.remove_suffix(1);
    if ((code == '`' || code == '\'') && rest.size() >= 2 && (rest[rest.size() - 2] == '_' || rest[rest.size() - 2] == '|'))
      rest.remove_suffix(2);
  }
  std::string message = MicEMessage(bit[0], bit[1], bit[2]);
  r.comment = message;
  if (rest.size() >= 4 && rest[3] == '}') {
    double v = 0;
    if (Base91Value(rest.substr(0, 3), v)) {
      char b[24];
      std::snprintf(b, sizeof b, " /A=%06ld", std::lround(std::max(0.0, (v - 10000) * 3.28084)));
      r.comment += b;
      rest.remove_prefix(4);
    }
  }
  AppendComment(r, rest);
  return r;
}

// --- Messages.

bool IdChar(char c) { return Digit(c) || Upper(c) || (c >= 'a' && c <= 'z'); }

bool ValidId(sv id) {
  if (id.empty() || id.size() > 5) return false;
  for (char c : id)
    if (!IdChar(c)) return false;
  return true;
}

// These texts are addressed like messages but define telemetry; the separate kind keeps
// ClassifyAprsPacket from storing and acknowledging them.
bool TelemetryDefinition(sv text) {
  for (sv p : {sv("PARM."), sv("UNIT."), sv("EQNS."), sv("BITS.")})
    if (text.substr(0, 5) == p) return true;
  return false;
}

AprsReport Message(sv info) {
  if (info.size() < 11 || info[10] != ':') return Refuse("Msg?");
  AprsReport r;
  std::string to(info.substr(1, 9));
  while (!to.empty() && to.back() == ' ') to.pop_back();
  for (char& c : to) {
    if (!Printable(c)) return Refuse("Msg?");
    c = AsUpper(c);
  }
  if (to.empty()) return Refuse("Msg?");
  r.addressee = to;
  sv text = info.substr(11);
  if (TelemetryDefinition(text)) {
    r.kind = AprsKind::Telemetry;
    return r;
  }
  r.kind = AprsKind::Message;
  std::string word;
  for (std::size_t i = 0; i < 3 && i < text.size(); ++i) word.push_back(AsUpper(text[i]));
  if ((word == "ACK" || word == "REJ") && text.size() > 3) {
    sv id = text.substr(3);
    // An acknowledgement may itself carry the reply-ack close "}".
    std::size_t brace = id.find('}');
    if (brace != sv::npos) id = id.substr(0, brace);
    while (!id.empty() && id.back() == ' ') id.remove_suffix(1);
    if (ValidId(id)) {
      r.replyAckForm = brace != sv::npos;
      r.ackWord = word;
      r.messageId = std::string(id);
      return r;
    }
  }
  std::size_t brace = text.rfind('{');
  if (brace != sv::npos) {
    sv id = text.substr(brace + 1);
    std::size_t close = id.find('}');
    sv ack;
    if (close != sv::npos) {
      ack = id.substr(close + 1);
      id = id.substr(0, close);
    }
    if (ValidId(id) && (ack.empty() || ValidId(ack))) {
      r.messageId = std::string(id);
      r.replyAck = std::string(ack);
      r.replyAckForm = close != sv::npos;
      text = text.substr(0, brace);
    }
  }
  r.text = Clean(text);
  return r;
}

// --- Third-party packets: "}" and a whole inner packet.

AprsReport ThirdParty(sv info) {
  sv inner = info.substr(1);
  std::size_t gt = inner.find('>'), colon = inner.find(':');
  // "W3ABC>APRS:text" has ">" at 5 and ":" at 10. The source must have 3 to 9 characters and the
  // destination at least one. The first colon ends the header, so later ones belong to the text.
  if (gt == sv::npos || colon == sv::npos || gt < 3 || gt > 9 || colon < gt + 2) return Refuse("3rd?");
  for (std::size_t i = 0; i < colon; ++i)
    if (!Printable(inner[i]) || inner[i] == ' ') return Refuse("3rd?");
  AprsReport r;
  r.kind = AprsKind::ThirdParty;
  r.inner = std::string(inner);
  return r;
}

AprsReport Weather(sv info) {
  // The eight digits are checked but not kept, as the caller stores the whole text.
  if (info.size() < 9 || !AllDigits(info.substr(1, 8))) return Refuse("Wx?:");
  AprsReport r;
  r.kind = AprsKind::Weather;
  return r;
}

// Declared ahead because DecodeAprs calls it before its body appears below.
AprsReport DecodeType(std::string_view info, std::string_view dest, std::string_view day);

}  // namespace

std::string LatitudeText(double lat) {
  char h = lat < 0 ? 'S' : 'N';
  // Rounded before it is split, so the minutes can't come out as 60.00: 49.99999 gives 299999.94,
  // then 300000, "5000.00N".
  long hundredths = std::lround(std::fabs(lat) * 6000);  // hundredths of a minute
  long d = hundredths / 6000, m = hundredths % 6000;
  if (hundredths >= 0) return DegreesText(std::min(d, 90L), m / 100, m % 100, 2, h);
  char b[16];
  std::snprintf(b, sizeof b, "%02ld%02ld.%02ld%c", std::min(d, 90L), m / 100, m % 100, h);
  return b;
}

std::string LongitudeText(double lon) {
  char h = lon < 0 ? 'W' : 'E';
  // -72.5 gives 435000, so 72 degrees and 3000 hundredths, "07230.00W".
  long hundredths = std::lround(std::fabs(lon) * 6000);
  long d = hundredths / 6000, m = hundredths % 6000;
  if (hundredths >= 0) return DegreesText(std::min(d, 180L), m / 100, m % 100, 3, h);
  char b[16];
  std::snprintf(b, sizeof b, "%03ld%02ld.%02ld%c", std::min(d, 180L), m / 100, m % 100, h);
  return b;
}

// "AP" needs one to four more characters before any SSID: "APRS" passes, "AP-1" doesn't.
bool SoftwareDestination(std::string_view dest) {
  sv d = CallOnly(dest);
  return d.size() >= 3 && d.size() <= 6 && d.substr(0, 2) == "AP";
}

bool MicEDestination(std::string_view dest) {
  sv d = CallOnly(dest);
  if (d.size() != 6) return false;
  int digit = 0, bit = 0;
  bool flag = false;
  int blanks = 0;
  for (int i = 0; i < 6; ++i) {
    // "BEACON" already fails here at its fourth character, as 'C' is allowed only in the first
    // three places.
    if (!MicEChar(d[static_cast<std::size_t>(i)], i, digit, bit, flag)) return false;
    if (digit < 0) ++blanks;
  }
  // A word of letters only (BEACON, QST...) is no latitude: Mic-E always
  // carries the degrees.
  return blanks <= 4 && Digit(d[0]) + (d[0] >= 'A' && d[0] <= 'J') + (d[0] >= 'P' && d[0] <= 'Y') > 0 &&
         Digit(d[1]) + (d[1] >= 'A' && d[1] <= 'J') + (d[1] >= 'P' && d[1] <= 'Y') > 0;
}

AprsReport DecodeAprs(std::string_view info, std::string_view dest, std::string_view day) {
  AprsReport r = DecodeType(info, dest, day);
  if (r.commentAt < 0) r.commentAt = static_cast<int>(info.size()) + r.commentAt + 1;
  return r;
}

namespace {

AprsReport DecodeType(std::string_view info, std::string_view dest, std::string_view day) {
  if (info.empty()) return {};
  // ParseTime puts two digits of the day before an "h" stamp, so a shorter day would make the time
  // too short.
  if (day.size() < 2) day = "01";
  switch (info[0]) {
    case '!':
    case '=':
      return Position(info.substr(1), false, day);
    case '/':
    case '@':
      return Position(info.substr(1), true, day);
    case ';':
      return Object(info, day);
    case ')':
      return Item(info, day);
    case '\'':
    case '`':
      return MicE(info, dest);
    case ':':
      return Message(info);
    case '>': {
      // Only the kind is set, because the caller stores the text from the field itself.
      AprsReport r;
      r.kind = AprsKind::Status;
      return r;
    }
    case '_':
      return Weather(info);
    case '}':
      return ThirdParty(info);
    case '<': {
      AprsReport r;
      r.kind = AprsKind::Capabilities;
      return r;
    }
    case 'T':
      // Without "#" this is ordinary text starting with T, left to the older rules.
      if (info.size() > 1 && info[1] == '#') {
        AprsReport r;
        r.kind = AprsKind::Telemetry;
        return r;
      }
      return {};
    default:
      return {};
  }
}

}  // namespace

}  // namespace zolt
