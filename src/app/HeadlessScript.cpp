#include "app/HeadlessScript.h"
#include "app/HeadlessStations.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/DemoStation.h"
#include "core/Facade.h"
#include "app/MainLoop.h"
#include "core/Recovery.h"
#include "core/Tables.h"
#include "core/TablesDump.h"
#include "map/MapFiles.h"
#include "map/MapView.h"
#include "map/TitleScreen.h"
#include "platform/Keys.h"
#include "transmit/Housekeeping.h"

namespace zolt {

std::function<void(Station&, const std::vector<std::string>&)> HeadlessScript::startUp;

std::string UnescapeScriptText(std::string_view q) {
  std::string out;
  for (std::size_t i = 0; i < q.size(); ++i) {
    char c = q[i];
    if (c != '\\' || i + 1 >= q.size()) {
      out += c;
      continue;
    }
    char e = q[++i];
    switch (e) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'x': {
        int v = 0, n = 0;
        while (n < 2 && i + 1 < q.size() && std::isxdigit(static_cast<unsigned char>(q[i + 1]))) {
          char h = q[++i];
          v = v * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
          ++n;
        }
        out += static_cast<char>(v);
        break;
      }
      default: out += '\\'; out += e;
    }
  }
  return out;
}

bool ParseScriptLine(const std::string& text, ScriptCommand& out, std::string& error) {
  out.verb.clear();
  out.args.clear();
  out.rest.clear();
  std::size_t i = 0;
  auto skip = [&] { while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i; };
  skip();
  if (i >= text.size() || text[i] == '#') return true;
  while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) out.verb += text[i++];
  skip();
  out.rest = text.substr(i);
  while (!out.rest.empty() && (out.rest.back() == '\r' || out.rest.back() == ' ')) out.rest.pop_back();
  while (i < text.size()) {
    if (text[i] == '#') break;
    if (text[i] == '"') {
      std::string raw;
      ++i;
      bool closed = false;
      while (i < text.size()) {
        if (text[i] == '\\' && i + 1 < text.size()) { raw += text[i]; raw += text[i + 1]; i += 2; continue; }
        if (text[i] == '"') { closed = true; ++i; break; }
        raw += text[i++];
      }
      if (!closed) { error = "unterminated text"; return false; }
      out.args.push_back(UnescapeScriptText(raw));
    } else {
      std::string word;
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) word += text[i++];
      if (word != "\r") out.args.push_back(word);
    }
    skip();
  }
  return true;
}

HeadlessScript::HeadlessScript(Station& st, HeadlessPlatform& hp)
    : HeadlessScript(st, hp, std::make_shared<Shared>(), 0) {
  shared_->stations.push_back(this);
  shared_->names.push_back("1");
}

HeadlessScript::HeadlessScript(Station& st, HeadlessPlatform& hp, std::shared_ptr<Shared> shared, std::size_t index)
    : st_(st),
      hp_(hp),
      shared_(std::move(shared)),
      index_(index),
      name_(shared_->name),
      commands_(shared_->commands),
      next_(shared_->next),
      waitRemaining_(shared_->waitRemaining),
      loadError_(shared_->loadError),
      endExpected_(shared_->endExpected),
      scriptEnded_(shared_->scriptEnded),
      failed_(shared_->failed) {
  hp_.onIdle = [this](double s) { OnIdle(s); };
  hp_.onBusyLoop = [this](const std::string& text) { BusyLoop(text); };
}

bool HeadlessScript::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  LoadText(ss.str(), path);
  if (loadError_) error = "script has errors";
  return !loadError_;
}

void HeadlessScript::LoadText(const std::string& text, const std::string& name) {
  name_ = name;
  commands_.clear();
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    ScriptCommand c;
    std::string error;
    if (!ParseScriptLine(line, c, error)) {
      std::cerr << name_ << ":" << n << ": " << error << "\n";
      loadError_ = true;
      continue;
    }
    if (c.verb.empty()) continue;
    c.line = n;
    commands_.push_back(std::move(c));
  }
}

int HeadlessScript::Run() {
  // Commands before "station" or "start" prepare the machine.
  int code = RunUntilEnd(st_, [this] {
    while (next_ < commands_.size()) ExecuteNext();
  });
  EndStations();
  // A station that ended on its own (quit, fatal report) must not let the
  // rest of the script pass unchecked.
  if (!scriptEnded_ && !failed_ && !endExpected_ && next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_];
    std::cerr << name_ << ":" << c.line << ": the station ended before \"" << c.verb
              << "\" ran (write \"expect end\" where it is meant to end)\n";
    return code == 0 ? 1 : code;
  }
  return code;
}

void HeadlessScript::OnIdle(double seconds) {
  if (realWait_) {
    RealTimeStep(seconds);
    return;
  }
  if (FeedTncLines()) {
    hp_.Advance(seconds);
    return;
  }
  if (WaitRound(seconds)) return;
  if (waitRemaining_ > 0) {
    double step = std::min(seconds, waitRemaining_);
    hp_.Advance(step);
    waitRemaining_ -= step;
    if (waitRemaining_ < 1e-9) waitRemaining_ = 0;
    return;
  }
  if (next_ >= commands_.size()) {
    scriptEnded_ = true;
    throw ProgramEnd{0};
  }
  ExecuteNext();
}

// The virtual clock moves only while the station idles: a loop that never
// idles would hold the script at its current command for ever.
void HeadlessScript::BusyLoop(const std::string& text) {
  std::cerr << name_;
  if (next_ > 0) std::cerr << ":" << commands_[next_ - 1].line << ": " << commands_[next_ - 1].verb;
  std::cerr << ": " << text << "\n";
  failed_ = true;
  throw ProgramEnd{1};
}

void HeadlessScript::Fail(const ScriptCommand& c, const std::string& expected, const std::string& found) {
  std::cerr << name_ << ":" << c.line << ": expected " << expected << "\n  found " << found << "\n";
  failed_ = true;
  throw ProgramEnd{1};
}

void HeadlessScript::WriteOutput(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) std::cerr << name_ << ": cannot write " << path << "\n";
}

namespace {

std::string Arg(const ScriptCommand& c, std::size_t i) { return i < c.args.size() ? c.args[i] : std::string(); }

std::string Quote(const std::string& s) {
  std::string o = "\"";
  for (unsigned char ch : s) {
    if (ch == '\r') o += "\\r";
    else if (ch == '\n') o += "\\n";
    else if (ch < 32 || ch > 126) {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", ch);
      o += b;
    } else o += static_cast<char>(ch);
  }
  return o + "\"";
}

std::string TonesText(const std::deque<ToneRecord>& tones) {
  std::string out;
  char b[96];
  for (const ToneRecord& t : tones) {
    std::snprintf(b, sizeof b, "%.2f %g %g\n", t.start, t.frequency, t.ticks);
    out += b;
  }
  return out;
}

}  // namespace

// Drawing straight onto the screen, for tests of the screen itself.
bool HeadlessScript::DrawCommand(const ScriptCommand& c) {
  Screen& s = st_.io().screen;
  const std::string& v = c.verb;
  auto n = [&](std::size_t i) { return ParseNumber(Arg(c, i)); };
  if (v == "mode") {
    std::string m = Arg(c, 0);
    ScreenMode mode = m == "200x16" ? ScreenMode::Cga200x16 : m == "200x2" ? ScreenMode::Cga200x2 : ScreenMode::Ega350x16;
    if (!s.SetMode(mode)) std::cerr << name_ << ":" << c.line << ": mode " << m << " refused\n";
  } else if (v == "color") {
    s.SetColor(static_cast<int>(n(0)), static_cast<int>(n(1)));
  } else if (v == "locate") {
    s.Locate(static_cast<int>(n(0)), static_cast<int>(n(1)));
  } else if (v == "print") {
    std::string end = Arg(c, 1);
    s.Print(Arg(c, 0), end == ";" ? PrintEnd::Semicolon : end == "," ? PrintEnd::Comma : PrintEnd::Line);
  } else if (v == "cls") {
    s.ClearScreen();
  } else if (v == "line") {
    uint16_t style = c.args.size() > 5 ? static_cast<uint16_t>(n(5)) : 0xFFFF;
    s.DrawLine(n(0), n(1), n(2), n(3), static_cast<int>(n(4)), style);
  } else if (v == "box") {
    s.DrawBox(n(0), n(1), n(2), n(3), static_cast<int>(n(4)));
  } else if (v == "fillbox") {
    s.FillBox(n(0), n(1), n(2), n(3), static_cast<int>(n(4)));
  } else if (v == "circle") {
    s.DrawCircle(n(0), n(1), n(2), static_cast<int>(n(3)));
  } else if (v == "arc") {
    s.DrawArc(n(0), n(1), n(2), static_cast<int>(n(3)), n(4), n(5));
  } else if (v == "pset") {
    s.SetPixel(n(0), n(1), static_cast<int>(n(2)));
  } else {
    return false;
  }
  return true;
}

// "set NAME VALUE" changes a switch or setting of the running station, for
// scenarios that need a device or mode the start-up would otherwise choose.
// Truth values are -1 or 0. Names: gps, satnav, spm, hsp, bcns, transmit,
// raw, cw, aea, posfilter, beepsoff, tnc (tncPresent), hooked, modern
// (today's packet formats), hf, netcon, uplink, wx, df, raingauge,
// firstrun; numbers: refresh (auxRefreshPeriod), utc (utcOffset), cwspeed;
// text: baud (tncBaud), path (unprotoPath).
// Switching gps, satnav, wx or df on opens the second port (COM2:) as well.
void HeadlessScript::SetSwitch(const ScriptCommand& c) {
  std::string name = Arg(c, 0), value = Arg(c, 1);
  double n = ParseNumber(value);
  bool on = n != 0;
  bool* flags[] = {&st_.gpsEnabled, &st_.satnavEnabled, &st_.singlePortMode, &st_.hspMode, &st_.beaconsOnly,
                   &st_.transmitEnabled, &st_.showRawLines, &st_.cwEnabled, &st_.aeaTnc, &st_.positFilter,
                   &st_.beepsOff, &st_.tncPresent, &st_.hooked, &st_.rx.modern, &st_.hfMode, &st_.netconEnabled,
                   &st_.uplinkEnabled, &st_.wxEnabled, &st_.dfEnabled, &st_.rainGauge, &st_.firstRun};
  const char* names[] = {"gps", "satnav", "spm", "hsp", "bcns", "transmit", "raw", "cw", "aea", "posfilter",
                         "beepsoff", "tnc", "hooked", "modern", "hf", "netcon", "uplink", "wx", "df", "raingauge",
                         "firstrun"};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    if (name != names[i]) continue;
    *flags[i] = on;
    bool secondPort = name == "gps" || name == "satnav" || name == "wx" || name == "df";
    if (on && secondPort && !st_.io().Port(2))
      OpenPort(st_, 2, std::string("COM2:") + (name == "satnav" ? "600" : st_.auxBaud) + ",N,8,1");
    return;
  }
  if (name == "refresh") st_.auxRefreshPeriod = static_cast<float>(n);
  else if (name == "utc") st_.utcOffset = static_cast<float>(n);
  else if (name == "cwspeed") st_.dev.cwSpeed = static_cast<float>(n);
  else if (name == "baud") st_.tncBaud = value;
  else if (name == "path") st_.unprotoPath = value;
  else Fail(c, "set NAME VALUE with a known name", name);
}

void HeadlessScript::Clock(const ScriptCommand& c) {
  int mo, d, y, h, mi;
  double s;
  std::string when = Arg(c, 0) + " " + Arg(c, 1);
  if (std::sscanf(when.c_str(), "%d-%d-%d %d:%d:%lf", &mo, &d, &y, &h, &mi, &s) != 6)
    Fail(c, "clock MM-DD-YYYY HH:MM:SS", c.rest);
  hp_.SetClock(mo, d, y, h, mi, s);
}

// "seed N": the station's random source starts from N, so that the
// random answer delays of a scenario repeat.
void HeadlessScript::Seed(const ScriptCommand& c) {
  SeedRandom(st_, static_cast<uint32_t>(ParseNumber(Arg(c, 0))));
}

void HeadlessScript::Wait(const ScriptCommand& c) {
  double secs = ParseNumber(Arg(c, 0));
  if (started_) waitRemaining_ = secs;
  else hp_.Advance(secs);
}

void HeadlessScript::StartStation(const ScriptCommand& c) {
  if (index_ > 0) return StartExtraStation(c);
  if (started_) Fail(c, "one station or start command", "another");
  if (c.verb == "start" && !startUp) Fail(c, "a start-up to run", "none built into this program");
  started_ = true;
  if (c.verb == "start") startUp(st_, c.args);
  else BuildOwnStation(st_, Arg(c, 0));
  MainLoop(st_);
}

void HeadlessScript::Deliver(const ScriptCommand& c) { hp_.Deliver(c.verb == "tnc" ? 1 : 2, Arg(c, 0)); }

// "tnclines FILE": the file's lines arrive on channel 1 as a TNC prints
// them, a block at a time whenever the station has read the one before, as
// a serial line with flow control would hand them over; the clock moves as
// in "wait" until the whole file is in.
void HeadlessScript::TncLines(const ScriptCommand& c) {
  if (!started_) Fail(c, "tnclines after station or start", "no station running");
  auto file = std::make_unique<std::ifstream>(Arg(c, 0), std::ios::binary);
  if (!*file) Fail(c, "a readable file", Arg(c, 0));
  tncFile_ = std::move(file);
  tncLines_.clear();
  tncLinesAt_ = 0;
  tncLast_ = '\r';
  ReadTncLines();
}

// The file is read a stretch at a time as the station takes its lines, so
// a large file costs neither its size in memory nor a long load before the
// first line. Lines end in CR, however the file ends them; empty lines are
// left out.
void HeadlessScript::ReadTncLines() {
  constexpr std::size_t CHUNK = 64 * 1024;
  tncLines_.erase(0, tncLinesAt_);
  tncLinesAt_ = 0;
  const std::size_t at = tncLines_.size();
  tncLines_.resize(at + CHUNK);
  tncFile_->read(tncLines_.data() + at, static_cast<std::streamsize>(CHUNK));
  const auto got = static_cast<std::size_t>(std::max<std::streamsize>(0, tncFile_->gcount()));
  std::string_view fresh(tncLines_.data() + at, got);
  std::size_t n = at;
  if (got > 0 && !(fresh.front() == '\n' && tncLast_ == '\r') && fresh.find('\r') == std::string_view::npos &&
      fresh.find("\n\n") == std::string_view::npos) {
    // The usual stretch: one LF after each line, changed where it stands.
    char* p = tncLines_.data() + at;
    for (std::size_t i = 0; i < got; ++i) p[i] = p[i] == '\n' ? '\r' : p[i];
    n = at + got;
    tncLast_ = p[got - 1];
  } else {
    for (std::size_t i = at; i < at + got; ++i) {  // rewritten in place: it never grows
      char ch = tncLines_[i];
      bool end = ch == '\n' || ch == '\r';
      if (end && tncLast_ == '\r') continue;
      tncLast_ = end ? '\r' : ch;
      tncLines_[n++] = tncLast_;
    }
  }
  tncLines_.resize(n);
  if (got < CHUNK) {
    if (tncLast_ != '\r') tncLines_ += '\r';
    tncFile_.reset();
  }
}

bool HeadlessScript::FeedTncLines() {
  // Half the port's buffer, cut after a line end.
  constexpr std::size_t BLOCK = 4096;
  if (tncFile_ && tncLines_.size() - tncLinesAt_ < 2 * BLOCK) ReadTncLines();
  if (tncLinesAt_ >= tncLines_.size()) return false;
  std::string& pending = hp_.Line(1).pending;
  if (!pending.empty()) return true;
  std::size_t end = tncLines_.size();
  if (end - tncLinesAt_ > BLOCK) {
    std::size_t cr = tncLines_.rfind('\r', tncLinesAt_ + BLOCK - 1);
    if (cr != std::string::npos && cr >= tncLinesAt_) end = cr + 1;
    else if (std::size_t next = tncLines_.find('\r', tncLinesAt_); next != std::string::npos) end = next + 1;
  }
  pending.append(tncLines_, tncLinesAt_, end - tncLinesAt_);
  tncLinesAt_ = end;
  return true;
}

void HeadlessScript::Modem(const ScriptCommand& c) { hp_.Line(1).modem = static_cast<int>(ParseNumber(Arg(c, 0))); }

void HeadlessScript::Key(const ScriptCommand& c) {
  auto k = KeyFromName(Arg(c, 0));
  if (!k) Fail(c, "a key name", Quote(Arg(c, 0)));
  hp_.PressKey(*k);
}

void HeadlessScript::Type(const ScriptCommand& c) {
  for (char ch : Arg(c, 0)) hp_.PressKey(std::string(1, ch));
}

// What "screen", "sent", "sent2", "tones" and "tables [all]" write, and
// what "expect same" compares with a file; nullopt for another kind.
std::optional<std::string> HeadlessScript::OutputText(const std::string& kind, const std::string& detail) {
  if (kind == "screen") return st_.io().screen.TextDump();
  if (kind == "sent") return hp_.Line(1).sent;
  if (kind == "sent2") return hp_.Line(2).sent;
  if (kind == "tones") return TonesText(hp_.Tones());
  if (kind == "tables") return DumpTables(st_, detail == "all" ? TablesDetail::All : TablesDetail::Observable);
  return std::nullopt;
}

void HeadlessScript::WriteScreen(const ScriptCommand& c) { WriteOutput(Arg(c, 0), *OutputText("screen")); }

void HeadlessScript::Shot(const ScriptCommand& c) {
  if (!st_.io().screen.WritePng(Arg(c, 0))) std::cerr << name_ << ":" << c.line << ": cannot write " << Arg(c, 0) << "\n";
}

// tables FILE [all]: the observable tables; "all" adds the working fields.
void HeadlessScript::WriteTables(const ScriptCommand& c) {
  std::string detail = Arg(c, 1);
  if (!detail.empty() && detail != "all") Fail(c, "tables FILE or tables FILE all", detail);
  WriteOutput(Arg(c, 0), *OutputText("tables", detail));
}

void HeadlessScript::WriteSent(const ScriptCommand& c) { WriteOutput(Arg(c, 0), *OutputText(c.verb)); }

void HeadlessScript::WriteTones(const ScriptCommand& c) { WriteOutput(Arg(c, 0), *OutputText("tones")); }

void HeadlessScript::Refuse(const ScriptCommand& c) {
  std::string m = Arg(c, 0);
  if (m == "350") hp_.screen.RefuseMode(ScreenMode::Ega350x16, true);
  else if (m == "200x16") hp_.screen.RefuseMode(ScreenMode::Cga200x16, true);
  else if (m == "200x2") hp_.screen.RefuseMode(ScreenMode::Cga200x2, true);
  else Fail(c, "refuse 350, 200x16 or 200x2", m);
}

void HeadlessScript::PortFail(const ScriptCommand& c) {
  hp_.Line(static_cast<int>(ParseNumber(Arg(c, 0)))).failReads = static_cast<int>(ParseNumber(Arg(c, 1)));
}

// device CHANNEL "NAME": a real device in place of the in-memory line.
void HeadlessScript::Device(const ScriptCommand& c) {
  if (started_) Fail(c, "device before station or start", "a running station");
  hp_.namedDevice[ParseNumber(Arg(c, 0)) == 2 ? 2 : 1] = Arg(c, 1);
}

// send "TEXT": the station writes TEXT to the TNC, as its own lines go out.
void HeadlessScript::Send(const ScriptCommand& c) { WriteText(st_, 1, Arg(c, 0)); }

// pause SECONDS, until SECONDS row|screen|sent|tables ...: the station runs
// on wall time, for real devices; the virtual clock moves along with it.
void HeadlessScript::RealTime(const ScriptCommand& c) {
  double secs = ParseNumber(Arg(c, 0));
  realWait_ = RealWait{c, Arg(c, 0), std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                               std::chrono::duration<double>(secs))};
  if (c.verb == "until") {
    realWait_->condition.args.erase(realWait_->condition.args.begin());
    if (!Unmet(realWait_->condition)) realWait_.reset();
  }
}

void HeadlessScript::RealTimeStep(double seconds) {
  auto now = std::chrono::steady_clock::now();
  double left = std::chrono::duration<double>(realWait_->deadline - now).count();
  hp_.Advance(hp_.WaitForDevices(std::min(seconds, std::max(0.0, left))));
  bool until = realWait_->condition.verb == "until";
  if (until && !Unmet(realWait_->condition)) {
    realWait_.reset();
    return;
  }
  if (std::chrono::steady_clock::now() < realWait_->deadline) return;
  ScriptCommand c = realWait_->condition;
  std::string limit = realWait_->seconds;
  realWait_.reset();
  if (until) {
    auto unmet = Unmet(c);
    if (unmet) Fail(c, unmet->first + " within " + limit + " s", unmet->second);
  }
}

void HeadlessScript::Missing(const ScriptCommand& c) { hp_.Line(static_cast<int>(ParseNumber(Arg(c, 0)))).missing = true; }

// view LAT LON RANGE: puts the map centre and the cursor at LAT LON (degrees,
// north and west positive) with that range in miles and redraws through
// SelectMap; the map list is read first when nothing has read it yet.
void HeadlessScript::View(const ScriptCommand& c) {
  if (!st_.map.mapListRead) {
    SetDisplayConstantsForScreen(st_);
    ReadMapList(st_);
  }
  st_.mapView.centreLat = st_.mapView.cursorLat = static_cast<float>(ParseNumber(Arg(c, 0)));
  st_.mapView.centreLon = st_.mapView.cursorLon = static_cast<float>(ParseNumber(Arg(c, 1)));
  st_.mapView.range = static_cast<float>(ParseNumber(Arg(c, 2)));
  SelectMap(st_);
}

void HeadlessScript::Title(const ScriptCommand&) { ShowTitleScreen(st_); }

// close: the operator closes the window; the station ends at its next key
// poll or wait, as it does in the window.
void HeadlessScript::CloseWindow(const ScriptCommand&) { hp_.CloseWindow(); }

// The text expectations: nullopt when `c` (expect's arguments) holds, else
// what was expected and what was found. A "sent" that holds moves the mark.
std::optional<std::pair<std::string, std::string>> HeadlessScript::Unmet(const ScriptCommand& c) {
  std::string what = Arg(c, 0);
  Screen& s = st_.io().screen;
  if (what == "row") {
    int row = static_cast<int>(ParseNumber(Arg(c, 1)));
    std::string want = Arg(c, 2), have = s.TextRow(row);
    if (have.compare(0, want.size(), want) != 0)
      return std::make_pair("row " + Arg(c, 1) + " to begin " + Quote(want), Quote(have));
  } else if (what == "screen") {
    std::string want = Arg(c, 1);
    bool found = false;
    for (int r = 1; r <= TEXT_ROWS && !found; ++r) found = s.TextRow(r).find(want) != std::string::npos;
    if (!found) return std::make_pair(Quote(want) + " on the screen", "\n" + s.TextDump());
  } else if (what == "sent") {
    std::string want = Arg(c, 1);
    const std::string& sent = hp_.Line(1).sent;
    std::size_t at = sent.find(want, sentMark_);
    if (at == std::string::npos) return std::make_pair(Quote(want) + " sent to the TNC", Quote(sent.substr(sentMark_)));
    sentMark_ = at + want.size();
  } else if (what == "tables") {
    std::string want = Arg(c, 1), dump = DumpTables(st_, TablesDetail::All);
    if (dump.find(want) == std::string::npos) return std::make_pair(Quote(want) + " in the tables", "\n" + dump);
  } else if (what == "same") {
    return UnmetSame(c);
  } else if (what == "title") {
    std::string want = Arg(c, 1), have = st_.io().Title();
    if (have != want) return std::make_pair("the window title " + Quote(want), Quote(have));
  } else {
    return std::make_pair(std::string("row, screen, sent, tables, same or title"), what);
  }
  return std::nullopt;
}

// expect same KIND FILE [all]: what "KIND FILE" would write now is exactly
// what FILE holds, a file this run wrote or one beside the script; so a
// scenario states that a screen or a log did not change instead of keeping
// the same golden twice.
std::optional<std::pair<std::string, std::string>> HeadlessScript::UnmetSame(const ScriptCommand& c) {
  std::string kind = Arg(c, 1), path = Arg(c, 2);
  auto now = OutputText(kind, Arg(c, 3));
  if (!now) return std::make_pair(std::string("same screen, sent, sent2, tones or tables"), kind);
  std::ifstream in(path, std::ios::binary);
  if (!in && !path.empty() && path.front() != '/') {
    std::string beside = name_.substr(0, name_.find_last_of('/') + 1);
    in.open(beside + path, std::ios::binary);
  }
  if (!in) return std::make_pair("a file " + Quote(path) + " to compare with", std::string("none"));
  std::stringstream was;
  was << in.rdbuf();
  if (was.str() != *now) return std::make_pair(kind + " as in " + path + ":\n" + was.str(), "\n" + *now);
  return std::nullopt;
}

void HeadlessScript::Expect(const ScriptCommand& c) {
  std::string what = Arg(c, 0);
  Screen& s = st_.io().screen;
  if (what == "row" || what == "screen" || what == "sent" || what == "tables" || what == "same" || what == "title") {
    if (auto unmet = Unmet(c)) Fail(c, unmet->first, unmet->second);
  } else if (what == "pixel") {
    int x = static_cast<int>(ParseNumber(Arg(c, 1))), y = static_cast<int>(ParseNumber(Arg(c, 2)));
    int want = static_cast<int>(ParseNumber(Arg(c, 3)));
    int have = s.Pixel(x, y);
    if (have != want) Fail(c, "pixel " + Arg(c, 1) + "," + Arg(c, 2) + " colour " + Arg(c, 3), "colour " + std::to_string(have));
  } else if (what == "end") {
    // The station is expected to end (quit, fatal report) from here on;
    // the commands after it may then be left undone.
    endExpected_ = true;
  } else {
    Fail(c, "expect row, screen, sent, tables, same, title, pixel or end", what);
  }
}


// One row per script verb; docs/headless.md describes them.
const std::vector<HeadlessScript::Verb>& HeadlessScript::Verbs() {
  static const std::vector<Verb> verbs = {
      {"clock", &HeadlessScript::Clock},
      {"wait", &HeadlessScript::Wait},
      {"seed", &HeadlessScript::Seed},
      {"station", &HeadlessScript::StartStation},
      {"start", &HeadlessScript::StartStation},
      {"tnc", &HeadlessScript::Deliver},
      {"tnclines", &HeadlessScript::TncLines},
      {"aux", &HeadlessScript::Deliver},
      {"set", &HeadlessScript::SetSwitch},
      {"modem", &HeadlessScript::Modem},
      {"key", &HeadlessScript::Key},
      {"type", &HeadlessScript::Type},
      {"screen", &HeadlessScript::WriteScreen},
      {"shot", &HeadlessScript::Shot},
      {"tables", &HeadlessScript::WriteTables},
      {"sent", &HeadlessScript::WriteSent},
      {"sent2", &HeadlessScript::WriteSent},
      {"tones", &HeadlessScript::WriteTones},
      {"refuse", &HeadlessScript::Refuse},
      {"portfail", &HeadlessScript::PortFail},
      {"missing", &HeadlessScript::Missing},
      {"device", &HeadlessScript::Device},
      {"send", &HeadlessScript::Send},
      {"pause", &HeadlessScript::RealTime},
      {"until", &HeadlessScript::RealTime},
      {"view", &HeadlessScript::View},
      {"title", &HeadlessScript::Title},
      {"close", &HeadlessScript::CloseWindow},
      {"expect", &HeadlessScript::Expect},
      {"as", &HeadlessScript::As},
      {"traffic", &HeadlessScript::Traffic},
  };
  return verbs;
}

void HeadlessScript::Execute(const ScriptCommand& c) {
  for (const Verb& v : Verbs())
    if (c.verb == v.name) return (this->*v.run)(c);
  if (!DrawCommand(c)) Fail(c, "a script command", c.verb);
}

}  // namespace zolt
