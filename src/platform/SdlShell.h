#pragma once
// Running the operator's shell commands from the window, where there is no
// terminal to show their output: the output is captured for the screen.
#include <functional>
#include <string>

namespace zolt {

// Runs `command` with /bin/sh -c, standard input from /dev/null, standard
// output and error captured into `output` (at most `limit` bytes kept).
// `keepGoing` is called about every 50 ms while the command runs; when it
// returns false the command's process group is killed. Returns the exit
// status, 128 + signal number for a command ended by a signal, or -1 when
// no process could be started.
int RunCapturedCommand(const std::string& command, std::string& output, std::size_t limit,
                       const std::function<bool()>& keepGoing);

// Runs an interactive shell ($SHELL, else /bin/sh) on the terminal the
// program was started from; waits as above. -1 when there is no terminal.
int RunTerminalShell(const std::function<bool()>& keepGoing);

}  // namespace zolt
