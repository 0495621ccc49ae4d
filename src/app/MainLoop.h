#pragma once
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
// Runs turns until the program ends (a ProgramEnd or FatalError leaves it),
// waiting on the devices whenever a turn finds nothing to do.
[[noreturn]] void MainLoop(Station& st);
// How long an idle station may wait before one of its timers is due.
double IdleTimeout(Station& st);

}  // namespace zolt
