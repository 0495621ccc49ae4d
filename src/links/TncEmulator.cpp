/*
 * Plays a TNC on text alone: bytes from the station are gathered into lines, and each CR hands the
 * line either to the command table, whose handlers change the shared settings and word the reply,
 * or to the sender, which builds a frame from those same settings for the sink. Heard frames go
 * the other way, parsed from text and printed in the form of the current command set. The mode and
 * the half-typed line survive between calls, so input may arrive in pieces of any size. The beacon
 * leaves by the same path as typed text.
 */
#include "links/TncEmulator.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace zolt {

namespace {

// A command line longer than this is cut; no real command comes near it.
constexpr std::size_t MAX_COMMAND_LINE = 256;
// What one call may answer at most: a station flooding the TNC with empty
// command lines gets a bounded reply, not one prompt per byte.
constexpr std::size_t MAX_ANSWER = 16 * 1024;

// The cast to unsigned char is needed because toupper is undefined for the negative values a plain
// char can hold.
std::string Upper(std::string_view s) {
  std::string o(s);
  for (char& c : o) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return o;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Splits off the first blank-separated word.
std::string_view NextWord(std::string_view& s) {
  s = Trim(s);
  std::size_t end = 0;
  while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
  std::string_view w = s.substr(0, end);
  // The remainder is trimmed too, so a handler can tell a bare command from one with arguments by
  // args.empty().
  s = Trim(s.substr(end));
  return w;
}

// Looser than IsCallSign: "W3ABC-99" passes here although its SSID is out of range.
bool IsAddress(std::string_view a) {
  if (a.empty() || a.size() > 9) return false;
  return std::all_of(a.begin(), a.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

std::optional<int> Number(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first non-digit without an error, so the end test is what refuses
  // "12x". Empty or overflowing text fails by its error code.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<bool> Truth(std::string_view s) {
  std::string u = Upper(s);
  if (u == "ON" || u == "YES" || u == "Y") return true;
  if (u == "OFF" || u == "NO" || u == "N") return false;
  return std::nullopt;
}

const char* OnOff(bool b) { return b ? "ON" : "OFF"; }

// --- The command vocabulary.

enum SetMask { TAPR = 1, AEA = 2, BOTH = 3 };

// What a handler gives back to Command, which adds the line end and prompt, leaves command mode on
// `converse` and may reword the text on `error`.
struct Answer {
  std::string text;   // the answer line, without its line end; empty for none
  bool converse = false;
  bool error = false;
};

using Handler = Answer (*)(TncSettings&, std::string_view name, std::string_view args);

// A command is known by its name, or by any abbreviation of it at least
// `minimum` letters long (the way both command sets accept "UN" for
// "UNPROTO" or "E" for "ECHO").
struct CommandRow {
  const char* name;
  std::size_t minimum;
  int sets;
  Handler run;
};

// This is the AEA wording; Command swaps in "?EH" under the TAPR set, so handlers need not know
// which set is active.
Answer Bad() { return {"?bad", false, true}; }

// The setting is a template argument, so each instance is a plain function that fits the Handler
// pointer in the table.
template <bool TncSettings::*Field>
Answer FlagCommand(TncSettings& s, std::string_view name, std::string_view args) {
  bool& field = s.*Field;
  if (args.empty()) return {std::string(name) + " " + OnOff(field)};
  auto v = Truth(NextWord(args));
  if (!v) return Bad();
  // Built before the assignment, because `field` refers to the live setting.
  std::string was = std::string(name) + " was " + OnOff(field);
  field = *v;
  return {was};
}

template <int TncSettings::*Field, int Low, int High>
Answer NumberCommand(TncSettings& s, std::string_view name, std::string_view args) {
  int& field = s.*Field;
  if (args.empty()) return {std::string(name) + " " + std::to_string(field)};
  auto v = Number(NextWord(args));
  // Both limits are allowed values: MAXFRAME takes 1 and 7 but refuses 8, and a refusal leaves the
  // setting alone.
  if (!v || *v < Low || *v > High) return Bad();
  std::string was = std::string(name) + " was " + std::to_string(field);
  field = *v;
  return {was};
}

template <std::string TncSettings::*Field>
Answer CallCommand(TncSettings& s, std::string_view name, std::string_view args) {
  std::string& field = s.*Field;
  if (args.empty()) return {std::string(name) + " " + field};
  std::string call = Upper(NextWord(args));
  if (!IsCallSign(call)) return Bad();
  std::string was = std::string(name) + " was " + field;
  field = call;
  return {was};
}

// Gives "APRS VIA RELAY,WIDE", a form UnprotoCommand can read back.
std::string UnprotoText(const TncSettings& s) {
  std::string t = s.unprotoDestination;
  for (std::size_t i = 0; i < s.unprotoPath.size(); ++i) t += (i ? "," : " VIA ") + s.unprotoPath[i];
  return t;
}

// "UN dest", "UN dest VIA d1,d2", "UN dest V d1 d2"; a bare "UN" reports.
Answer UnprotoCommand(TncSettings& s, std::string_view name, std::string_view args) {
  if (args.empty()) return {std::string(name) + " " + UnprotoText(s)};
  std::string dest = Upper(NextWord(args));
  std::vector<std::string> path;
  if (!args.empty()) {
    std::string via = Upper(NextWord(args));
    if (via != "VIA" && via != "V") return Bad();
    std::string rest(args);
    // With commas turned into blanks, NextWord splits "RELAY,WIDE" and "RELAY WIDE" alike.
    std::replace(rest.begin(), rest.end(), ',', ' ');
    std::string_view r = rest;
    while (!Trim(r).empty()) path.push_back(Upper(NextWord(r)));
    if (path.empty() || path.size() > MAX_FRAME_DIGIS) return Bad();
  }
  // All checks come before the first assignment, so one bad hop leaves both the old destination
  // and the old path in force.
  if (!IsCallSign(dest)) return Bad();
  for (const std::string& p : path)
    if (!IsCallSign(p)) return Bad();
  std::string was = std::string(name) + " was " + UnprotoText(s);
  s.unprotoDestination = dest;
  s.unprotoPath = std::move(path);
  return {was};
}

// "B E n" (every n x 10 s) or "B A n" (after); a bare "B" reports.
Answer BeaconCommand(TncSettings& s, std::string_view name, std::string_view args) {
  std::string report = std::string(name) + " EVERY " + std::to_string(s.beaconEvery);
  if (args.empty()) return {report};
  std::string how = Upper(NextWord(args));
  // Any prefix counts, "E" as well as "EVERY". The empty test is needed because every string
  // starts with the empty one.
  bool every = !how.empty() && std::string_view("EVERY").starts_with(how);
  bool after = !how.empty() && std::string_view("AFTER").starts_with(how);
  auto v = Number(NextWord(args));
  // Leftover words are refused too. The highest count, 250, makes a period of 2500 seconds in
  // Tick.
  if ((!every && !after) || !v || *v < 0 || *v > 250 || !args.empty()) return Bad();
  s.beaconEvery = *v;
  // The report was made before the change; cutting off the name and blank turns "BEACON EVERY 6"
  // into "BEACON was EVERY 6".
  return {std::string(name) + " was " + report.substr(name.size() + 1)};
}

Answer BeaconTextCommand(TncSettings& s, std::string_view name, std::string_view args) {
  if (args.empty()) return {std::string(name) + " " + s.beaconText};
  std::string was = std::string(name) + " was " + s.beaconText;
  // Keeps case and inner blanks as typed, cut to what one frame carries. Since no argument means a
  // report, "B E 0" is the way to stop the beacon.
  s.beaconText = std::string(args.substr(0, MAX_FRAME_INFO));
  return {was};
}

// TAPR "MON ON"; AEA "MON n", a level from 0 (off) to 6.
Answer TaprMonitorCommand(TncSettings& s, std::string_view name, std::string_view args) {
  return FlagCommand<&TncSettings::monitor>(s, name, args);
}

Answer AeaMonitorCommand(TncSettings& s, std::string_view name, std::string_view args) {
  if (args.empty()) return {std::string(name) + " " + std::to_string(s.monitorLevel)};
  std::string_view word = NextWord(args);
  auto v = Number(word);
  // Words work beside numbers: "MON YES" gives level 4 and "MON OFF" level 0.
  if (auto t = Truth(word)) v = *t ? 4 : 0;
  if (!v || *v < 0 || *v > 6) return Bad();
  std::string was = std::string(name) + " was " + std::to_string(s.monitorLevel);
  s.monitorLevel = *v;
  // MonitorLine looks at this flag and not at the level, so the two must be changed together.
  s.monitor = *v > 0;
  return {was};
}

Answer DisconnectCommand(TncSettings&, std::string_view, std::string_view) { return {"Not while disconnected"}; }

// With no text and no error, Command prints neither a line nor a prompt and just changes mode.
Answer ConverseCommand(TncSettings&, std::string_view, std::string_view) { return {"", true}; }

// The minimum lengths decide who owns a short form: "B" is BEACON because BTEXT and BKONDEL need
// two letters, and "DI" is DISCONNECT because DIGIPEAT needs three. The first fitting row wins, so
// check a new row's short forms against those above it. MONITOR stands twice because its argument
// differs between the sets.
constexpr CommandRow COMMANDS[] = {
    {"MYCALL", 2, BOTH, CallCommand<&TncSettings::myCall>},
    {"MYALIAS", 3, BOTH, CallCommand<&TncSettings::myAlias>},
    {"UNPROTO", 1, BOTH, UnprotoCommand},
    {"BTEXT", 2, BOTH, BeaconTextCommand},
    {"BKONDEL", 2, BOTH, FlagCommand<&TncSettings::breakOnDelete>},
    {"BEACON", 1, BOTH, BeaconCommand},
    {"CONVERSE", 4, BOTH, ConverseCommand},
    {"K", 1, BOTH, ConverseCommand},
    {"DISCONNECT", 1, BOTH, DisconnectCommand},
    {"ECHO", 1, BOTH, FlagCommand<&TncSettings::echo>},
    {"FLOW", 2, BOTH, FlagCommand<&TncSettings::flow>},
    {"PACLEN", 4, BOTH, NumberCommand<&TncSettings::packetLength, 0, 255>},
    {"MSTAMP", 2, BOTH, FlagCommand<&TncSettings::monitorStamp>},
    {"MRPT", 2, BOTH, FlagCommand<&TncSettings::monitorPath>},
    {"HEADERLN", 3, BOTH, FlagCommand<&TncSettings::headerLine>},
    {"DIGIPEAT", 3, BOTH, FlagCommand<&TncSettings::digipeat>},
    {"MAXFRAME", 3, BOTH, NumberCommand<&TncSettings::maxFrame, 1, 7>},
    {"AX25L2V2", 2, BOTH, FlagCommand<&TncSettings::ax25v2>},
    {"TXDELAY", 2, BOTH, NumberCommand<&TncSettings::txDelay, 0, 255>},
    {"MCOM", 4, TAPR, FlagCommand<&TncSettings::monitorConnects>},
    {"MONITOR", 1, TAPR, TaprMonitorCommand},
    {"MONITOR", 1, AEA, AeaMonitorCommand},
    {"SCREENLN", 3, TAPR, NumberCommand<&TncSettings::screenLength, 0, 255>},
    {"LFADD", 2, TAPR, FlagCommand<&TncSettings::autoLineFeed>},
    {"AUTOLF", 2, TAPR, FlagCommand<&TncSettings::autoLineFeed>},
    {"ALFDISP", 4, AEA, FlagCommand<&TncSettings::autoLineFeed>},
    {"ACRDISP", 4, AEA, NumberCommand<&TncSettings::autoCrColumn, 0, 255>},
    {"ALFPACK", 4, AEA, FlagCommand<&TncSettings::autoLineFeedPrinter>},
};

const CommandRow* FindCommand(std::string_view word, TncCommandSet set) {
  int mask = set == TncCommandSet::Aea ? AEA : TAPR;
  std::string w = Upper(word);
  for (const CommandRow& row : COMMANDS) {
    std::string_view name = row.name;
    // The typed word must be a prefix of the name, so "ECHOX" finds nothing.
    if ((row.sets & mask) && w.size() >= row.minimum && name.starts_with(w)) return &row;
  }
  return nullptr;
}

}  // namespace

bool IsCallSign(std::string_view call) {
  std::size_t dash = call.find('-');
  // Without a dash, substr up to npos takes the whole text as the base.
  std::string_view base = call.substr(0, dash);
  if (base.empty() || base.size() > 6) return false;
  for (char c : base)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  if (dash == std::string_view::npos) return true;
  auto ssid = Number(call.substr(dash + 1));
  // The lower bound catches "W3ABC--5", where Number reads -5; the length test catches padded
  // forms such as "-007".
  return ssid && *ssid >= 0 && *ssid <= 15 && call.size() - dash - 1 <= 2;
}

std::optional<TncFrame> ParseFrameText(std::string_view text) {
  // The first colon ends the header; later ones belong to the information field.
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view header = text.substr(0, colon);
  std::size_t gt = header.find('>');
  if (gt == std::string_view::npos) return std::nullopt;
  TncFrame f;
  f.source = std::string(header.substr(0, gt));
  if (!IsAddress(f.source)) return std::nullopt;
  std::string_view rest = header.substr(gt + 1);
  std::size_t lastRepeated = 0;  // 1-based index of the hop marked "*"
  bool first = true;
  while (true) {
    std::size_t comma = rest.find(',');
    std::string_view a = rest.substr(0, comma);
    bool star = !a.empty() && a.back() == '*';
    if (star) a.remove_suffix(1);
    // An empty piece fails here, so a doubled comma or one right before the colon refuses the
    // frame.
    if (!IsAddress(a)) return std::nullopt;
    if (first) {
      if (star) return std::nullopt;
      f.destination = std::string(a);
      first = false;
    } else {
      if (f.path.size() >= MAX_FRAME_DIGIS) return std::nullopt;
      f.path.push_back({std::string(a), false});
      if (star) lastRepeated = f.path.size();
    }
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  // For "RELAY*,WIDE*,TRACE" the index is 2, so the first two hops are marked; without a star it
  // is 0 and none are.
  for (std::size_t i = 0; i < lastRepeated; ++i) f.path[i].repeated = true;
  f.info = std::string(text.substr(colon + 1, MAX_FRAME_INFO));
  return f;
}

namespace {

// The hop after which "*" is printed: the last one repeated, 0 for none.
std::size_t LastRepeated(const TncFrame& f) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < f.path.size(); ++i)
    if (f.path[i].repeated) last = i + 1;
  return last;
}

// A CR or LF inside the text would end the monitor line early and make the
// rest of the text look like a line of its own.
std::string PrintableInfo(const std::string& info) {
  std::string o = info;
  for (char& c : o)
    if (c == '\r' || c == '\n') c = ' ';
  return o;
}

}  // namespace

std::string FrameText(const TncFrame& f) {
  std::string t = f.source + ">" + f.destination;
  std::size_t last = LastRepeated(f);
  for (std::size_t i = 0; i < f.path.size(); ++i) t += "," + f.path[i].call + (i + 1 == last ? "*" : "");
  // The information field goes out unchanged, CR and LF included; the blanking in PrintableInfo is
  // for monitor lines.
  return t + ":" + f.info;
}

TncEmulator::TncEmulator(TncSettings settings, FrameSink sink)
    : settings_(std::move(settings)), sink_(std::move(sink)) {}

std::string TncEmulator::MonitorLine(const std::string& frameText) const {
  auto f = ParseFrameText(frameText);
  if (!f) return {};
  return MonitorLine(*f);
}

std::string TncEmulator::MonitorLine(const TncFrame& f) const {
  if (!settings_.monitor) return {};
  // With the path hidden both counts are 0, so the loops below add no hop.
  std::size_t last = settings_.monitorPath ? LastRepeated(f) : 0;
  std::size_t shown = settings_.monitorPath ? f.path.size() : 0;
  std::string header = f.source;
  if (settings_.commandSet == TncCommandSet::Aea) {
    // The AEA form: digipeaters between source and destination, each after ">".
    for (std::size_t i = 0; i < shown; ++i) header += ">" + f.path[i].call + (i + 1 == last ? "*" : "");
    header += ">" + f.destination;
  } else {
    header += ">" + f.destination;
    for (std::size_t i = 0; i < shown; ++i) header += "," + f.path[i].call + (i + 1 == last ? "*" : "");
  }
  header += ":";
  std::string info = PrintableInfo(f.info);
  if (settings_.headerLine) return header + LineEnd() + info + LineEnd();
  return header + info + LineEnd();
}

void TncEmulator::SendLine(const std::string& info) {
  if (info.empty() || !sink_) return;
  // The station's start-up query can come before its first MYCALL; a frame
  // from "NOCALL" would be an unidentified transmission.
  constexpr std::size_t MAX_HELD_LINES = 8;
  // Compares with the default from TncSettings, so the two cannot drift apart. Once eight lines
  // are held, newer ones are dropped.
  if (settings_.myCall == TncSettings{}.myCall) {
    if (heldLines_.size() < MAX_HELD_LINES) heldLines_.push_back(info);
    return;
  }
  std::vector<std::string> held;
  // The store is emptied before any frame leaves, so a sink that calls back in cannot send the
  // held lines twice.
  held.swap(heldLines_);
  for (const std::string& h : held) SendFrame(h);
  SendFrame(info);
}

void TncEmulator::SendFrame(const std::string& info) {
  TncFrame f;
  f.source = settings_.myCall;
  f.destination = settings_.unprotoDestination;
  // On HF the station's path is the single word "NONE": no digipeater at all.
  // A real digipeater of that name is not worth a frame with a bogus hop on the air.
  const bool noPath = settings_.unprotoPath.size() == 1 && settings_.unprotoPath[0] == "NONE";
  if (!noPath)
    for (const std::string& p : settings_.unprotoPath) f.path.push_back({p, false});
  f.info = info.substr(0, MAX_FRAME_INFO);
  sink_(FrameText(f));
}

std::string TncEmulator::Command(std::string_view line) {
  std::string_view args = line;
  std::string_view word = NextWord(args);
  if (word.empty()) return Prompt();
  const CommandRow* row = FindCommand(word, settings_.commandSet);
  if (!row) return (settings_.commandSet == TncCommandSet::Aea ? "?bad" : "?EH") + LineEnd() + Prompt();
  // Passing the full name from the table makes the answer to "E" read "ECHO OFF".
  Answer a = row->run(settings_, row->name, args);
  if (a.error && settings_.commandSet == TncCommandSet::Tapr) a.text = "?EH";
  std::string out = a.text.empty() ? std::string() : a.text + LineEnd();
  if (a.converse) {
    commandMode_ = false;
    return out;
  }
  return out + Prompt();
}

std::string TncEmulator::FromStation(std::string_view bytes) {
  // Bytes written while the link is down are lost, but the mode and a half-typed line stay as they
  // were.
  if (!linkUp) return {};
  std::string answer;
  auto add = [&](const std::string& s) {
    // Past the cap only the reply is cut; the commands themselves are still carried out.
    if (answer.size() < MAX_ANSWER) answer += s.substr(0, MAX_ANSWER - answer.size());
  };
  for (char c : bytes) {
    if (c == 3) {
      // Whatever was typed on the line so far is abandoned, never sent.
      line_.clear();
      commandMode_ = true;
      add(LineEnd() + Prompt());
      continue;
    }
    // Echoed before the line is handled, so the CR shows ahead of the command's answer.
    if (settings_.echo) add(c == '\r' ? LineEnd() : std::string(1, c));
    if (c == '\n') continue;  // the station ends its lines with CR alone
    if (c != '\r') {
      std::size_t limit = commandMode_ ? MAX_COMMAND_LINE : MAX_FRAME_INFO;
      if (line_.size() < limit) line_ += c;  // the rest of an overlong line is dropped
      continue;
    }
    std::string line;
    line.swap(line_);
    // The mode is looked up for each line, so in "K", CR, "hello", CR within one call the second
    // line already goes out as a frame.
    if (commandMode_) add(Command(line));
    else SendLine(line);
  }
  return answer;
}

void TncEmulator::Tick(double now) {
  double period = settings_.beaconEvery * 10.0;
  if (period <= 0 || settings_.beaconText.empty()) {
    // Forgetting the due time makes a beacon that is switched on again wait a full period.
    nextBeacon_.reset();
    return;
  }
  // The first call only starts the timer. The second test shortens a wait left from a longer
  // period: with 600 s to go and a new period of 60, it becomes 60.
  if (!nextBeacon_ || *nextBeacon_ > now + period) nextBeacon_ = now + period;
  // The due time stays while the link is down, so an overdue beacon goes out on the first Tick
  // after it returns.
  if (now < *nextBeacon_ || !linkUp) return;
  // Counted from now and not from the old due time, so a late Tick sends one beacon and no burst
  // to catch up.
  nextBeacon_ = now + period;
  SendLine(settings_.beaconText);
}

}  // namespace zolt
