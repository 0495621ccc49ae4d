#include "platform/SdlShell.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace zolt {

namespace {

int StatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Waits for the child while it runs, killing it (with its process group
// when it leads one) once `keepGoing` says so.
int WaitChild(pid_t pid, bool group, const std::function<bool()>& keepGoing) {
  bool killed = false;
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return StatusOf(status);
    if (r < 0 && errno != EINTR) return -1;
    if (!killed && !keepGoing()) {
      kill(group ? -pid : pid, SIGKILL);
      killed = true;
    }
    poll(nullptr, 0, 50);
  }
}

}  // namespace

int RunCapturedCommand(const std::string& command, std::string& output, std::size_t limit,
                       const std::function<bool()>& keepGoing) {
  output.clear();
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return -1;
  }
  if (pid == 0) {
    // Its own process group, so that a pipeline can be ended as a whole.
    setpgid(0, 0);
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, STDIN_FILENO);
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(pid, pid);  // also from here, so that the kill below cannot miss
  close(fds[1]);
  bool killed = false;
  bool exited = false;
  int result = -1;
  char buf[4096];
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    int n = poll(&p, 1, 50);
    if (n > 0) {
      ssize_t got = read(fds[0], buf, sizeof buf);
      if (got > 0) {
        std::size_t room = output.size() < limit ? limit - output.size() : 0;
        output.append(buf, std::min(static_cast<std::size_t>(got), room));
      } else if (got == 0 || errno != EINTR) {
        break;  // end of the output
      }
    } else if (n == 0) {
      // A command that left a background process holding the pipe is done
      // when the shell itself has exited and nothing more is coming.
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        exited = true;
        result = StatusOf(status);
        break;
      }
    } else if (errno != EINTR) {
      break;
    }
    if (!killed && !keepGoing()) {
      kill(-pid, SIGKILL);
      killed = true;
    }
  }
  close(fds[0]);
  if (!exited) result = WaitChild(pid, true, keepGoing);
  return result;
}

int RunTerminalShell(const std::function<bool()>& keepGoing) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return -1;
  const char* shell = std::getenv("SHELL");
  if (!shell || !*shell) shell = "/bin/sh";
  // Ctrl-C typed in the shell reaches this process too; it must not end
  // the station while the shell has the terminal.
  struct sigaction ignore {}, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    execl(shell, shell, static_cast<char*>(nullptr));
    _exit(127);
  }
  int result = pid < 0 ? -1 : WaitChild(pid, false, keepGoing);
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return result;
}

}  // namespace zolt
