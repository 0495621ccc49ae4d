// A day of a busy internet feed, made up and replayed into a headless
// station on its virtual clock, as fast as one core takes it:
//
//   zolt-feed-day [--stations N] [--rate LINES] [--seconds S] [--bare] [--nolog] [--dir DIR]
//
// N stations (50,000) send LINES lines a second (200) for S seconds (86,400,
// a day). The station is a copy of the demo station (data/demo) brought up
// by its real start-up with `stations = N` and today's formats, its map on
// the screen, every station plotted as it is heard, the beacon log and track
// history written (--nolog turns logging off as ctrl-G does; --bare takes
// the station without a map, as the headless "station" command makes it).
// Each second of the clock the second's lines reach COM1 as a TNC prints
// them, in deliveries of at most 4,000 bytes, and the main loop runs until
// it has nothing left to do; then the clock moves on a second.
//
// The lines: positions plain, compressed and time-stamped (course and
// speed; a quarter of the stations move), status texts, weather, objects and
// messages between the stations, each from a station drawn at random.
//
// Printed at the end: the lines, the seconds of traffic, the CPU seconds the
// station took (user and system, the generator's own time taken out), how
// many times faster than real time that is, the largest resident memory of
// the process, and how full the tables are.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoStation.h"
#include "app/MainLoop.h"
#include "app/StartUp.h"
#include "core/Facade.h"
#include "core/Settings.h"
#include "core/Tables.h"
#include "platform/Headless.h"
#include "receive/AprsClassify.h"

using namespace zolt;
namespace fs = std::filesystem;

namespace {

struct Options {
  int stations = 50000;
  int rate = 200;
  long seconds = 86400;
  bool bare = false, nolog = false;
  std::string dir;
};

int Usage() {
  std::cerr << "usage: zolt-feed-day [--stations N] [--rate LINES] [--seconds S] [--bare] [--nolog] [--dir DIR]\n";
  return 2;
}

double CpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double ThreadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

long MaxResidentKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// --- The traffic.

// A small fast generator: the same seed gives the same day.
struct Random {
  unsigned long long s = 0x9E3779B97F4A7C15ULL;
  unsigned long long Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<unsigned long long>(n)); }
  double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
};

// Station k's call: a prefix, a digit and three letters (unique up to 703,040).
std::string CallOf(int k) {
  static const char* prefixes[] = {"K", "W", "N", "KB"};
  std::string call = prefixes[k % 4];
  call += static_cast<char>('0' + (k / 4) % 10);
  int r = k / 40;
  for (int i = 0; i < 3; ++i, r /= 26) call += static_cast<char>('A' + r % 26);
  if (k % 3 == 0) call += "-" + std::to_string(1 + k % 15);
  return call;
}

std::string Two(int v) { return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10); }

// "DDMM.mmN" and "DDDMM.mmW" of degrees north and west.
std::string LatText(double lat) {
  double m = (lat - std::floor(lat)) * 60;
  char b[16];
  std::snprintf(b, sizeof b, "%02d%05.2fN", static_cast<int>(lat), std::min(m, 59.99));
  return b;
}
std::string LonText(double lon) {
  double m = (lon - std::floor(lon)) * 60;
  char b[16];
  std::snprintf(b, sizeof b, "%03d%05.2fW", static_cast<int>(lon), std::min(m, 59.99));
  return b;
}

std::string Base91(long v, int n) {
  std::string s(static_cast<std::size_t>(n), '!');
  for (int i = n - 1; i >= 0; --i, v /= 91) s[static_cast<std::size_t>(i)] = static_cast<char>(33 + v % 91);
  return s;
}

struct FeedDay {
  explicit FeedDay(int stations) : n(stations) {}
  int n;
  Random rnd;

  // Where station k is at second t: fixed stations stay at their point,
  // every fourth moves on a slow circle.
  void Where(int k, long t, double& lat, double& lon) const {
    unsigned long long h = static_cast<unsigned long long>(k) * 0x9E3779B97F4A7C15ULL;
    lat = 37.5 + static_cast<double>((h >> 20) % 30000) / 10000.0;
    lon = 75.0 + static_cast<double>((h >> 40) % 40000) / 10000.0;
    if (k % 4 == 1) {
      double a = static_cast<double>(t) / 3600.0 + k;
      lat += 0.05 * std::sin(a);
      lon += 0.05 * std::cos(a);
    }
  }

  std::string Line(long t, int day) {
    const int k = rnd.Below(n);
    const std::string head = CallOf(k) + ">APRS,TCPIP*,qAC,T2ZOLT:";
    double lat = 0, lon = 0;
    Where(k, t, lat, lon);
    const int hh = static_cast<int>(t / 3600 % 24), mm = static_cast<int>(t / 60 % 60);
    const std::string stamp = Two(day) + Two(hh) + Two(mm) + "z";
    const int course = 1 + static_cast<int>((t / 60 + k) % 360), speed = k % 4 == 1 ? 5 + k % 50 : 0;
    char cs[16];
    std::snprintf(cs, sizeof cs, "%03d/%03d", course, speed);
    switch (rnd.Below(20)) {
      case 12:
      case 13:
        return head + "@" + stamp + LatText(lat) + "/" + LonText(lon) + ">" + cs + "mobile " + std::to_string(k);
      case 14:
      case 15:
        return head + ">status of station " + std::to_string(k) + " at " + Two(hh) + Two(mm);
      case 16:
        return head + "!" + LatText(lat) + "/" + LonText(lon) + "_" + Two(course / 4) + "0/0" + Two(speed % 30) +
               "g015t0" + Two(50 + k % 40) + "r000p000P000h50b10132";
      case 17:
        return head + ";" + ("OBJ" + std::to_string(k % 5000) + "      ").substr(0, 9) + "*" + stamp + LatText(lat) + "\\" +
               LonText(lon) + "hnet check-in";
      case 18:
        return head + ":" + (CallOf(rnd.Below(n)) + "         ").substr(0, 9) + ":hello from " + std::to_string(k) + "{" +
               std::to_string(1 + t % 99);
      case 19:
        return head + "!/" + Base91(static_cast<long>(380926 * (90 - lat)), 4) +
               Base91(static_cast<long>(190463 * (180 - lon)), 4) + ">" + "7P" + "[" + "compressed " + std::to_string(k);
      default:
        return head + "!" + LatText(lat) + "/" + LonText(lon) + (k % 4 == 1 ? ">" : "-") + (k % 4 == 1 ? cs : "") +
               "station " + std::to_string(k);
    }
  }
};

// --- The station.

bool CopyDemo(const fs::path& to) {
  std::error_code e;
  fs::copy(fs::path(ZOLT_DATA_DIR) / "demo", to, fs::copy_options::recursive, e);
  if (e) return false;
  // COM1 is this tool's line, not the demo's simulated channel.
  std::ifstream in(to / "ZOLT.SET");
  std::stringstream kept;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("com1", 0) != 0) kept << line << "\n";
  in.close();
  std::ofstream(to / "ZOLT.SET") << kept.str();
  return true;
}

// Turns of the main loop until one finds nothing to do.
void RunTurns(Station& st) {
  for (int i = 0; i < 1000 && MainLoopTurn(st); ++i) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--stations") o.stations = std::atoi(next().c_str());
    else if (a == "--rate") o.rate = std::atoi(next().c_str());
    else if (a == "--seconds") o.seconds = std::atol(next().c_str());
    else if (a == "--bare") o.bare = true;
    else if (a == "--nolog") o.nolog = true;
    else if (a == "--dir") o.dir = next();
    else return Usage();
  }
  if (o.stations < 1 || o.rate < 1 || o.seconds < 1) return Usage();

  fs::path dir = o.dir.empty() ? fs::temp_directory_path() / ("zolt-feed-day-" + std::to_string(getpid())) : fs::path(o.dir);
  fs::remove_all(dir);
  if (o.bare) {
    for (const char* d : {"LOGS", "HSTS", "BAKS"}) fs::create_directories(dir / d);
  } else if (!CopyDemo(dir)) {
    std::cerr << "zolt-feed-day: cannot copy " << ZOLT_DATA_DIR << "/demo to " << dir << "\n";
    return 1;
  }

  HeadlessPlatform hp;
  hp.files.SetRoot(dir.string());
  hp.files.SetFallbackRoot(ZOLT_DATA_DIR);  // the bundled maps
  hp.SetClock(6, 15, 2024, 0, 0, 0);
  Station st(hp);
  OverrideSetting(st, "modern=on");
  ApplyFormatSettings(st);
  SizeStationTables(st, o.stations);  // as `stations = N` in ZOLT.SET
  if (o.bare) BuildOwnStation(st, "N0ZLT");
  else StartUp(st, {});
  RunTurns(st);
  if (o.nolog) st.logEnabled = false;

  FeedDay feed(o.stations);
  const double cpu0 = CpuSeconds(RUSAGE_SELF);
  double generating = 0;
  long lines = 0;
  long kbFull = 0;
  std::vector<std::string> chunks;
  for (long t = 0; t < o.seconds; ++t) {
    const double g0 = ThreadCpu();
    chunks.assign(1, std::string());
    for (int j = 0; j < o.rate; ++j) {
      std::string line = feed.Line(t, 15 + static_cast<int>(t / 86400)) + "\r";
      if (chunks.back().size() + line.size() > 4000) chunks.emplace_back();
      chunks.back() += line;
    }
    generating += ThreadCpu() - g0;
    for (const std::string& c : chunks) {
      hp.Deliver(1, c);
      RunTurns(st);
    }
    lines += o.rate;
    hp.Line(1).sent.clear();
    hp.Advance(1);
    RunTurns(st);
    if (kbFull == 0 && st.positCount >= st.sizes.posits - 1) kbFull = MaxResidentKb();
    if (t % 3600 == 3599) {
      std::fprintf(stderr, "hour %ld: %ld lines, %.1f CPU-s, POSITS %d, LATEST %d\n", (t + 1) / 3600, lines,
                   CpuSeconds(RUSAGE_SELF) - cpu0 - generating, st.positCount, st.latestCount);
    }
  }
  const double cpu = CpuSeconds(RUSAGE_SELF) - cpu0 - generating;
  std::printf("lines %ld over %ld s of traffic (%d stations, %d a second)%s%s\n", lines, o.seconds, o.stations, o.rate,
              o.bare ? ", bare station" : ", demo station with its map", o.nolog ? ", logging off" : "");
  std::printf("station CPU %.1f s (generator %.1f s taken out): %.1f us a line, %.1fx real time\n", cpu, generating,
              1e6 * cpu / static_cast<double>(lines), static_cast<double>(o.seconds) / cpu);
  std::printf("resident memory: %.1f MB at most, %.1f MB when the tables first filled\n", MaxResidentKb() / 1024.0,
              kbFull / 1024.0);
  std::printf("POSITS %d of %d, LATEST %d of %d\n", st.positCount, st.sizes.posits, st.latestCount, st.sizes.latest);
  if (o.dir.empty()) fs::remove_all(dir);
  return 0;
}
