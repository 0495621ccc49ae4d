// Saves of a real station process that is killed or runs out of disk in the
// middle of writing: the file that stood before is never replaced by less.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../FileText.h"
#include "UiTestSupport.h"
#include "ui/Backup.h"

namespace zolt::test {
namespace {

namespace fs = std::filesystem;

struct ProcessDir {
  fs::path dir;
  std::string fullBackup;  // a backup of full tables, as the station writes it
  std::string oldBackup;   // what stands in BIG.BK before the saves
  ProcessDir() {
    std::string tmpl = (fs::temp_directory_path() / "zolt-kill-XXXXXX").string();
    EXPECT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    for (const char* f : {"BAKS", "HSTS", "LOGS"}) fs::create_directories(dir / "station" / f);
    UiStation u;
    for (int i = 1; i < MAX_LATEST; ++i) {
      AddLatest(u.st, StationKey("W" + std::to_string(i)));
      u.st.LatestList[static_cast<std::size_t>(i)] = FitWidth("W" + std::to_string(i), 9) + " 141030 " + std::string(100, 'a' + i % 26);
    }
    for (int i = 1; i < MAX_POSITS; ++i) {
      AddPosit(u.st, StationKey("K" + std::to_string(i)));
      u.st.PositList[static_cast<std::size_t>(i)] = FitWidth("K" + std::to_string(i), 9) + " 141030 !******/3830.00N/07615.00W-" + std::string(40, 'b');
    }
    u.st.allIndex = BACKUP_ALL_ROWS;
    for (int i = 1; i <= u.st.allIndex; ++i) u.st.AllList[static_cast<std::size_t>(i)] = std::string(110, 'c');
    u.st.hourSlot = 23;
    for (int k = 1; k <= 23; ++k)
      for (int i = 0; i < MAX_LATEST; ++i) u.st.LatestList[static_cast<std::size_t>(i)].heard[static_cast<std::size_t>(k)] = static_cast<int16_t>(k * 100 + i);
    u.st.mapView.centreLat = 38.5f;
    u.st.mapView.centreLon = 76.25f;
    u.st.mapView.range = 64;
    fullBackup = BackupText(u.st);
    WriteAll(dir / "station" / "BAKS" / "BACKUP.BK", fullBackup);
    oldBackup = " 0             0             0             0 \r\n 1  1  1 \r\n";
    WriteAll(dir / "station" / "BAKS" / "BIG.BK", oldBackup);
  }
  ~ProcessDir() { fs::remove_all(dir); }

  // Runs the station on a script; `child` runs in the child before exec.
  pid_t Start(const std::string& script, void (*child)() = nullptr) {
    WriteAll(dir / "run.zs", script);
    pid_t pid = ::fork();
    if (pid == 0) {
      if (child) child();
      ::chdir(dir.c_str());
      ::execl(ZOLT_BINARY, ZOLT_BINARY, "--headless", "--script", "run.zs", "--dir", "station", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return pid;
  }
};

std::string SavesScript(int saves) {
  std::string s = "clock 03-14-2024 10:30:00\nstation N0CALL\nkey alt-L\n";
  for (int i = 0; i < saves; ++i) s += "key ctrl-S\ntype \"BIG\"\nkey Enter\n";
  return s;
}

TEST(BackupProcess, AKilledSaveNeverLeavesLessThanAWholeFile) {
  ProcessDir d;
  fs::path big = d.dir / "station" / "BAKS" / "BIG.BK";
  // The first save writes the full ALL list; the beacon log written after it
  // keeps the newest 10 rows, and every later save writes those.
  int status = 0;
  pid_t first = d.Start(SavesScript(2));
  ASSERT_GT(first, 0);
  ::waitpid(first, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string later = ReadAll(big);
  ASSERT_NE(later, d.fullBackup);
  // The companions of the first save (the full ALL list) and of the later ones.
  fs::path bigCompanion = d.dir / "station" / "BAKS" / "BIG.BKX";
  std::string laterCompanion = ReadAll(bigCompanion);
  ASSERT_EQ(::waitpid(d.Start(SavesScript(1)), &status, 0) > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0, true);
  std::string fullCompanion = ReadAll(bigCompanion);
  ASSERT_NE(fullCompanion, laterCompanion);
  WriteAll(big, d.oldBackup);
  int sawNew = 0;
  for (int point = 0; point < 24; ++point) {
    pid_t pid = d.Start(SavesScript(100));
    ASSERT_GT(pid, 0);
    ::usleep(static_cast<useconds_t>(120000 + point * 17000));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    std::string now = ReadAll(big);
    ASSERT_TRUE(now == d.oldBackup || now == d.fullBackup || now == later) << "kill point " << point << ": " << now.size() << " bytes";
    sawNew += now != d.oldBackup;
    // Its companion is never a piece of one either.
    if (fs::exists(bigCompanion)) {
      std::string companion = ReadAll(bigCompanion);
      EXPECT_TRUE(companion == fullCompanion || companion == laterCompanion) << "kill point " << point << ": " << companion.size() << " bytes";
    }
    // The track history and beacon log written beside it are whole files too.
    for (const char* folder : {"HSTS", "LOGS"})
      for (const auto& e : fs::directory_iterator(d.dir / "station" / folder)) {
        std::string text = ReadAll(e.path());
        if (e.path().filename().string()[0] == '.') continue;  // a temporary file the kill left behind
        EXPECT_TRUE(text.empty() || (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n")) << e.path();
      }
    WriteAll(big, d.oldBackup);
  }
  EXPECT_GT(sawNew, 0);  // the kills did fall during the saves
}

TEST(BackupProcess, AFullFileSystemGivesTheNoticeAndKeepsTheOldFile) {
  ProcessDir d;
  std::string script = SavesScript(1) + "expect screen \"-DiskFull\"\nexpect row 24 \"SAVING BACKUP=BIG.BK \"\n";
  pid_t pid = d.Start(script, [] {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{8000, 8000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  ASSERT_GT(pid, 0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(d.dir / "station" / "BAKS" / "BIG.BK"), d.oldBackup);
  int files = 0;
  for (const auto& e : fs::directory_iterator(d.dir / "station" / "BAKS")) files += !e.path().empty();
  EXPECT_EQ(files, 2);  // BACKUP.BK and BIG.BK, no half-written file beside them
}

}  // namespace
}  // namespace zolt::test
