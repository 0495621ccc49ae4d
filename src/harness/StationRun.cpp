#include "harness/StationRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/DemoStation.h"
#include "app/MainLoop.h"
#include "app/NetDevices.h"
#include "app/Outlets.h"
#include "app/StartUp.h"
#include "core/Facade.h"
#include "core/Recovery.h"
#include "core/Settings.h"
#include "export/Exports.h"
#include "harness/Outputs.h"
#include "map/MapFiles.h"
#include "map/MapView.h"
#include "map/TitleScreen.h"
#include "platform/Keys.h"
#include "sim/SimChannel.h"
#include "platform/Text.h"
#include "transmit/Housekeeping.h"

namespace zolt {

namespace {

std::optional<ScreenMode> ModeNamed(const std::string& name) {
  static const std::pair<const char*, ScreenMode> modes[] = {
      {"350", ScreenMode::Ega350x16}, {"200x16", ScreenMode::Cga200x16}, {"200x2", ScreenMode::Cga200x2}};
  for (const auto& [n, m] : modes)
    if (name == n) return m;
  return std::nullopt;
}

// What "set NAME VALUE" may change in a running station: a truth value
// (-1/0), a number or a text; switching gps, satnav, wx or df on opens the
// second port as well.
struct Switch {
  const char* name;
  bool& (*truth)(Station&) = nullptr;
  float& (*number)(Station&) = nullptr;
  std::string& (*text)(Station&) = nullptr;
  bool opensSecondPort = false;
  const char* secondPortBaud = nullptr;  // nullptr: the configured auxBaud
};

const Switch SWITCHES[] = {
    {.name = "gps", .truth = [](Station& s) -> bool& { return s.gpsEnabled; }, .opensSecondPort = true},
    {.name = "satnav", .truth = [](Station& s) -> bool& { return s.satnavEnabled; }, .opensSecondPort = true,
     .secondPortBaud = "600"},
    {.name = "spm", .truth = [](Station& s) -> bool& { return s.singlePortMode; }},
    {.name = "hsp", .truth = [](Station& s) -> bool& { return s.hspMode; }},
    {.name = "bcns", .truth = [](Station& s) -> bool& { return s.beaconsOnly; }},
    {.name = "transmit", .truth = [](Station& s) -> bool& { return s.transmitEnabled; }},
    {.name = "raw", .truth = [](Station& s) -> bool& { return s.showRawLines; }},
    {.name = "cw", .truth = [](Station& s) -> bool& { return s.cwEnabled; }},
    {.name = "aea", .truth = [](Station& s) -> bool& { return s.aeaTnc; }},
    {.name = "posfilter", .truth = [](Station& s) -> bool& { return s.positFilter; }},
    {.name = "beepsoff", .truth = [](Station& s) -> bool& { return s.beepsOff; }},
    {.name = "tnc", .truth = [](Station& s) -> bool& { return s.tncPresent; }},
    {.name = "hooked", .truth = [](Station& s) -> bool& { return s.hooked; }},
    {.name = "modern", .truth = [](Station& s) -> bool& { return s.rx.modern; }},
    {.name = "hf", .truth = [](Station& s) -> bool& { return s.hfMode; }},
    {.name = "netcon", .truth = [](Station& s) -> bool& { return s.netconEnabled; }},
    {.name = "uplink", .truth = [](Station& s) -> bool& { return s.uplinkEnabled; }},
    {.name = "wx", .truth = [](Station& s) -> bool& { return s.wxEnabled; }, .opensSecondPort = true},
    {.name = "df", .truth = [](Station& s) -> bool& { return s.dfEnabled; }, .opensSecondPort = true},
    {.name = "raingauge", .truth = [](Station& s) -> bool& { return s.rainGauge; }},
    {.name = "firstrun", .truth = [](Station& s) -> bool& { return s.firstRun; }},
    // Today's formats sent; before "start" or "station" it also chooses a
    // new station's default path.
    {.name = "modern-tx", .truth = [](Station& s) -> bool& { return s.tx.modernTx; }},
    {.name = "refresh", .number = [](Station& s) -> float& { return s.auxRefreshPeriod; }},
    {.name = "utc", .number = [](Station& s) -> float& { return s.utcOffset; }},
    {.name = "cwspeed", .number = [](Station& s) -> float& { return s.dev.cwSpeed; }},
    {.name = "baud", .text = [](Station& s) -> std::string& { return s.tncBaud; }},
    {.name = "path", .text = [](Station& s) -> std::string& { return s.unprotoPath; }},
};

}  // namespace

StationRun::StationRun(Station& st, HeadlessPlatform& hp, World& world, std::size_t index)
    : st_(st), hp_(hp), world_(world), index_(index) {
  hp_.onIdle = [this](double s) { OnIdle(s); };
  hp_.onBusyLoop = [this](const std::string& text) { BusyLoop(text); };
  hp_.controlOnLine = RecordFramesSent;
}

// One row per script verb; docs/headless.md describes them. The kinds of
// their arguments are checked when the script is read.
const std::vector<StationRun::Verb>& StationRun::Verbs() {
  using enum ArgKind;
  static const std::vector<Verb> verbs = [] {
    std::vector<Verb> v = {
        {{"clock", "", {Text, Text}, 2}, &StationRun::Clock},
        {{"wait", "", {Number}, 1}, &StationRun::Wait},
        {{"seed", "", {Number}, 1}, &StationRun::Seed},
        {{"zone", "", {Number}, 1}, &StationRun::Zone},
        {{"station", "", {Text}, 1}, &StationRun::StartStation},
        {{"start", "", {Words}, 0}, &StationRun::StartStation},
        {{"tnc", "", {Text}, 1}, &StationRun::Deliver},
        {{"aux", "", {Text}, 1}, &StationRun::Deliver},
        {{"tnclines", "", {Text}, 1}, &StationRun::TncLines},
        {{"set", "", {Text, Text}, 2}, &StationRun::Set},
        {{"modem", "", {Number}, 1}, &StationRun::Modem},
        {{"key", "", {Text}, 1}, &StationRun::Key},
        {{"type", "", {Text}, 1}, &StationRun::Type},
        {{"screen", "", {Text}, 1}, &StationRun::Write},
        {{"sent", "", {Text}, 1}, &StationRun::Write},
        {{"sent2", "", {Text}, 1}, &StationRun::Write},
        {{"tones", "", {Text}, 1}, &StationRun::Write},
        {{"tables", "", {Text, Text}, 1}, &StationRun::Write},
        {{"shot", "", {Text}, 1}, &StationRun::Shot},
        {{"export", "", {Text, Text}, 2}, &StationRun::WriteExport},
        {{"refuse", "", {Text}, 1}, &StationRun::Refuse},
        {{"portfail", "", {Number, Number}, 2}, &StationRun::PortFail},
        {{"missing", "", {Number}, 1}, &StationRun::Missing},
        {{"device", "", {Number, Text}, 2}, &StationRun::Device},
        {{"send", "", {Text}, 1}, &StationRun::Send},
        {{"pause", "", {Number}, 1}, &StationRun::RealTime},
        {{"until", "", {Number, Expectation}, 2}, &StationRun::RealTime},
        {{"view", "", {Number, Number, Number}, 3}, &StationRun::View},
        {{"title", "", {}, 0}, &StationRun::Title},
        {{"close", "", {}, 0}, &StationRun::CloseWindow},
        {{"expect", "end", {}, 0}, &StationRun::ExpectEnd},
        {{"as", "", {Text}, 1}, &StationRun::As},
        {{"traffic", "", {Text}, 1}, &StationRun::Traffic},
        {{"mode", "", {Text}, 1}, &StationRun::Mode},
        {{"color", "", {Number, Number}, 2}, &StationRun::Color},
        {{"locate", "", {Number, Number}, 2}, &StationRun::Locate},
        {{"print", "", {Text, Text}, 1}, &StationRun::Print},
        {{"cls", "", {}, 0}, &StationRun::Cls},
        {{"line", "", {Number, Number, Number, Number, Number, Number}, 5}, &StationRun::Line},
        {{"box", "", {Number, Number, Number, Number, Number}, 5}, &StationRun::Box},
        {{"fillbox", "", {Number, Number, Number, Number, Number}, 5}, &StationRun::FillBox},
        {{"circle", "", {Number, Number, Number, Number}, 4}, &StationRun::Circle},
        {{"arc", "", {Number, Number, Number, Number, Number, Number}, 6}, &StationRun::Arc},
        {{"pset", "", {Number, Number, Number}, 3}, &StationRun::Pset},
    };
    for (const zolt::Expectation& e : Expectations()) v.push_back({e.shape, &StationRun::Expect});
    return v;
  }();
  return verbs;
}

std::vector<VerbShape> StationRun::Shapes() {
  std::vector<VerbShape> shapes;
  for (const Verb& v : Verbs()) shapes.push_back(v.shape);
  return shapes;
}

void StationRun::Execute(const ScriptCommand& c) {
  for (const Verb& v : Verbs())
    if (c.verb == v.shape.verb && (v.shape.sub.empty() || c.Text(0) == v.shape.sub)) return (this->*v.run)(c);
  Fail(c, "a script command", c.verb);  // the parser lets none through
}

void StationRun::RunScript() {
  while (world_.next < world_.commands.size()) ExecuteNext();
}

bool StationRun::ExecuteNext() {
  StationRun* t = world_.stations[world_.target];
  // The first station always has the main thread; another one has a thread
  // of its own once started. A station not yet started is prepared from here.
  if (t != this && (t->started_ || t->index_ == 0)) {
    world_.HandTurn(t->index_);
    return false;
  }
  t->Execute(world_.commands[world_.next++]);
  return true;
}

void StationRun::OnIdle(double seconds) {
  if (realWait_) {
    RealTimeStep(seconds);
    return;
  }
  if (tncLines_.Feed(hp_.Line(1).pending)) {
    hp_.Advance(seconds);
    return;
  }
  if (WaitRound(seconds)) return;
  if (world_.waitRemaining > 0) {
    double step = std::min(seconds, world_.waitRemaining);
    hp_.Advance(step);
    world_.waitRemaining -= step;
    if (world_.waitRemaining < 1e-9) world_.waitRemaining = 0;
    return;
  }
  if (world_.next >= world_.commands.size()) {
    world_.scriptEnded = true;
    throw ProgramEnd{0};
  }
  ExecuteNext();
}

bool StationRun::WaitRound(double seconds) {
  if (world_.waitRemaining <= 0 || world_.stations.size() < 2) return false;
  std::vector<std::size_t> order;
  for (StationRun* s : world_.stations)
    if (s->started_) order.push_back(s->index_);
  auto self = std::find(order.begin(), order.end(), index_);
  if (order.size() < 2 || self == order.end()) return false;
  idleAsk_ = seconds;
  std::size_t next = self + 1 == order.end() ? order.front() : *(self + 1);
  if (next <= index_) {
    // Every station has had its turn: the clock moves on by the least any
    // of them asked to wait.
    double step = world_.waitRemaining;
    for (std::size_t i : order) step = std::min(step, world_.stations[i]->idleAsk_);
    hp_.Advance(step);
    world_.waitRemaining -= step;
    if (world_.waitRemaining < 1e-9) world_.waitRemaining = 0;
  }
  if (next != index_) world_.HandTurn(next);
  return true;
}

// The virtual clock moves only while the station idles: a loop that never
// idles would hold the script at its current command for ever.
void StationRun::BusyLoop(const std::string& text) {
  std::cerr << world_.scriptPath;
  if (world_.next > 0) {
    const ScriptCommand& c = world_.commands[world_.next - 1];
    std::cerr << ":" << c.line << ": " << c.verb;
  }
  std::cerr << ": " << text << "\n";
  world_.failed = true;
  throw ProgramEnd{1};
}

void StationRun::Fail(const ScriptCommand& c, const std::string& expected, const std::string& found) {
  std::cerr << world_.scriptPath << ":" << c.line << ": expected " << expected << "\n  found " << found << "\n";
  world_.failed = true;
  throw ProgramEnd{1};
}

void StationRun::WriteOutput(const ScriptCommand& c, const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) std::cerr << world_.scriptPath << ":" << c.line << ": cannot write " << path << "\n";
}

void StationRun::Clock(const ScriptCommand& c) {
  int mo, d, y, h, mi;
  double s;
  std::string when = c.Text(0) + " " + c.Text(1);
  if (std::sscanf(when.c_str(), "%d-%d-%d %d:%d:%lf", &mo, &d, &y, &h, &mi, &s) != 6)
    Fail(c, "clock MM-DD-YYYY HH:MM:SS", c.rest);
  hp_.SetClock(mo, d, y, h, mi, s);
}

// "seed N": the station's random source starts from N, so that the
// random answer delays of a scenario repeat.
void StationRun::Seed(const ScriptCommand& c) { SeedRandom(st_, static_cast<uint32_t>(c.Number(0))); }

void StationRun::Wait(const ScriptCommand& c) {
  if (started_) world_.waitRemaining = c.Number(0);
  else hp_.Advance(c.Number(0));
}

void StationRun::StartStation(const ScriptCommand& c) {
  if (started_) Fail(c, "one station or start command", "another");
  started_ = true;
  std::vector<std::string> args;
  for (const ScriptArg& a : c.args) args.push_back(a.text);
  auto run = [this, start = c.verb == "start", args] {
    if (start) {
      StartUp(st_, args);
    } else {
      BuildOwnStation(st_, args.front());
      StartOutlets(st_);
      OpenGateway(st_);
    }
    MainLoop(st_);
  };
  if (index_ == 0) return run();
  world_.StartThread(index_, [this, run] { return RunUntilEnd(st_, run); });
}

void StationRun::Deliver(const ScriptCommand& c) { hp_.Deliver(c.verb == "tnc" ? 1 : 2, c.Text(0)); }

void StationRun::TncLines(const ScriptCommand& c) {
  if (!started_) Fail(c, "tnclines after station or start", "no station running");
  if (!tncLines_.Open(c.Text(0))) Fail(c, "a readable file", c.Text(0));
}

void StationRun::Modem(const ScriptCommand& c) { hp_.Line(1).modem = c.Int(0); }

// "set NAME VALUE" changes a switch or setting of the running station, for
// scenarios that need a device or mode the start-up would otherwise choose.
void StationRun::Set(const ScriptCommand& c) {
  std::string name = c.Text(0), value = c.Text(1);
  // "set setting NAME=VALUE" gives a ZOLT.SET setting, as --set does.
  if (name == "setting") {
    if (!OverrideSetting(st_, value)) Fail(c, "set setting NAME=VALUE", Quote(value));
    return;
  }
  for (const Switch& s : SWITCHES) {
    if (name != s.name) continue;
    if (s.text) {
      s.text(st_) = value;
      return;
    }
    if (!IsNumberText(value)) Fail(c, "set " + name + " NUMBER", Quote(value));
    if (s.number) {
      s.number(st_) = static_cast<float>(ParseNumber(value));
      return;
    }
    bool on = ParseNumber(value) != 0;
    s.truth(st_) = on;
    if (on && s.opensSecondPort && !st_.io().Port(2))
      OpenPort(st_, 2, std::string("COM2:") + (s.secondPortBaud ? s.secondPortBaud : st_.auxBaud) + ",N,8,1");
    return;
  }
  Fail(c, "set NAME VALUE with a known name", name);
}

void StationRun::Key(const ScriptCommand& c) {
  auto k = KeyFromName(c.Text(0));
  if (!k) Fail(c, "a key name", Quote(c.Text(0)));
  hp_.PressKey(*k);
}

void StationRun::Type(const ScriptCommand& c) {
  for (char ch : c.Text(0)) hp_.PressKey(std::string(1, ch));
}

// screen, sent, sent2, tones FILE and tables FILE [all]: what the station
// shows, sent and sounded, and its tables ("all": with the working fields).
void StationRun::Write(const ScriptCommand& c) {
  if (c.Has(1) && c.Text(1) != "all") Fail(c, "tables FILE or tables FILE all", c.Text(1));
  WriteOutput(c, c.Text(0), *OutputText(st_, hp_, c.verb, c.Text(1)));
}

// export WHAT FILE: one of the exports alt-X writes (gpx, kml, json,
// csv:TABLE), as it stands now.
void StationRun::WriteExport(const ScriptCommand& c) {
  std::string text;
  if (!ExportText(st_, c.Text(0), text)) Fail(c, "an export: " + ExportNames(), c.Text(0));
  WriteOutput(c, c.Text(1), text);
}

void StationRun::Shot(const ScriptCommand& c) {
  if (!st_.io().screen.WritePng(c.Text(0)))
    std::cerr << world_.scriptPath << ":" << c.line << ": cannot write " << c.Text(0) << "\n";
}

void StationRun::Refuse(const ScriptCommand& c) {
  auto mode = ModeNamed(c.Text(0));
  if (!mode) Fail(c, "refuse 350, 200x16 or 200x2", c.Text(0));
  hp_.screen.RefuseMode(*mode, true);
}

// zone HOURS: the machine's time zone, hours ahead of UTC (a new station's
// set-up proposes it).
void StationRun::Zone(const ScriptCommand& c) { hp_.zoneHours = c.Number(0); }

void StationRun::PortFail(const ScriptCommand& c) { hp_.Line(c.Int(0)).failReads = c.Int(1); }

void StationRun::Missing(const ScriptCommand& c) { hp_.Line(c.Int(0)).missing = true; }

// device CHANNEL "NAME": a real device in place of the in-memory line.
void StationRun::Device(const ScriptCommand& c) {
  if (started_) Fail(c, "device before station or start", "a running station");
  hp_.namedDevice[c.Int(0) == 2 ? 2 : 1] = c.Text(1);
}

// send "TEXT": the station writes TEXT to the TNC, as its own lines go out.
void StationRun::Send(const ScriptCommand& c) { WriteText(st_, 1, c.Text(0)); }

// pause SECONDS, until SECONDS EXPECTATION: the station runs on wall time,
// for real devices; the virtual clock moves along with it.
void StationRun::RealTime(const ScriptCommand& c) {
  auto wall = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(c.Number(0)));
  realWait_ = RealWait{c.From(1), c.verb == "until", c.Text(0), std::chrono::steady_clock::now() + wall};
  if (!realWait_->until) return;
  ExpectContext x = Context();
  if (!CheckExpectation(x, realWait_->condition)) realWait_.reset();
}

void StationRun::RealTimeStep(double seconds) {
  auto now = std::chrono::steady_clock::now();
  double left = std::chrono::duration<double>(realWait_->deadline - now).count();
  hp_.Advance(hp_.WaitForDevices(std::min(seconds, std::max(0.0, left))));
  ExpectContext x = Context();
  if (realWait_->until && !CheckExpectation(x, realWait_->condition)) {
    realWait_.reset();
    return;
  }
  if (std::chrono::steady_clock::now() < realWait_->deadline) return;
  RealWait w = *realWait_;
  realWait_.reset();
  if (!w.until) return;
  if (auto m = CheckExpectation(x, w.condition)) Fail(w.condition, m->expected + " within " + w.seconds + " s", m->found);
}

// view LAT LON RANGE: puts the map centre and the cursor at LAT LON (degrees,
// north and west positive) with that range in miles and redraws through
// SelectMap; the map list is read first when nothing has read it yet.
void StationRun::View(const ScriptCommand& c) {
  if (!st_.map.mapListRead) {
    SetDisplayConstantsForScreen(st_);
    ReadMapList(st_);
  }
  st_.mapView.centreLat = st_.mapView.cursorLat = static_cast<float>(c.Number(0));
  st_.mapView.centreLon = st_.mapView.cursorLon = static_cast<float>(c.Number(1));
  st_.mapView.range = static_cast<float>(c.Number(2));
  SelectMap(st_);
}

void StationRun::Title(const ScriptCommand&) { ShowTitleScreen(st_); }

// close: the operator closes the window; the station ends at its next key
// poll or wait, as it does in the window.
void StationRun::CloseWindow(const ScriptCommand&) { hp_.CloseWindow(); }

void StationRun::Expect(const ScriptCommand& c) {
  ExpectContext x = Context();
  if (auto m = CheckExpectation(x, c)) Fail(c, m->expected, m->found);
}

// The station is expected to end (quit, fatal report) from here on; the
// commands after it may then be left undone.
void StationRun::ExpectEnd(const ScriptCommand&) { world_.endExpected = true; }

// as NAME: the commands that follow go to station NAME ("1" is the first);
// a new name adds a station, whose COM1 is a simulated TNC on the channel
// every station of the script shares.
void StationRun::As(const ScriptCommand& c) {
  if (auto known = world_.Find(c.Text(0))) world_.target = *known;
  else world_.AddStation(c.Text(0));
}

// traffic FILE: plays the traffic file (in the station directory, else in
// the bundled data, else as given) on the stations' shared channel.
void StationRun::Traffic(const ScriptCommand& c) {
  std::string name = c.Text(0), path = hp_.files.HostPath(name);
  if (path.empty() || !std::filesystem::exists(path)) path = BundledDataDirectory() + "/" + name;
  if (!std::filesystem::exists(path)) path = name;
  TrafficFile traffic;
  if (!LoadTrafficFile(path, traffic, std::cerr)) Fail(c, "a traffic file to read", name);
  world_.Channel().Play(std::move(traffic));
}

void StationRun::Mode(const ScriptCommand& c) {
  auto mode = ModeNamed(c.Text(0));
  if (!mode) Fail(c, "mode 350, 200x16 or 200x2", c.Text(0));
  if (!st_.io().screen.SetMode(*mode))
    std::cerr << world_.scriptPath << ":" << c.line << ": mode " << c.Text(0) << " refused\n";
}

void StationRun::Color(const ScriptCommand& c) { st_.io().screen.SetColor(c.Int(0), c.Int(1)); }

void StationRun::Locate(const ScriptCommand& c) { st_.io().screen.Locate(c.Int(0), c.Int(1)); }

void StationRun::Print(const ScriptCommand& c) {
  std::string end = c.Text(1);
  st_.io().screen.Print(c.Text(0), end == ";" ? PrintEnd::Semicolon : end == "," ? PrintEnd::Comma : PrintEnd::Line);
}

void StationRun::Cls(const ScriptCommand&) { st_.io().screen.ClearScreen(); }

void StationRun::Line(const ScriptCommand& c) {
  uint16_t style = c.Has(5) ? static_cast<uint16_t>(c.Number(5)) : 0xFFFF;
  st_.io().screen.DrawLine(c.Number(0), c.Number(1), c.Number(2), c.Number(3), c.Int(4), style);
}

void StationRun::Box(const ScriptCommand& c) {
  st_.io().screen.DrawBox(c.Number(0), c.Number(1), c.Number(2), c.Number(3), c.Int(4));
}

void StationRun::FillBox(const ScriptCommand& c) {
  st_.io().screen.FillBox(c.Number(0), c.Number(1), c.Number(2), c.Number(3), c.Int(4));
}

void StationRun::Circle(const ScriptCommand& c) {
  st_.io().screen.DrawCircle(c.Number(0), c.Number(1), c.Number(2), c.Int(3));
}

void StationRun::Arc(const ScriptCommand& c) {
  st_.io().screen.DrawArc(c.Number(0), c.Number(1), c.Number(2), c.Int(3), c.Number(4), c.Number(5));
}

void StationRun::Pset(const ScriptCommand& c) { st_.io().screen.SetPixel(c.Number(0), c.Number(1), c.Int(2)); }

}  // namespace zolt
