// A simulated weather station or Doppler direction finder on a
// pseudo-terminal, so that the station reads it through the real serial
// path:
//
//   zolt-instrument wxsim: [--link PATH] [--seconds N]
//   zolt-instrument dfsim:135,1 --link /tmp/df &
//   zolt --com2 /tmp/df ...
//
// The name of the terminal is printed on the first line of output; --link
// also makes PATH a symbolic link to it. --seconds ends the program after
// that long (it runs until killed otherwise).
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "sim/Instruments.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: zolt-instrument wxsim:[nogauge] | dfsim:[BEARING[,SPREAD]] [--link PATH] [--seconds N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  auto settings = zolt::ParseInstrument(argv[1]);
  if (!settings) return Usage();
  std::string link;
  double seconds = -1;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--link" && i + 1 < argc) link = argv[++i];
    else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else return Usage();
  }
  int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  char name[128];
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
    std::perror("zolt-instrument: pseudo-terminal");
    return 1;
  }
  // Raw on the far side: the bytes reach the station as the instrument sent them.
  int slave = ::open(name, O_RDWR | O_NOCTTY);
  termios t;
  if (slave >= 0 && ::tcgetattr(slave, &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
  }
  if (!link.empty()) {
    ::unlink(link.c_str());
    if (::symlink(name, link.c_str()) != 0) {
      std::perror("zolt-instrument: link");
      return 1;
    }
  }
  std::printf("%s\n", name);
  std::fflush(stdout);
  zolt::InstrumentSource source(*settings);
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds >= 0 && elapsed > seconds) break;
    std::string bytes = source.BytesUntil(elapsed);
    // Nobody reading: the terminal's buffer fills and the oldest bytes are
    // what a real instrument would have lost anyway.
    if (!bytes.empty()) {
      ssize_t n = ::write(master, bytes.data(), bytes.size());
      (void)n;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!link.empty()) ::unlink(link.c_str());
  if (slave >= 0) ::close(slave);
  ::close(master);
  return 0;
}
