/*
 * Runs one child process at a time and reports how it ended. A successful start stores the child's
 * id in pid_, which stays set until Ended collects the child, so the owner has to keep polling: a
 * finished job that was not collected still counts as running and blocks the next start.
 * FindOnPath is a separate lookup that uses no job state.
 */
#include "platform/BackgroundJob.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace zolt {

bool BackgroundJob::Start(const std::vector<std::string>& args, const std::string& logPath) {
  if (Running() || args.empty()) return false;
  int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (log < 0) return false;
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which outlive the spawn call; the closing null
  // marks the end of the list.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copies on 1 and 2 stay open in the new program, while the log's own descriptor closes
  // there through O_CLOEXEC.
  posix_spawn_file_actions_adddup2(&actions, log, 1);
  posix_spawn_file_actions_adddup2(&actions, log, 2);
  // The job gets default signal handling and no blocked signals, whatever
  // the station set up for itself, and a process group of its own so that
  // the keyboard's interrupt meant for the station does not reach it.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int s : {SIGINT, SIGQUIT, SIGPIPE, SIGCHLD, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setpgroup(&attr, 0);
  // The mask, default signals and group set above take effect only through these flags.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  pid_t pid = 0;
  // The error number is the return value here; errno is not the place to look.
  int e = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (e != 0) {
    std::string why = std::string("cannot start ") + args[0] + ": " + std::strerror(e) + "\n";
    (void)!::write(log, why.data(), why.size());
  }
  ::close(log);
  if (e != 0) return false;
  pid_ = pid;
  return true;
}

std::optional<int> BackgroundJob::Ended() {
  if (!Running()) return std::nullopt;
  int status = 0;
  pid_t r = ::waitpid(pid_, &status, WNOHANG);
  // pid_ is kept in both cases, so the next poll asks again.
  if (r == 0 || (r < 0 && errno == EINTR)) return std::nullopt;
  // Cleared before the status is decoded, so every outcome below frees the object for another
  // Start.
  pid_ = -1;
  if (r < 0) return 127;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

std::string FindOnPath(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The bound includes the size so that an empty last entry counts: "/bin:" gives "/bin", then "."
  // at start 5, and start 6 ends the loop.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

}  // namespace zolt
