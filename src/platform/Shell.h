#pragma once
// The operator's command shell.
#include <string>

namespace zolt {

// Runs `command` with /bin/sh. With `output`, what the command prints
// (standard output and error, at most 64 KiB of it) is collected there and
// the command reads nothing; without, it runs on the program's own terminal.
// An empty command starts an interactive shell, but only when the program
// has a terminal to give it; otherwise nothing is run. Returns the exit
// status (128 + the signal when the command was killed, 127 when no shell
// could be started).
int RunShellCommand(const std::string& command, std::string* output);

}  // namespace zolt
