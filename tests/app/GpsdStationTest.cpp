// The station's own position taken from gpsd: Debian's gpsd, fed by gpsfake
// from a log written here, reached over the gpsd device on the second port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/DemoStation.h"
#include "app/MainLoop.h"
#include "links/GpsdPort.h"
#include "platform/Headless.h"

#include "../NmeaSentence.h"

using namespace zolt;

namespace {

std::string FindProgram(const std::string& name) {
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  path += ":/usr/sbin:/sbin";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string candidate = path.substr(start, end - start) + "/" + name;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

}  // namespace

TEST(GpsdStation, OwnPositionFollowsTheLog) {
  std::string gpsfake = FindProgram("gpsfake");
  std::string gpsd = FindProgram("gpsd");
  if (gpsfake.empty() || gpsd.empty()) GTEST_SKIP() << "gpsd and gpsfake (packages gpsd, gpsd-clients) are not installed";

  // A receiver moving north one minute of latitude a second.
  auto dir = std::filesystem::temp_directory_path() / ("zolt-gpsd-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string log = (dir / "drive.nmea").string();
  {
    std::ofstream out(log, std::ios::binary);
    for (int i = 0; i < 12; ++i) {
      char t[16], lat[16];
      std::snprintf(t, sizeof t, "1200%02d.00", i);
      std::snprintf(lat, sizeof lat, "39%02d.0000", i);
      out << test::NmeaSentence(std::string("GPGGA,") + t + "," + lat + ",N,07700.0000,W,1,08,1.0,100.0,M,-33.0,M,,");
      out << test::NmeaSentence(std::string("GPRMC,") + t + ",A," + lat + ",N,07700.0000,W,010.0,000.0,221226,,,A");
    }
  }

  int port = FreePort();
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setpgid(0, 0);  // gpsfake and the gpsd it starts end together
    std::string path = std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin") + ":/usr/sbin:/sbin";
    ::setenv("PATH", path.c_str(), 1);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::string portText = std::to_string(port);
    // The log plays over and over: on a loaded machine the station may only
    // be connected once the first pass is over.
    ::execl(gpsfake.c_str(), "gpsfake", "-q", "-c", "0.1", "-P", portText.c_str(), log.c_str(), nullptr);
    ::_exit(127);
  }
  ::setpgid(child, child);

  HeadlessPlatform hp;
  Station st(hp);
  hp.SetClock(12, 22, 2026, 12, 0, 0);
  BuildOwnStation(st, "N0ZLT");
  st.gpsEnabled = true;
  st.auxRefreshPeriod = 0;  // read every sentence that comes
  // Retries come quickly while gpsfake is starting its daemon.
  hp.AttachPort(2, OpenGpsd("127.0.0.1:" + std::to_string(port), SteadyNetClock(), NetTiming{0.2, 0.5, 2, 60}));

  // The positions seen in the pass being played; the log starting over (the
  // latitude going back south) begins a new pass. The wait ends once one
  // pass has been followed to its last fix; the deadline is only for a
  // station that never follows.
  std::vector<std::string> seen;
  auto followed = [&] { return seen.size() >= 3 && seen.back() == "3911.00N"; };
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline && !followed()) {
    MainLoopTurn(st);
    hp.Advance(0.1);
    std::string lat = st.PositList[0].Cols(26, 8);
    if (lat != "0000.00N" && !seen.empty() && lat < seen.back()) seen.clear();
    if (lat != "0000.00N" && (seen.empty() || seen.back() != lat)) seen.push_back(lat);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // gpsfake tidies up its daemon on SIGTERM; on a loaded machine that can
  // stall, so the group is killed outright after a few seconds.
  ::kill(-child, SIGTERM);
  for (int i = 0; i < 50 && ::waitpid(child, nullptr, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ::kill(-child, SIGKILL);
  ::waitpid(child, nullptr, WNOHANG);
  std::filesystem::remove_all(dir);

  // gpsd keeps the first sentences while it identifies the receiver; from
  // then on the own row moves with every fix, northwards, to the last one.
  ASSERT_TRUE(followed()) << "own position never followed gpsd through a pass of the log";
  EXPECT_EQ(st.PositList[0].Cols(35, 9), "07700.00W");
}
