#pragma once
// A program run beside the station's own work (the map maker): started with
// exactly the arguments given, never through a shell, so no text of an
// argument can change what is run; what it prints goes to a log file.
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zolt {

class BackgroundJob {
 public:
  BackgroundJob() = default;
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;
  // A job still running when the station ends is left to finish: it only
  // writes files, each of them whole.
  ~BackgroundJob() = default;

  // args[0] is an absolute path or a name looked up on PATH. False when a
  // job is running already, or none could be started (the log then says why).
  bool Start(const std::vector<std::string>& args, const std::string& logPath);
  bool Running() const { return pid_ > 0; }
  // The exit status once the job has ended (128 + signal when it was
  // killed), reported once; nothing while it runs or when there is none.
  std::optional<int> Ended();

 private:
  pid_t pid_ = -1;
};

// The full path of an executable file named `name` on PATH; empty when none.
std::string FindOnPath(const std::string& name);

}  // namespace zolt
