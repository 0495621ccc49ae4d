// The station's real serial paths against the zolt-tnc program: a headless
// station process talks to a simulated TNC on a pseudo-terminal and on a TCP
// port, writes command-mode text and a converse line, and stores the frames
// zolt-tnc plays to it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// zolt-tnc running in the background; its standard output is read line by line.
struct TncProcess {
  pid_t pid = -1;
  int out = -1;
  std::string buffered;

  explicit TncProcess(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::dup2(pipeFds[1], 1);
      ::close(pipeFds[0]);
      ::close(pipeFds[1]);
      std::vector<char*> argv;
      std::string program = ZOLT_TNC_BINARY;
      argv.push_back(program.data());
      std::vector<std::string> copy = args;
      for (std::string& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(pipeFds[1]);
    out = pipeFds[0];
  }
  ~TncProcess() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    if (out >= 0) ::close(out);
  }

  // The next line of output, waiting at most `seconds`; empty on time-out.
  std::string Line(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      std::size_t nl = buffered.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffered.substr(0, nl);
        buffered.erase(0, nl + 1);
        return line;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return {};
      pollfd p{out, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[512];
      ssize_t n = ::read(out, buf, sizeof buf);
      if (n <= 0) return {};
      buffered.append(buf, static_cast<std::size_t>(n));
    }
  }
};

struct StationRun {
  int status = -1;
  std::string log;
};

StationRun RunStation(const fs::path& dir, const std::string& device) {
  std::string command = std::string("cd '") + dir.string() + "' && '" + ZOLT_BINARY +
                        "' --headless --script script.zs --dir station --com1 '" + device + "' >zolt.log 2>&1";
  StationRun r;
  r.status = std::system(command.c_str());
  std::ifstream in(dir / "zolt.log");
  std::stringstream ss;
  ss << in.rdbuf();
  r.log = ss.str();
  return r;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ZoltTncProcess : public ::testing::TestWithParam<const char*> {};

TEST_P(ZoltTncProcess, StationTalksToTheSimulatedTnc) {
  const std::string how = GetParam();
  fs::path dir = fs::temp_directory_path() / ("zolt-tnc-" + how + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "station");
  {
    std::ofstream(dir / "traffic.trf") << "# two stations heard through the simulated TNC\n"
                                          "0.2 W3ABC>BEACON,WIDE2-2:!3900.00N/07700.00W-Test station\n"
                                          "0.4 N3XYZ-9>ZOLT,RELAY*:>on the road\n";
    // The station enters command mode and sets the TNC up as its transmit
    // side does, then sends one converse line; it waits (in real time) until
    // both played frames are in its tables.
    std::ofstream(dir / "script.zs") << "station N0CALL\n"
                                        "send \"\\x03MYCALL N0CALL\\rUN ZOLT VIA RELAY\\rconv\\r\"\n"
                                        "until 20 tables \"W3ABC     \"\n"
                                        "send \">hello from the station\\r\"\n"
                                        "until 20 tables \"N3XYZ-9   \"\n"
                                        "tables tables.txt\n";
  }
  std::vector<std::string> args = {"--play", (dir / "traffic.trf").string(), "--seconds", "60"};
  if (how == "tcp") args.insert(args.begin(), {"--tcp", "0"});
  TncProcess tnc(args);
  std::string device = tnc.Line(10);
  ASSERT_FALSE(device.empty()) << "zolt-tnc printed no device";
  EXPECT_EQ(device.rfind(how == "tcp" ? "tcp:127.0.0.1:" : "/dev/pts/", 0), 0u) << device;

  StationRun r = RunStation(dir, device);
  ASSERT_EQ(r.status, 0) << r.log;
  std::string tables = ReadFile(dir / "tables.txt");
  EXPECT_NE(tables.find("3900.00N/07700.00W-Test station"), std::string::npos) << tables;
  EXPECT_NE(tables.find("N3XYZ-9   "), std::string::npos) << tables;
  // The converse line went out as one frame from the call the station set.
  EXPECT_EQ(tnc.Line(10), "N0CALL>ZOLT,RELAY:>hello from the station");
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Lines, ZoltTncProcess, ::testing::Values("pty", "tcp"));

}  // namespace
