#include "platform/Shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace zolt {

namespace {

constexpr std::size_t MAX_OUTPUT = 64 * 1024;

// The operator's own shell for an interactive session, when it is a real
// program; /bin/sh otherwise.
std::string InteractiveShell() {
  const char* shell = std::getenv("SHELL");
  if (shell && shell[0] == '/' && ::access(shell, X_OK) == 0) return shell;
  return "/bin/sh";
}

int ExitStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  return ExitStatus(status);
}

// Starts argv[0] with the given file actions; the child gets default signal
// handling and no blocked signals whatever the station had set up.
int Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions, pid_t& pid) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  int e = posix_spawn(&pid, argv[0], actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  return e;
}

// On the terminal: like system(), the station ignores the keyboard's
// interrupt and quit while the shell has the terminal.
int RunOnTerminal(const std::vector<std::string>& args) {
  struct sigaction ignore {}, oldInt {}, oldQuit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  pid_t pid = 0;
  int status = Spawn(args, nullptr, pid) == 0 ? WaitFor(pid) : 127;
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return status;
}

int RunCollecting(const std::vector<std::string>& args, std::string& output) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return 127;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  pid_t pid = 0;
  int e = Spawn(args, &actions, pid);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (e != 0) {
    ::close(pipeFds[0]);
    return 127;
  }
  // Everything is read to the end so the command is never stuck on a full
  // pipe; only the first part is kept.
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    std::size_t room = MAX_OUTPUT - std::min(MAX_OUTPUT, output.size());
    output.append(buf, std::min(room, static_cast<std::size_t>(n)));
  }
  ::close(pipeFds[0]);
  return WaitFor(pid);
}

}  // namespace

int RunShellCommand(const std::string& command, std::string* output) {
  if (output) output->clear();
  if (command.find_first_not_of(" \t") == std::string::npos) {
    if (!::isatty(STDIN_FILENO)) return 0;  // no terminal to hand an interactive shell
    return RunOnTerminal({InteractiveShell()});
  }
  // The operator's line is handed to the shell whole, as its one command.
  std::vector<std::string> args = {"/bin/sh", "-c", command};
  return output ? RunCollecting(args, *output) : RunOnTerminal(args);
}

}  // namespace zolt
