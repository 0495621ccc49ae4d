// Several headless stations on one simulated channel. Each station's main
// loop blocks inside its own call stack (prompts, waits), so each runs on a
// thread of its own; but only the station holding the turn runs, and the
// turn changes hands only at idle points, so the stations run in strict
// lock-step and the station code never sees a second thread.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/DemoStation.h"
#include "app/HeadlessScript.h"
#include "app/HeadlessStations.h"
#include "app/MainLoop.h"
#include "core/Recovery.h"
#include "sim/SimChannel.h"

namespace zolt {

namespace {
std::string Arg(const ScriptCommand& c, std::size_t i) { return i < c.args.size() ? c.args[i] : std::string(); }
}  // namespace

bool HeadlessScript::ExecuteNext() {
  Shared& sh = *shared_;
  HeadlessScript* t = sh.stations[sh.target];
  // The first station always has the main thread; another one has a thread
  // of its own once started. A station not yet started is prepared from here.
  if (t != this && (t->started_ || t->index_ == 0)) {
    HandTurn(t->index_);
    return false;
  }
  t->Execute(commands_[next_++]);
  return true;
}

void HeadlessScript::HandTurn(std::size_t to) {
  Shared& sh = *shared_;
  std::unique_lock lock(sh.mutex);
  std::size_t self = sh.running;
  sh.running = to;
  sh.turn.notify_all();
  sh.turn.wait(lock, [&] { return sh.running == self || sh.ending; });
  if (sh.ending) throw ProgramEnd{sh.endCode};
}

bool HeadlessScript::WaitRound(double seconds) {
  Shared& sh = *shared_;
  if (waitRemaining_ <= 0 || sh.stations.size() < 2) return false;
  std::vector<std::size_t> order;
  for (HeadlessScript* s : sh.stations)
    if (s->started_) order.push_back(s->index_);
  auto self = std::find(order.begin(), order.end(), index_);
  if (order.size() < 2 || self == order.end()) return false;
  idleAsk_ = seconds;
  std::size_t next = self + 1 == order.end() ? order.front() : *(self + 1);
  if (next <= index_) {
    // Every station has had its turn: the clock moves on by the least any
    // of them asked to wait.
    double step = waitRemaining_;
    for (std::size_t i : order) step = std::min(step, sh.stations[i]->idleAsk_);
    hp_.Advance(step);
    waitRemaining_ -= step;
    if (waitRemaining_ < 1e-9) waitRemaining_ = 0;
  }
  if (next != index_) HandTurn(next);
  return true;
}

// as NAME: the commands that follow go to station NAME ("1" is the first);
// a new name adds a station, whose COM1 is a simulated TNC on the channel
// every station of the script shares.
void HeadlessScript::As(const ScriptCommand& c) {
  Shared& sh = *shared_;
  std::string name = Arg(c, 0);
  if (name.empty()) Fail(c, "as NAME", "no name");
  auto known = std::find(sh.names.begin(), sh.names.end(), name);
  if (known != sh.names.end()) {
    sh.target = static_cast<std::size_t>(known - sh.names.begin());
    return;
  }
  HeadlessScript& lead = *sh.stations[0];
  if (!lead.hp_.simChannel) lead.hp_.simChannel = std::make_shared<SimChannel>();
  // The first station joins the channel too, unless it is already on a line.
  if (!lead.started_ && lead.hp_.namedDevice[1].empty()) lead.hp_.namedDevice[1] = "sim";
  auto x = std::make_unique<ExtraStation>();
  x->hp = std::make_unique<HeadlessPlatform>();
  x->hp->ShareClock(lead.hp_);
  // Its own station directory: NAME under the first station's.
  std::filesystem::path dir = std::filesystem::path(lead.hp_.files.Root()) / name;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  x->hp->files.SetRoot(dir.string());
  x->hp->files.SetFallbackRoot(BundledDataDirectory());
  x->hp->simChannel = lead.hp_.simChannel;
  x->hp->namedDevice[1] = "sim";
  x->st = std::make_unique<Station>(*x->hp);
  std::size_t index = sh.stations.size();
  x->script.reset(new HeadlessScript(*x->st, *x->hp, shared_, index));
  sh.stations.push_back(x->script.get());
  sh.names.push_back(name);
  sh.extras.push_back(std::move(x));
  sh.target = index;
}

// traffic FILE: plays the traffic file (in the station directory, else in the
// bundled data, else as given) on the stations' shared channel (the
// first station's COM1 becomes a simulated TNC on it, unless already on a line).
void HeadlessScript::Traffic(const ScriptCommand& c) {
  Shared& sh = *shared_;
  HeadlessScript& lead = *sh.stations[0];
  // In the station directory, else in the bundled data, else as given.
  std::string path = hp_.files.HostPath(Arg(c, 0));
  if (path.empty() || !std::filesystem::exists(path)) path = BundledDataDirectory() + "/" + Arg(c, 0);
  if (!std::filesystem::exists(path)) path = Arg(c, 0);
  TrafficFile traffic;
  if (!LoadTrafficFile(path, traffic, std::cerr)) Fail(c, "a traffic file to read", Arg(c, 0));
  if (!lead.hp_.simChannel) lead.hp_.simChannel = std::make_shared<SimChannel>();
  if (!lead.started_ && lead.hp_.namedDevice[1].empty()) lead.hp_.namedDevice[1] = "sim";
  lead.hp_.simChannel->Play(std::move(traffic));
}

void HeadlessScript::StartExtraStation(const ScriptCommand& c) {
  if (started_) Fail(c, "one station or start command", "another");
  if (c.verb == "start" && !startUp) Fail(c, "a start-up to run", "none built into this program");
  started_ = true;
  ExtraStation& x = *shared_->extras[index_ - 1];
  x.thread = std::thread([this, c] {
    Shared& sh = *shared_;
    {
      std::unique_lock lock(sh.mutex);
      sh.turn.wait(lock, [&] { return sh.running == index_ || sh.ending; });
      if (sh.ending) return;
    }
    int code = RunUntilEnd(st_, [&] {
      if (c.verb == "start") startUp(st_, c.args);
      else BuildOwnStation(st_, Arg(c, 0));
      MainLoop(st_);
    });
    // This station ended (the script ran out or failed here, or it quit):
    // so does the run.
    std::lock_guard lock(sh.mutex);
    if (!sh.ending) {
      sh.ending = true;
      sh.endCode = code;
    }
    sh.turn.notify_all();
  });
}

void HeadlessScript::EndStations() {
  Shared& sh = *shared_;
  {
    std::lock_guard lock(sh.mutex);
    sh.ending = true;
    sh.turn.notify_all();
  }
  for (auto& x : sh.extras)
    if (x->thread.joinable()) x->thread.join();
  // Their scripts hold the shared part that holds them: let go here.
  sh.extras.clear();
}

}  // namespace zolt
