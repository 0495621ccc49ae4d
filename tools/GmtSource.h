#pragma once
// Lines and outlines from GMT: GSHHG shorelines, lakes, rivers and borders
// (gmt coast) and the Digital Chart of the World's countries and states
// (gmt coast -E). GMT runs as a child process with its arguments passed as
// they are, never through a shell, and its output is read from a pipe.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "MapGeometry.h"

extern char** environ;

namespace makemaps {

// What a program printed on its standard output, and how it ended.
struct ProgramRun {
  bool started = false;
  int status = -1;  // exit status; 128 + signal when it was killed
  std::string out, err;
};

// Runs a program found on PATH with exactly these arguments, in the
// folder `cwd` when one is given (GMT leaves its history file there).
inline ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& cwd = "") {
  ProgramRun run;
  int outPipe[2], errPipe[2];
  if (::pipe2(outPipe, O_CLOEXEC) != 0) return run;
  if (::pipe2(errPipe, O_CLOEXEC) != 0) {
    ::close(outPipe[0]), ::close(outPipe[1]);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int e = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(outPipe[1]), ::close(errPipe[1]);
  if (e != 0) {
    ::close(outPipe[0]), ::close(errPipe[0]);
    return run;
  }
  run.started = true;
  // Both pipes are drained together so that neither fills while the other waits.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  char buf[65536];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (pollfd& f : fds)
    if (f.fd >= 0) ::close(f.fd);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  return run;
}

// GMT leaves a history file in the folder it runs in: its runs get a
// scratch folder of their own, removed when the program ends.
class GmtFolder {
 public:
  static const std::string& Path() {
    static GmtFolder folder;
    return folder.path_;
  }
  ~GmtFolder() {
    if (path_.empty()) return;
    std::string history = path_ + "/gmt.history";
    ::unlink(history.c_str());
    ::rmdir(path_.c_str());
  }

 private:
  GmtFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/makemaps-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  std::string path_;
};

// Runs gmt with these arguments in its scratch folder.
inline ProgramRun RunGmt(std::vector<std::string> args) {
  args.insert(args.begin(), "gmt");
  return RunProgram(args, GmtFolder::Path());
}

// GSHHG resolutions, finest first, with the spacing of their points in
// degrees as GMT describes them (full 0.04 km, high 0.2 km, intermediate
// 1 km, low 5 km, crude 25 km).
struct Resolution {
  char code;
  double spacingDeg;
  const char* package;  // the Debian package that holds it
};
inline const std::vector<Resolution>& Resolutions() {
  static const std::vector<Resolution> r = {
      {'f', 0.0004, "gmt-gshhg-full"}, {'h', 0.002, "gmt-gshhg-high"}, {'i', 0.01, "gmt-gshhg-high"},
      {'l', 0.05, "gmt-gshhg-low"},    {'c', 0.25, "gmt-gshhg-low"},
  };
  return r;
}

// The coarsest resolution whose points stand no farther apart than the
// tolerance the lines are simplified to: anything finer would be thrown
// away again by the simplification.
inline Resolution ResolutionFor(double toleranceDeg) {
  const auto& all = Resolutions();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->spacingDeg <= toleranceDeg) return *it;
  return all.front();
}

// Kinds of line gmt coast dumps, by the word that opens each segment header.
enum class GmtKind { Shore, River, Border };

struct GmtLine {
  GmtKind kind = GmtKind::Shore;
  int level = 0;  // shore: 1 coast, 2 lake, 3 island in a lake, 4 pond; border: 1 national, 2 state
  std::vector<Pt> pts;
};

// Parses the multi-segment text of gmt coast -M: a line opening with ">"
// starts a segment ("> Shore Bin # 18283, Level 1"), other lines hold
// longitude and latitude.
inline std::vector<GmtLine> ParseGmtSegments(const std::string& text) {
  std::vector<GmtLine> lines;
  std::istringstream in(text);
  std::string row;
  GmtLine cur;
  bool have = false;
  auto flush = [&] {
    if (have && cur.pts.size() >= 2) lines.push_back(cur);
    cur.pts.clear();
  };
  while (std::getline(in, row)) {
    if (row.empty()) continue;
    if (row[0] == '>') {
      flush();
      have = true;
      cur.kind = row.find("River") != std::string::npos    ? GmtKind::River
                 : row.find("Border") != std::string::npos ? GmtKind::Border
                                                           : GmtKind::Shore;
      size_t at = row.find("Level");
      cur.level = at == std::string::npos ? 0 : std::atoi(row.c_str() + at + 5);
      continue;
    }
    char* end = nullptr;
    double lon = std::strtod(row.c_str(), &end);
    double lat = std::strtod(end, &end);
    if (!have) have = true;
    if (std::isfinite(lon) && std::isfinite(lat)) cur.pts.push_back({lon, lat});
  }
  flush();
  return lines;
}

// gmt coast's -R for a box, in degrees east and north.
inline std::string RegionArg(const Box& b) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "-R%.6f/%.6f/%.6f/%.6f", b.west, b.east, std::max(-90.0, b.south), std::min(90.0, b.north));
  return buf;
}

// What gmt coast is asked for one map.
struct CoastRequest {
  Box box;
  char resolution = 'f';
  double minAreaKm2 = 0;           // features smaller than this are left out
  int maxLevel = 4;                // shore levels kept: 1 coast, 2 lakes, 3 islands in lakes, 4 ponds on those
  std::vector<int> riverClasses;   // -I classes: 1 major rivers ... 4 minor
  bool states = true;              // -N2 besides the national borders
};

// gmt coast dumps one kind of line a run: shores, then borders, then rivers.
inline std::vector<GmtLine> FetchCoast(const CoastRequest& q) {
  std::vector<std::string> common = {"coast", RegionArg(q.box), std::string("-D") + q.resolution, "-M"};
  if (q.minAreaKm2 > 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "-A%.4g/0/%d", q.minAreaKm2, q.maxLevel);
    common.push_back(buf);
  }
  std::vector<std::vector<std::string>> kinds = {{"-W"}, {"-N1"}};
  if (q.states) kinds.back().push_back("-N2");
  if (!q.riverClasses.empty()) {
    kinds.emplace_back();
    for (int c : q.riverClasses) kinds.back().push_back("-I" + std::to_string(c));
  }
  std::vector<GmtLine> all;
  for (const auto& kind : kinds) {
    std::vector<std::string> args = common;
    args.insert(args.end(), kind.begin(), kind.end());
    ProgramRun run = RunGmt(args);
    if (!run.started) throw std::runtime_error("cannot run gmt");
    if (run.status != 0) throw std::runtime_error("gmt coast failed: " + run.err);
    std::vector<GmtLine> lines = ParseGmtSegments(run.out);
    all.insert(all.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  }
  return all;
}

// A country or state of the Digital Chart of the World: its outline pieces.
inline std::vector<Ring> FetchDcwOutline(const std::string& code) {
  ProgramRun run = RunGmt({"coast", "-E" + code, "-M"});
  if (!run.started || run.status != 0) return {};
  std::vector<Ring> rings;
  for (GmtLine& l : ParseGmtSegments(run.out)) {
    if (!(l.pts.front() == l.pts.back())) l.pts.push_back(l.pts.front());
    rings.push_back(std::move(l.pts));
  }
  return rings;
}

// The Digital Chart of the World's codes and names: countries ("JP") with
// -E+l, states ("US.MD") with -E+L.
inline std::vector<std::pair<std::string, std::string>> DcwNames(bool states) {
  ProgramRun run = RunGmt({"coast", states ? "-E+L" : "-E+l"});
  std::vector<std::pair<std::string, std::string>> names;
  if (!run.started || run.status != 0) return names;
  std::istringstream in(run.out);
  std::string row;
  while (std::getline(in, row)) {
    size_t tab = row.find('\t');
    if (tab == std::string::npos || tab == 0) continue;
    names.emplace_back(row.substr(0, tab), row.substr(tab + 1));
  }
  return names;
}

// What is missing for building maps from GMT, in words an operator can act
// on; empty when everything is there.
inline std::vector<std::string> MissingGmtParts(char finest) {
  std::vector<std::string> missing;
  ProgramRun version = RunGmt({"--version"});
  if (!version.started || version.status != 0) {
    missing.push_back("GMT is not installed (Debian package gmt)");
    return missing;
  }
  for (const Resolution& r : Resolutions()) {
    if (r.code != finest) continue;
    ProgramRun probe = RunGmt({"coast", "-R0/1/0/1", std::string("-D") + r.code, "-W", "-M"});
    if (probe.status != 0)
      missing.push_back(std::string("GSHHG shorelines at resolution ") + r.code + " are not installed (Debian package " +
                        r.package + ")");
  }
  ProgramRun dcw = RunGmt({"coast", "-EMC", "-M"});
  if (dcw.status != 0 || dcw.out.empty())
    missing.push_back("the Digital Chart of the World is not installed (Debian package gmt-dcw)");
  return missing;
}

}  // namespace makemaps
