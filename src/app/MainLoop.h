#pragma once
#include <cstdint>
#include <string>

#include "core/Station.h"

namespace zolt {

// Reads the device on the second port, chosen by its switch; true when it
// found work to do.
bool SecondPortStep(Station& st);
// Shows on the status line what the serial devices have to report (a KISS
// frame dropped, a link lost or back); true when there was any.
bool ShowPortNotices(Station& st);
// One turn of the polling loop; true when it found work to do.
bool MainLoopTurn(Station& st);
// The same turn, telling which steps did work: one bit per step.
using LoopSteps = std::uint64_t;
LoopSteps MainLoopTurnSteps(Station& st);
// "housekeeping, GPS": the names of the steps whose bits are set.
std::string LoopStepNames(LoopSteps steps);

// Turns without an idle wait in between; every step reports work only when
// it did some, so a long run of them means a step that can never finish.
constexpr int BUSY_TURN_LIMIT = 100000;
struct BusyLoopGuard {
  int busyTurns = 0;
  LoopSteps steady = ~LoopSteps{0};  // the steps busy on every one of those turns
  // Counts one turn; true when the limit is reached.
  bool Note(LoopSteps did);
  std::string Text() const;
};
// Runs turns until the program ends (a ProgramEnd or FatalError leaves it),
// waiting on the devices whenever a turn finds nothing to do.
[[noreturn]] void MainLoop(Station& st);
// The window was closed while the station ran: BACKUP.BK is written as the
// quit writes it, without a question, and the program ends (exit code 1
// when the file could not be written).
[[noreturn]] void SaveAtWindowClose(Station& st);
// How long an idle station may wait before one of its timers is due (at
// most a little over the housekeeping period).
double IdleTimeout(Station& st);

}  // namespace zolt
