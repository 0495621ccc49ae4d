// The station on the virtual clock for hours of mixed traffic, about ten
// packets a second, checking its invariants after every virtual hour and
// recording the resident size. The normal run soaks two hours across a
// midnight that ends a month; ZOLT_SOAK_HOURS=24 runs a whole day.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "app/DemoStation.h"
#include "app/MainLoop.h"
#include "core/Station.h"
#include "platform/Headless.h"

using namespace zolt;

namespace {

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

std::string Call(std::mt19937& rng, int stations) {
  static const char* prefixes[] = {"W3", "K1", "N2", "KB3", "WA4", "VE3"};
  int n = static_cast<int>(rng() % static_cast<unsigned>(stations));
  std::string call = prefixes[n % 6];
  call += static_cast<char>('A' + n / 6 % 26);
  call += static_cast<char>('A' + n / 156 % 26);
  call += static_cast<char>('A' + n % 26);
  if (n % 3 == 0) call += "-" + std::to_string(n % 15 + 1);
  return call;
}

std::string Coord(double value, int degreeDigits, char pos, char neg) {
  char buf[32];
  double a = value < 0 ? -value : value;
  int d = static_cast<int>(a);
  std::snprintf(buf, sizeof buf, "%0*d%05.2f%c", degreeDigits, d, (a - d) * 60, value < 0 ? neg : pos);
  return buf;
}

// One monitor line of mixed traffic: positions of every kind, objects,
// messages to the own call and acks, queries, status and malformed lines.
std::string Packet(std::mt19937& rng, long n) {
  std::string from = Call(rng, 400);
  double lat = 38.5 + (n % 997) / 5000.0 + (rng() % 100) / 1000.0;  // moving stations
  double lon = -76.6 - (n % 991) / 5000.0;
  std::string la = Coord(lat, 2, 'N', 'S'), lo = Coord(lon, 3, 'E', 'W');
  std::string head = from + ">APRS,WIDE2-1:";
  switch (rng() % 14) {
    case 0: return head + "!" + la + "/" + lo + "#digi";
    case 1: return head + "=" + la + "/" + lo + ">mobile " + std::to_string(n);
    case 2: return head + "@151200z" + la + "/" + lo + "k090/030";
    case 3: return head + "/151200h" + la + "/" + lo + "_000/000g005t070";
    case 4: return head + ";SHELTER" + std::to_string(n % 7) + " *151200z" + la + "/" + lo + "+object";
    case 5: return head + ";SHELTER" + std::to_string(n % 7) + " _151200z" + la + "/" + lo + "+killed";
    case 6: return head + ")AID" + std::to_string(n % 5) + "!" + la + "/" + lo + "+item";
    case 7: return head + ":N0ZLT    :hello " + std::to_string(n) + "{" + std::to_string(n % 100);
    case 8: return head + ":N0ZLT    :ack" + std::to_string(n % 100);
    case 9: return head + (n % 2 ? "?APRS?" : ":N0ZLT    :?APRSP");
    case 10: return head + ">status text " + std::to_string(n);
    case 11: return from + ">T2SP0W,WIDE1-1:`c51!,b>/]\"4-}mic-e";
    case 12: return head + "[FM19]grid square";
    default: {
      std::string junk(rng() % 300, 'x');
      for (char& c : junk) c = static_cast<char>(rng() % 256);
      return n % 2 ? junk : head + "!99" + junk.substr(0, 20);
    }
  }
}

void CheckInvariants(const Station& st) {
  ASSERT_GE(st.positCount, 0);
  ASSERT_LE(st.positCount, MAX_POSITS);
  ASSERT_GE(st.latestCount, 0);
  ASSERT_LE(st.latestCount, MAX_LATEST);
  ASSERT_GE(st.inCount, 0);
  ASSERT_LE(st.inCount, MAX_IN_MESSAGES);
  ASSERT_GE(st.outCount, 0);
  ASSERT_LE(st.outCount, MAX_OUT_MESSAGES);
  ASSERT_GE(st.hourSlot, 0);
  ASSERT_LT(st.hourSlot, HOUR_COLUMNS);
  for (const auto& r : st.PositList) ASSERT_EQ(r.str().size(), static_cast<std::size_t>(POSIT_WIDTH));
  for (const auto& r : st.LatestList) ASSERT_EQ(r.str().size(), static_cast<std::size_t>(LATEST_WIDTH));
  for (const auto& r : st.DigiList) ASSERT_EQ(r.str().size(), static_cast<std::size_t>(DIGI_WIDTH));
  for (const auto& r : st.AllList) ASSERT_EQ(r.str().size(), static_cast<std::size_t>(ALL_WIDTH));
  // Each heard row carries its hourly counts: none of a row past the end.
  for (const auto& column : st.HeardCounts)
    for (int i = st.latestCount + 1; i < MAX_LATEST + 2; ++i) ASSERT_EQ(column[static_cast<std::size_t>(i)], 0) << i;
  ASSERT_GE(st.tx.mailIndex, 0);
  ASSERT_LT(st.tx.mailIndex, MAIL_ROWS);
}

}  // namespace

TEST(Soak, HoursOfMixedTrafficKeepTheTablesInBounds) {
  const char* env = std::getenv("ZOLT_SOAK_HOURS");
  const int hours = env ? std::atoi(env) : 2;
  HeadlessPlatform hp;
  Station st(hp);
  hp.SetClock(1, 31, 2026, 23, 0, 0);  // the first hour ends a day and a month
  BuildOwnStation(st, "N0ZLT");
  std::mt19937 rng(16);
  long packets = 0;
  const long startKiB = ResidentKiB();
  for (int hour = 1; hour <= hours; ++hour) {
    for (int tenth = 0; tenth < 36000; ++tenth) {
      hp.Deliver(1, Packet(rng, packets++) + "\r");
      for (int turn = 0; turn < 1000 && MainLoopTurn(st); ++turn) {
      }
      hp.Advance(0.1);
    }
    CheckInvariants(st);
    if (HasFatalFailure()) return;
    std::printf("soak: hour %d, %ld packets, %d posits, %d heard, %d messages in, resident %ld KiB\n", hour, packets,
                st.positCount, st.latestCount, st.inCount, ResidentKiB());
  }
  std::printf("soak: %d virtual hours, %ld packets, %d invariant checks, resident %ld KiB at start, %ld KiB at end\n",
              hours, packets, hours, startKiB, ResidentKiB());
}
