// A real station process that has run for hours across a month end — full
// tables, messages in and out, marks, an alarm and a tracked station, mail,
// hourly counts — quits (Q saves BACKUP.BK), is started again and reloads
// with alt-L: every list screen, the message window and the tables dump are
// what they were before the quit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../FileText.h"

namespace zolt::test {
namespace {

namespace fs = std::filesystem;

constexpr int SENDERS = 62;  // more than LatestList holds: the first ones give way
constexpr const char* OWN = "N0ZZZ";

std::string Call(int n) { return "N" + std::to_string(n) + "RT"; }

std::string Path(int n) {
  const char* paths[] = {"APRS,WIDE1-1,WIDE2-1", "APRS,K3DIG*,WIDE2*", "BEACON,RELAY*", "APRS,W3ZZ-1*,WIDE2-1"};
  return paths[n % 4];
}

std::string Position(int n, int report) {
  char b[160];
  std::snprintf(b, sizeof b, "%s>%s:!%07.2fN/%08.2fW-Station %d report %d", Call(n).c_str(), Path(n).c_str(),
                3800 + (n * 7) % 60 + report * 0.5, 7600 + (n * 11) % 60 + report * 0.25, n, report);
  return b;
}

std::string Message(const std::string& from, const std::string& to, const std::string& text) {
  std::string addressee = to;
  addressee.resize(9, ' ');
  return from + ">APRS,WIDE2-1::" + addressee + ":" + text;
}

// Packets go to the TNC line eight at a time, a second apart.
void Deliver(std::vector<std::string>& s, const std::vector<std::string>& packets) {
  for (std::size_t i = 0; i < packets.size(); i += 8) {
    std::string line = "tnc \"";
    for (std::size_t j = i; j < i + 8 && j < packets.size(); ++j) line += packets[j] + "\\r";
    s.push_back(line + "\"");
    s.push_back("wait 1");
  }
}

void Compose(std::vector<std::string>& s, const std::string& to, const std::string& text) {
  for (const std::string& line :
       std::vector<std::string>{"key S", "type \"" + to + "\"", "key Enter", "type \"" + text + "\"", "key Enter", "wait 1"})
    s.push_back(line);
}

// The screens compared: every page of each list, the ALL list page by page,
// the mail log and the message window on the map, then the tables.
const std::vector<std::string>& Dumps() {
  static const std::vector<std::string> d = {
      "key L",     "screen L1",  "key PgDn", "screen L2",  "key PgDn", "screen L3", "key PgDn", "screen L4", "key F",
      "screen F",  "key P",      "screen P1", "key PgDn",  "screen P2", "key PgDn", "screen P3", "key PgDn", "screen P4",
      "key PgDn",  "screen P5",  "key A",    "screen A1",  "key Space", "screen A2", "key Space", "screen A3",
      "key D",     "screen D4",  "key PgUp", "screen D3",  "key PgUp", "screen D2", "key PgUp", "screen D1", "key W",
      "screen W1", "key PgDn",   "screen W2", "key PgDn",  "screen W3", "key PgDn", "screen W4", "key R",    "screen R",
      "key Space", "key M",      "screen M",  "tables T"};
  return d;
}

std::string Script(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// Before the quit: the day's traffic, the operator's marks and messages.
std::string FirstRun(const std::string& tag) {
  std::vector<std::string> s = {"clock 01-31-2027 21:20:00", "start", "wait 1"};
  std::vector<std::string> packets;
  for (int n = 1; n <= SENDERS; ++n) packets.push_back(Position(n, 0));
  Deliver(s, packets);
  packets.clear();
  for (int n = 1; n <= SENDERS; n += 3) packets.push_back(Call(n) + ">" + Path(n) + ":>Status of " + std::to_string(n) + " at the field");
  Deliver(s, packets);
  packets.clear();
  for (int i = 1; i <= 20; ++i) {
    char b[120];
    std::snprintf(b, sizeof b, "N5RT>APRS,WIDE2-1:;OBJ%02d    *312125z%07.2fN/%08.2fW/Object %d", i, 3830.0 + i, 7610.0 + i, i);
    packets.push_back(b);
  }
  Deliver(s, packets);
  Deliver(s, {Message("N3RT", OWN, "Net control at 2200{1"), Message("N9RT", "N12RT", "Bring the antenna{4")});
  s.push_back("wait 2400");
  // Four more hours, the last two in the new month; each hour some stations
  // move and messages come and go.
  const int everyNth[] = {2, 3, 5, 7};
  for (int h = 0; h < 4; ++h) {
    packets.clear();
    for (int n = 1; n <= SENDERS; ++n)
      if (n % everyNth[h] == 0) packets.push_back(Position(n, 1 + everyNth[h]));
    Deliver(s, packets);
    if (h == 0) {
      Compose(s, "N4RT", "Meet at the gate");
      Compose(s, "N6RT", "Relay to net control");
      Compose(s, "N4RT", "Second one waits");
      s.push_back("key Space");
    }
    if (h == 1)
      Deliver(s, {Message("N4RT", OWN, "ack1"), Message("N3RT", OWN, "Net control at 2200{1"), Message("N8RT", OWN, "On my way{7")});
    if (h == 2) Deliver(s, {Message("N20RT", "N21RT", "Happy new month{2"), Message("N30RT", OWN, "QSL{9")});
    s.push_back("wait 3600");
  }
  // Two marks, a tracked station and an alarm on the POSITS screen, each
  // from a freshly drawn screen (a redraw puts the row marker back on top).
  const std::pair<int, const char*> commands[] = {{1, "key \"#\""}, {3, "key \"#\""}, {5, "key T"}, {7, "key A"}};
  for (const auto& [row, command] : commands) {
    s.push_back("key P");
    s.push_back("key Enter");
    for (int i = 0; i <= row; ++i) s.push_back("key Down");
    s.push_back("key Enter");
    s.push_back(command);
  }
  s.push_back("key Space");
  // The alarmed station moves: the alarm sounds until the operator answers.
  Deliver(s, {Position(16, 9)});
  s.push_back("wait 10");
  // The operator stops sending and quits at a known time, so that the
  // second run can start at the same moment.
  s.push_back("set transmit 0");
  s.push_back("clock 02-01-2027 04:10:00");
  s.push_back("wait 1");
  for (const std::string& d : Dumps()) s.push_back(d.rfind("screen ", 0) == 0 || d.rfind("tables ", 0) == 0 ? d + tag : d);
  for (const char* k : {"expect end", "key Q", "key Q", "key Enter", "key Enter"}) s.push_back(k);
  return Script(s);
}

// After the start: alt-L, back to the first page, the same screens.
std::string SecondRun(const std::string& tag) {
  std::vector<std::string> s = {"clock 02-01-2027 04:10:00", "start", "set transmit 0", "key alt-L",
                                "key L",                     "key PgUp", "key PgUp",   "key PgUp"};
  for (const std::string& d : Dumps()) s.push_back(d.rfind("screen ", 0) == 0 || d.rfind("tables ", 0) == 0 ? d + tag : d);
  return Script(s);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  for (std::string line; std::getline(ss, line);) out.push_back(line);
  return out;
}

// What a new start rightly changes on a screen: the own rows tell when this
// run came on line and last sent its position, and the track memory is no
// part of a backup (a reload leaves it as it is).
std::string Comparable(const std::string& screen) {
  std::string out;
  for (std::string line : Lines(screen)) {
    std::size_t own = line.rfind("0 |", 0) == 0 ? 3 : 0;  // the tables dump numbers its rows
    if (line.compare(own, 6, std::string(OWN) + " ") == 0 && line.size() >= own + 24) line.replace(own + 10, 14, 14, '.');
    std::size_t track = line.find("Track Memory is ");
    if (track != std::string::npos) line.resize(track);
    out += line + "\n";
  }
  return out;
}

// The tables dump without the run's working values: the clock, the last
// command and screen, the last line received, the own packets' timers.
std::string ComparableTables(const std::string& dump) {
  std::string out;
  bool skip = false;
  for (const std::string& line : Lines(Comparable(dump))) {
    if (line.rfind("# ", 0) == 0) {
      std::string section = line.substr(2);
      skip = section == "time" || section == "own" || section == "transmit" || section == "reception" || section == "fix";
    }
    // The row being processed, and the row of a hook (a moment's selection
    // that a load clears; with no hook it is what the last one left).
    if (line.rfind("positIndex", 0) == 0 || line.rfind("latestIndex", 0) == 0 || line.rfind("hookedRow", 0) == 0) continue;
    if (!skip || line.rfind("messageNumber", 0) == 0) out += line + "\n";
  }
  return out;
}

// Empty when the two texts are the same, else the first line that differs.
std::string FirstDifference(const std::string& before, const std::string& after) {
  std::vector<std::string> a = Lines(before), b = Lines(after);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
    if (x != y) return "line " + std::to_string(i + 1) + ": before |" + x + "| after |" + y + "|";
  }
  return {};
}

int RunStation(const fs::path& dir, const std::string& name, const std::string& script) {
  WriteAll(dir / name, script);
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execl(ZOLT_BINARY, ZOLT_BINARY, "--headless", "--script", name.c_str(), "--dir", "station", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BackupRoundTrip, QuitAndStartAgainBringsBackEveryScreenAndTable) {
  std::string tmpl = (fs::temp_directory_path() / "zolt-roundtrip-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  fs::path dir = tmpl;
  for (const char* f : {"BAKS", "HSTS", "LOGS"}) fs::create_directories(dir / "station" / f);
  fs::copy_file(fs::path(ZOLT_TEST_DIR) / "scenarios" / "files_replay.dir" / "CFIG403.ZOL", dir / "station" / "CFIG403.ZOL");

  ASSERT_EQ(RunStation(dir, "first.zs", FirstRun(".before")), 0);
  EXPECT_TRUE(fs::exists(dir / "station" / "BAKS" / "BACKUP.BK"));
  EXPECT_TRUE(fs::exists(dir / "station" / "BAKS" / "BACKUP.BKX"));
  ASSERT_EQ(RunStation(dir, "second.zs", SecondRun(".after")), 0);

  // What was saved is a station worth comparing.
  std::string tables = ReadAll(dir / "T.before");
  for (const char* held : {"positCount 79", "latestCount 59", "inCount 3", "outCount 3", "alarmRow 7", "trackedRow 5",
                           "*ACK* at the gate", "mailIndex 7", "Happy new month", "N4RT>APRS,WIDE2-1:"})
    EXPECT_NE(tables.find(held), std::string::npos) << held;
  EXPECT_NE(ReadAll(dir / "W1.before").find("Time(Hrs)  4  2  1  0 23 22 21"), std::string::npos);
  EXPECT_NE(ReadAll(dir / "P1.before").find("N10RT    #"), std::string::npos);
  EXPECT_NE(ReadAll(dir / "M.before").find("Fm N8RT     :On my way"), std::string::npos);

  for (const std::string& d : Dumps()) {
    if (d.rfind("screen ", 0) != 0) continue;
    std::string name = d.substr(7);
    EXPECT_EQ(FirstDifference(Comparable(ReadAll(dir / (name + ".before"))), Comparable(ReadAll(dir / (name + ".after")))), "")
        << name;
  }
  EXPECT_EQ(FirstDifference(ComparableTables(tables), ComparableTables(ReadAll(dir / "T.after"))), "");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zolt::test
