// Two stations on one simulated channel, on the virtual clock, for hours of
// mixed traffic at about ten packets a second: every kind of report the
// station decodes, new, repeated and moving stations, objects and items,
// messages between the two stations and from others with their acks,
// queries, third-party mail and malformed lines. The first station takes its
// own position from a GPS on the second port. Both save backups and reload
// them with their keys, the operator marks stations, sets an alarm and
// tracks one. After every virtual hour each station's invariants must hold,
// and the resident size is printed. The normal run soaks two hours across a
// midnight that ends a month; ZOLT_SOAK_HOURS=24 runs a whole day.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "app/DemoStation.h"
#include "app/DeviceKinds.h"
#include "app/MainLoop.h"
#include "core/Facade.h"
#include "core/Recovery.h"
#include "core/Station.h"
#include "map/MapFiles.h"
#include "platform/Headless.h"
#include "platform/Keys.h"
#include "sim/SimChannel.h"
#include "ui/Backup.h"

#include "../NmeaSentence.h"

using namespace zolt;

namespace {

namespace fs = std::filesystem;

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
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

std::string Coord(double value, int degreeDigits, char pos, char neg, int decimals = 2) {
  char buf[32];
  double a = value < 0 ? -value : value;
  int d = static_cast<int>(a);
  std::snprintf(buf, sizeof buf, "%0*d%0*.*f%c", degreeDigits, d, decimals + 3, decimals, (a - d) * 60,
                value < 0 ? neg : pos);
  return buf;
}

// One packet of mixed traffic (compressed positions, positionless weather,
// telemetry and third-party packets among them). A frame goes over the simulated channel, so
// both stations hear it; `raw` is true for a line that is no frame at all
// and goes straight into one station's TNC port.
struct Traffic {
  std::string text;
  bool raw = false;
};

Traffic Packet(std::mt19937& rng, long n) {
  std::string from = Call(rng, 400);
  double lat = 38.5 + (n % 997) / 5000.0 + (rng() % 100) / 1000.0;  // moving stations
  double lon = -76.6 - (n % 991) / 5000.0;
  std::string la = Coord(lat, 2, 'N', 'S'), lo = Coord(lon, 3, 'E', 'W');
  std::string head = from + ">APRS,WIDE2-1:";
  std::string to = n % 3 ? "N0ZLT    " : "W3TWO    ";
  switch (rng() % 20) {
    case 0: return {head + "!" + la + "/" + lo + "#digi"};
    case 1: return {head + "=" + la + "/" + lo + ">mobile " + std::to_string(n)};
    case 2: return {head + "@151200z" + la + "/" + lo + "k090/030"};
    case 3: return {head + "/151200h" + la + "/" + lo + "_000/000g005t070"};
    case 4: return {head + ";SHELTER" + std::to_string(n % 7) + " *151200z" + la + "/" + lo + "+object"};
    case 5: return {head + ";SHELTER" + std::to_string(n % 7) + " _151200z" + la + "/" + lo + "+killed"};
    case 6: return {head + ")AID" + std::to_string(n % 5) + "!" + la + "/" + lo + "+item"};
    case 7: return {head + ":" + to + ":hello " + std::to_string(n) + "{" + std::to_string(n % 100)};
    case 8: return {head + ":" + to + ":ack" + std::to_string(n % 100)};
    case 9: return {head + (n % 2 ? "?APRS?" : ":" + to + ":?APRSP")};
    case 10: return {head + ">status text " + std::to_string(n)};
    case 11: return {from + ">T2SP0W,WIDE1-1:`c51!,b>/]\"4-}mic-e"};
    case 12: return {head + "[FM19]grid square"};
    case 13: return {head + ":" + Call(rng, 400) + "     :third party " + std::to_string(n % 50) + "{" +
                     std::to_string(n % 9)};
    case 14: return {head + "$GPRMC,151200,A," + Coord(lat, 2, ',', ',', 4) + "N," + Coord(-lon, 3, ',', ',', 4) +
                     "W,010.0,090.0,311226,,*00"};
    case 15: return {head + "=/5L!!<*e7>7P[compressed " + std::to_string(n % 30)};
    case 16: return {head + "_12201200c220s004g005t077r000p000P000h50b09900wRSW"};
    case 17: return {head + "T#" + std::to_string(100 + n % 900) + ",199,000,255,073,123,01101001"};
    case 18: return {head + "}" + Call(rng, 400) + ">APRS,TCPIP,N0ZLT*:!" + la + "/" + lo + "-third party"};
    default: {
      std::string junk(rng() % 300, 'x');
      for (char& c : junk) c = static_cast<char>(rng() % 256);
      if (n % 2) return {junk, true};
      return {head + "!99" + junk.substr(0, 20), true};
    }
  }
}

// The GPS of the first station: a fix a second, walking north-east, now and
// then a sentence with a wrong checksum.
std::string GpsSentences(const Station& st, long second) {
  double lat = 39.0 + second / 360000.0, lon = -76.5 + second / 360000.0;
  char hms[8], date[8];
  std::snprintf(hms, sizeof hms, "%02d%02d%02d", st.hour, st.minute, static_cast<int>(second % 60));
  std::snprintf(date, sizeof date, "%02d0126", st.day);
  std::string la = Coord(lat, 2, ',', ',', 4), lo = Coord(-lon, 3, ',', ',', 4);
  la.pop_back();
  lo.pop_back();
  std::string rmc = test::NmeaSentence("GPRMC," + std::string(hms) + ",A," + la + ",N," + lo + ",W,004.0,045.0," + date + ",,");
  std::string gga = test::NmeaSentence("GPGGA," + std::string(hms) + "," + la + ",N," + lo + ",W,1,07,1.1,40.0,M,,,,");
  if (second % 97 == 0) rmc[rmc.size() - 4] ^= 1;
  return rmc + gga;
}

// A station of the soak: its machine, its tables, its directory, and what
// the operator did that the checks must see again.
struct SoakStation {
  HeadlessPlatform hp;
  Station st{hp};
  std::shared_ptr<SimChannel> air;  // the channel its simulated TNC joins, shared with the other station
  fs::path dir;
  std::set<std::string> markedCalls;
  std::string alarmCall, trackedCall;
  int promptsAnswered = 0;
  double promptWait = 0;

  explicit SoakStation(const std::string& name) {
    // The stations write their logs many times a minute, each write synced
    // to the disk: in memory where the machine offers it, so that the soak
    // measures the station and not the disk.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / ("zolt-soak-" + name + "-XXXXXX")).string();
    EXPECT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    for (const char* f : {"BAKS", "HSTS", "LOGS"}) fs::create_directory(dir / f);
    hp.files.SetRoot(dir.string());
    hp.files.SetFallbackRoot(ZOLT_DATA_DIR);
    hp.namedDevice[1] = "sim";
    AddDeviceKinds(st, {}, &air);
    // A prompt the station raises by itself (an alarmed station off the
    // screen) waits for the operator, who answers it with Enter.
    hp.onIdle = [this](double seconds) {
      hp.Advance(seconds);
      promptWait += seconds;
      if (promptWait > 5 && !hp.KeysPending()) {
        hp.PressKey("\r");
        ++promptsAnswered;
        promptWait = 0;
      }
    };
  }
  ~SoakStation() { fs::remove_all(dir); }

  void Start(const std::string& call) {
    BuildOwnStation(st, call);
    ReadMapList(st);  // the alarm and the reload redraw the map
    st.io().Port(1)->Write("\x03MYCALL " + call + "\rconv\r");
  }
  void Keys(std::initializer_list<const char*> names, const std::string& line = {}) {
    for (const char* n : names) hp.PressKey(*KeyFromName(n));
    for (char c : line) hp.PressKey(std::string(1, c));
    if (!line.empty()) hp.PressKey("\r");
  }
  // Turns until the station idles. An error that would end the program
  // fails the soak with the screen's status rows.
  void Run() {
    promptWait = 0;
    try {
      for (int turn = 0; turn < 1000 && (MainLoopTurn(st) || hp.KeysPending()); ++turn) {
      }
    } catch (const FatalError& e) {
      FAIL() << st.myCall << ": " << e.what() << " (" << st.fileContext << ")\n" << hp.screen.TextDump();
    } catch (const ProgramEnd&) {
      FAIL() << st.myCall << ": the program ended\n" << hp.screen.TextDump();
    }
  }
  std::string RowCall(int row) const { return st.PositList[static_cast<std::size_t>(row)].Cols(1, 9); }

  // The operator marks three stations, sets the alarm on one and tracks
  // another; the checks then follow those stations as their rows move.
  void MarkSome(std::mt19937& rng) {
    if (st.positCount < 8) return;
    for (int k = 0; k < 3; ++k) {
      int row = 1 + static_cast<int>(rng() % static_cast<unsigned>(st.positCount));
      st.PositList[static_cast<std::size_t>(row)].marked = true;
      markedCalls.insert(RowCall(row));
    }
    st.alarmRow = 1 + static_cast<int>(rng() % static_cast<unsigned>(st.positCount));
    alarmCall = RowCall(st.alarmRow);
    st.trackedRow = 1 + static_cast<int>(rng() % static_cast<unsigned>(st.positCount));
    trackedCall = RowCall(st.trackedRow);
  }
  // A reload puts rows in without marks.
  void ForgetMarks() {
    markedCalls.clear();
    alarmCall.clear();
    trackedCall.clear();
  }
};

template <class Table>
void CheckRows(const Table& rows, std::size_t width, int count, const char* table) {
  const std::size_t N = rows.size();
  std::set<std::string> keys;
  for (std::size_t i = 0; i < N; ++i) {
    ASSERT_EQ(rows[i].str().size(), width) << table << " row " << i;
    if (i == 0 || static_cast<int>(i) > count) continue;
    ASSERT_TRUE(keys.insert(rows[i].Cols(1, 9)).second) << table << " holds " << rows[i].Cols(1, 9) << " twice";
  }
  for (std::size_t i = static_cast<std::size_t>(count) + 1; i < N; ++i)
    ASSERT_EQ(rows[i].Trimmed(), "") << table << " row " << i << " past the last of " << count;
}

void CheckInvariants(const SoakStation& s) {
  const Station& st = s.st;
  ASSERT_GE(st.positCount, 0);
  ASSERT_LE(st.positCount, MAX_POSITS - 1);
  ASSERT_GE(st.latestCount, 0);
  ASSERT_LE(st.latestCount, MAX_LATEST - 1);
  ASSERT_GE(st.allIndex, 0);
  ASSERT_LT(st.allIndex, MAX_ALL);
  ASSERT_GE(st.hourSlot, 0);
  ASSERT_LT(st.hourSlot, HOUR_COLUMNS);
  CheckRows(st.PositList, POSIT_WIDTH, st.positCount, "PositList");
  CheckRows(st.LatestList, LATEST_WIDTH, st.latestCount, "LatestList");
  for (const auto& r : st.LatestList) ASSERT_EQ(r.digi.str().size(), static_cast<std::size_t>(DIGI_WIDTH));
  for (const auto& r : st.AllList) ASSERT_EQ(r.str().size(), static_cast<std::size_t>(ALL_WIDTH));
  for (int i = st.latestCount + 1; i < MAX_LATEST + 2; ++i)
    ASSERT_EQ(st.LatestList[static_cast<std::size_t>(i)].digi.Trimmed(), "") << "digipeater row past the last heard " << i;
  // Each heard row carries its hourly counts: none of a row past the end.
  for (int i = st.latestCount + 1; i < MAX_LATEST + 2; ++i)
    for (int16_t count : st.LatestList[static_cast<std::size_t>(i)].heard) { ASSERT_EQ(count, 0) << i; }

  // The marks travel with their stations as rows move up and out.
  for (int i = 1; i <= st.positCount; ++i)
    if (st.PositList[static_cast<std::size_t>(i)].marked) {
      ASSERT_TRUE(s.markedCalls.count(s.RowCall(i))) << "a mark moved onto " << s.RowCall(i) << " in row " << i;
    }
  for (int i = st.positCount + 1; i < MAX_POSITS + 2; ++i) { ASSERT_FALSE(st.PositList[static_cast<std::size_t>(i)].marked) << i; }
  ASSERT_GE(st.alarmRow, -1);
  ASSERT_LE(st.alarmRow, st.positCount);
  if (st.alarmRow > 0) { ASSERT_EQ(s.RowCall(st.alarmRow), s.alarmCall) << "the alarm moved to another station"; }
  ASSERT_GE(st.trackedRow, -1);
  ASSERT_LE(st.trackedRow, st.positCount);
  if (st.trackedRow > 0) { ASSERT_EQ(s.RowCall(st.trackedRow), s.trackedCall) << "tracking moved to another station"; }

  // The message window: incoming and outgoing lines within its 22 rows,
  // every line in use filled, nothing left behind past the last.
  ASSERT_GE(st.inCount, 0);
  ASSERT_GE(st.outCount, 0);
  ASSERT_LE(st.outCount, 9);
  ASSERT_LE(st.inCount + st.outCount, 22);
  for (int i = 1; i < MAX_IN_MESSAGES; ++i) {
    const std::string& m = st.InMessages[static_cast<std::size_t>(i)].line;
    ASSERT_LE(m.size(), static_cast<std::size_t>(10 + IN_MESSAGE_TEXT));
    ASSERT_EQ(m.empty(), i > st.inCount) << "incoming line " << i << " of " << st.inCount;
    if (i > st.inCount) { ASSERT_EQ(st.InMessages[static_cast<std::size_t>(i)].copies, 0) << i; }
  }
  for (int i = 1; i < MAX_OUT_MESSAGES; ++i) {
    ASSERT_EQ(st.OutMessages[static_cast<std::size_t>(i)].line.empty(), i > st.outCount) << "outgoing line " << i;
    ASSERT_LE(st.OutMessages[static_cast<std::size_t>(i)].line.size(), 80u);
  }
  if (st.tx.messagesShown) {
    ASSERT_GE(st.tx.windowTop, 0);
    ASSERT_LT(st.tx.windowTop, 23 * 14 + 1);
  }

  // The mail log: a ring of 23 rows, filled from row 1 up until it wraps,
  // the last row written in use, each message kept once.
  const auto& mail = st.tx.MailLog;
  ASSERT_GE(st.tx.mailIndex, 0);
  ASSERT_LE(st.tx.mailIndex, MAIL_RING);
  ASSERT_EQ(mail[0].Trimmed(), "");
  for (const auto& r : mail) ASSERT_EQ(r.str().size(), 80u);
  if (st.tx.mailIndex > 0) { ASSERT_NE(mail[static_cast<std::size_t>(st.tx.mailIndex)].Trimmed(), ""); }
  bool wrapped = mail[MAIL_RING].Trimmed() != "";
  std::set<std::string> texts;
  for (int i = 1; i <= MAIL_RING; ++i) {
    const auto& r = mail[static_cast<std::size_t>(i)];
    if (!wrapped) { ASSERT_EQ(r.Trimmed().empty(), i > st.tx.mailIndex) << "mail row " << i << " of " << st.tx.mailIndex; }
    if (r.Trimmed().empty() || r.At(5) == '*') continue;
    ASSERT_TRUE(texts.insert(r.Cols(10, 71)).second) << "mail row " << i << " twice: " << r.Trimmed();
  }
}

}  // namespace

TEST(Soak, HoursOfMixedTrafficKeepTheTablesInBounds) {
  const char* env = std::getenv("ZOLT_SOAK_HOURS");
  const int hours = env ? std::atoi(env) : 2;
  const auto wallStart = std::chrono::steady_clock::now();
  SoakStation one("one"), two("two");
  one.hp.SetClock(1, 31, 2026, 23, 0, 0);  // the first hour ends a day and a month
  two.hp.ShareClock(one.hp);
  one.Start("N0ZLT");
  two.air = one.air;
  two.Start("W3TWO");
  ASSERT_TRUE(one.air);
  one.st.gpsEnabled = true;
  OpenPort(one.st, 2, "COM2:4800,N,8,1");
  ASSERT_TRUE(one.hp.Port(2));
  SoakStation* stations[] = {&one, &two};
  long frames = 0;
  one.air->onAir = [&frames](const std::string&) { ++frames; };

  std::mt19937 rng(16);
  long packets = 0, checks = 0, saves = 0, reloads = 0, messagesTyped = 0;
  const long startKiB = ResidentKiB();
  long secondHourKiB = 0;
  for (int hour = 1; hour <= hours; ++hour) {
    for (int tenth = 0; tenth < 36000; ++tenth) {
      Traffic t = Packet(rng, packets++);
      if (t.raw) stations[packets % 2]->hp.Deliver(1, t.text + "\r");
      else one.air->Transmit(-1, t.text);
      const int second = tenth / 10;
      if (tenth % 10 == 0) one.hp.Deliver(2, GpsSentences(one.st, (hour - 1) * 3600L + second));
      if (tenth % 10 == 5) {
        // The operators at work: messages to each other, saves under a
        // name of their own, a save as BACKUP.BK read back with alt-L, and
        // the oldest incoming messages removed.
        SoakStation& s = *stations[(second / 60) % 2];
        const char* peer = &s == &one ? "W3TWO" : "N0ZLT";
        if (second % 300 == 30) {
          s.Keys({"S"}, peer);
          s.Keys({}, "soak note " + std::to_string(++messagesTyped));
        } else if (second % 600 == 90) {
          s.Keys({"ctrl-S"}, "SOAK");
          ++saves;
        } else if (second == 1800 || second == 1860) {
          s.Keys({"ctrl-S"}, "BACKUP");
          s.Run();
          std::string saved = ReadFile(s.dir / "BAKS" / "BACKUP.BK");
          ASSERT_EQ(saved, BackupText(s.st)) << "the file written is the tables";
          s.Keys({"alt-L"});
          s.Run();
          s.ForgetMarks();
          ASSERT_EQ(BackupText(s.st), saved) << "a reload brings back what was saved";
          ++saves;
          ++reloads;
        } else if (second % 900 == 450) {
          s.Keys({"M", "K", "K", "K"});
        } else if (second == 2400) {
          s.MarkSome(rng);
        }
      }
      for (SoakStation* s : stations) s->Run();
      one.hp.Advance(0.1);
    }
    for (SoakStation* s : stations) {
      CheckInvariants(*s);
      ++checks;
    }
    if (HasFatalFailure()) return;
    if (hour == 2) secondHourKiB = ResidentKiB();
    std::printf("soak: hour %d, %ld packets, %ld frames on the air, N0ZLT %d posits %d heard %d in %d out, "
                "W3TWO %d posits %d heard %d in %d out, resident %ld KiB\n",
                hour, packets, frames, one.st.positCount, one.st.latestCount, one.st.inCount, one.st.outCount,
                two.st.positCount, two.st.latestCount, two.st.inCount, two.st.outCount, ResidentKiB());
  }
  // The traffic reached both stations and they talked to each other.
  for (SoakStation* s : stations) {
    EXPECT_GT(s->st.positCount, 40);
    EXPECT_GT(s->st.latestCount, 40);
    EXPECT_GT(s->st.inCount, 0);
    EXPECT_NE(s->st.tx.mailIndex, 0);
  }
  EXPECT_NE(one.st.PositList[0].Cols(19, 8), "0000.00N") << "the GPS gave the own position";
  EXPECT_NE(one.hp.Line(1).sent.find("W3TWO    :soak note"), std::string::npos);
  EXPECT_NE(two.hp.Line(1).sent.find("N0ZLT    :ack"), std::string::npos);
#if !defined(__SANITIZE_ADDRESS__)
  // Past the first hours the tables are full and every log is at its
  // bound: the station's memory stays where it is (AddressSanitizer's
  // quarantine of freed memory would hide this).
  if (hours >= 6) {
    EXPECT_LT(ResidentKiB() - secondHourKiB, 2048) << "the station grows as it runs";
  }
#endif
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("soak: %d virtual hours, %ld packets, %ld frames on the air, %ld invariant checks, %ld saves, "
              "%ld reloads, %d prompts answered, resident %ld KiB at start, %ld KiB after hour 2, %ld KiB at end, %.1f s wall\n",
              hours, packets, frames, checks, saves, reloads, one.promptsAnswered + two.promptsAnswered, startKiB,
              secondHourKiB, ResidentKiB(), wall);
}

// A station left running keeps only the latest tones in its log.
TEST(Soak, TheToneLogKeepsItsLatestTones) {
  HeadlessPlatform hp;
  for (std::size_t i = 0; i < TONE_LOG_SIZE + 5; ++i) hp.Tone(static_cast<double>(i), 1);
  ASSERT_EQ(hp.Tones().size(), TONE_LOG_SIZE);
  EXPECT_EQ(hp.Tones().front().frequency, 5);
  EXPECT_EQ(hp.Tones().back().frequency, static_cast<double>(TONE_LOG_SIZE + 4));
}
