#pragma once
// The one recovery routine every failing facade operation lands in: by error
// number the operation is retried (serial glitches and overflows), skipped
// with lastError set (file errors), or the program ends with a report.
#include <functional>
#include <stdexcept>
#include <string>

namespace zolt {

struct Station;

enum class Recovery { Retry, Skip };

// A serial fault that does not clear is retried this many times; then the
// operation is skipped with lastError set and the notice left on screen.
constexpr int MAX_RETRIES = 20;

// Handles error `error` raised by the attempt numbered `attempt` (0 first).
// Throws FatalError for errors that end the program.
Recovery Recover(Station& st, int error, int attempt);

struct FatalError : std::runtime_error {
  explicit FatalError(int e) : std::runtime_error("ZOLT error " + std::to_string(e)), error(e) {}
  int error;
};

// Prints the report of working values, waits for Enter and returns; the
// caller then ends the program.
void ReportFatal(Station& st, int error);

// Runs the station (start-up and main loop) until it ends: the exit code of
// a ProgramEnd, or 2 after the report of a fatal error.
int RunUntilEnd(Station& st, const std::function<void()>& run);

// Runs op() (returning 0 or an error number) until it succeeds or the
// recovery routine says to skip it. True when it succeeded.
template <class Op>
bool Attempt(Station& st, Op&& op) {
  for (int attempt = 0;; ++attempt) {
    int e = op();
    if (e == 0) return true;
    if (Recover(st, e, attempt) == Recovery::Skip) return false;
  }
}

}  // namespace zolt
