/*
 * Keeps a script's stations in lock-step by passing one turn index between their threads under a
 * mutex and condition variable. AddStation builds a station, StartThread parks its thread until
 * HandTurn names its index, and the first body to return ends the run for the others. The caller
 * must put the first station in stations[0] before Channel or AddStation is called.
 */
#include "harness/World.h"

#include <algorithm>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/DeviceKinds.h"
#include "core/Recovery.h"
#include "harness/StationRun.h"

namespace zolt {

std::optional<std::size_t> World::Find(const std::string& name) const {
  auto known = std::find(names_.begin(), names_.end(), name);
  if (known == names_.end()) return std::nullopt;
  return static_cast<std::size_t>(known - names_.begin());
}

SimChannel& World::Channel() {
  StationRun& lead = *stations[0];
  HeadlessPlatform& hp = lead.Platform();
  if (!air) air = std::make_shared<SimChannel>();
  if (!lead.Started() && hp.namedDevice[1].empty()) hp.namedDevice[1] = "sim";
  return *air;
}

void World::AddStation(const std::string& name) {
  HeadlessPlatform& lead = stations[0]->Platform();
  Channel();
  auto m = std::make_unique<Member>();
  m->hp = std::make_unique<HeadlessPlatform>();
  m->hp->ShareClock(lead);
  std::filesystem::path dir = std::filesystem::path(lead.files.Root()) / name;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  m->hp->files.SetRoot(dir.string());
  m->hp->files.SetFallbackRoot(BundledDataDirectory());
  m->hp->namedDevice[1] = "sim";
  m->st = std::make_unique<Station>(*m->hp);
  AddDeviceKinds(*m->st, KissParameters{}, &air);
  // Taken before the push, so the first added station gets index 1, names_[1] and members_[0];
  // StartThread relies on that offset.
  std::size_t index = stations.size();
  m->run = std::make_unique<StationRun>(*m->st, *m->hp, *this, index);
  stations.push_back(m->run.get());
  names_.push_back(name);
  members_.push_back(std::move(m));
  target = index;
}

void World::HandTurn(std::size_t to) {
  std::unique_lock lock(mutex_);
  std::size_t self = running_;
  running_ = to;
  turn_.notify_all();
  // Waiting releases the mutex, which lets station `to` wake; the predicate sends other woken
  // stations back to sleep.
  turn_.wait(lock, [&] { return running_ == self || ending_; });
  if (ending_) throw ProgramEnd{endCode_};
}

void World::StartThread(std::size_t index, std::function<int()> body) {
  members_[index - 1]->thread = std::thread([this, index, body = std::move(body)] {
    {
      std::unique_lock lock(mutex_);
      turn_.wait(lock, [&] { return running_ == index || ending_; });
      if (ending_) return;
    }
    int code = body();
    // This station ended (the script ran out or failed here, or it quit):
    // so does the run.
    std::lock_guard lock(mutex_);
    // The first station to end sets the code; later ones must not overwrite it.
    if (!ending_) {
      ending_ = true;
      endCode_ = code;
    }
    turn_.notify_all();
  });
}

void World::EndStations() {
  {
    // Unlocked before the joins, because a finishing thread needs this mutex and would deadlock.
    std::lock_guard lock(mutex_);
    ending_ = true;
    turn_.notify_all();
  }
  for (auto& m : members_)
    if (m->thread.joinable()) m->thread.join();
  members_.clear();
  stations.resize(1);
}

}  // namespace zolt
