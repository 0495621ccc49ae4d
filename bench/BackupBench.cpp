#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "core/Facade.h"
#include "core/Tables.h"
#include "platform/Headless.h"
#include "ui/Backup.h"
#include "ui/HandleKey.h"

using namespace zolt;

namespace {

namespace fs = std::filesystem;

// A station directory with full tables saved in BAKS\FULL.BK.
struct FullStation {
  HeadlessPlatform hp;
  Station st{hp};
  fs::path dir;
  FullStation() {
    dir = fs::temp_directory_path() / ("zolt-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "BAKS");
    hp.files.SetRoot(dir.string());
    hp.SetClock(3, 14, 2024, 10, 30, 0);
    UpdateDtg(st);
    for (int i = 1; i < MAX_LATEST; ++i) {
      AddLatest(st, StationKey("W" + std::to_string(i)));
      st.LatestList[static_cast<std::size_t>(i)] = FitWidth("W" + std::to_string(i), 9) + " 141030 " + std::string(100, 'a');
    }
    for (int i = 1; i < MAX_POSITS; ++i) {
      AddPosit(st, StationKey("K" + std::to_string(i)));
      st.PositList[static_cast<std::size_t>(i)] = FitWidth("K" + std::to_string(i), 9) + " 141030 !******/3830.00N/07615.00W-comment";
    }
    st.allIndex = BACKUP_ALL_ROWS;
    for (int i = 1; i <= st.allIndex; ++i) st.AllList[static_cast<std::size_t>(i)] = std::string(110, 'c');
    st.hourSlot = 23;
    for (int k = 1; k <= 23; ++k)
      for (int i = 0; i <= st.latestCount; ++i) st.LatestList[static_cast<std::size_t>(i)].heard[static_cast<std::size_t>(k)] = static_cast<int16_t>(k + i);
    // A full companion too: every digipeater row and own-object timer, marks,
    // the message window full, the mail ring full.
    for (int i = 1; i <= st.latestCount; ++i) st.LatestList[static_cast<std::size_t>(i)].digi = FitWidth("W" + std::to_string(i), 6) + ">APRS,WIDE1-1*,WIDE2-1,K3DIG-4:";
    for (int i = 1; i <= st.positCount; ++i) {
      st.PositList[static_cast<std::size_t>(i)].marked = i % 3 == 0;
      st.PositList[static_cast<std::size_t>(i)].nextTx = 37800.5f + static_cast<float>(i);
      st.PositList[static_cast<std::size_t>(i)].txPeriod = 600;
    }
    st.outCount = MAX_OUT_MESSAGES - 1;
    for (int i = 1; i <= st.outCount; ++i) {
      st.OutMessages[static_cast<std::size_t>(i)].line = FitWidth("K" + std::to_string(i), 9) + ":" + std::string(67, 'o') + "{" + std::to_string(i % 9 + 1);
      st.OutMessages[static_cast<std::size_t>(i)].nextTx = 37810.25f;
      st.OutMessages[static_cast<std::size_t>(i)].txPeriod = 36.5f;
    }
    st.inCount = MAX_IN_MESSAGES - 1 - st.outCount;
    for (int i = 1; i <= st.inCount; ++i) st.InMessages[static_cast<std::size_t>(i)].line = FitWidth("W" + std::to_string(i), 9) + ":" + std::string(66, 'i');
    st.tx.mailIndex = MAIL_RING;
    for (int i = 1; i <= MAIL_RING; ++i) st.tx.MailLog[static_cast<std::size_t>(i)] = "W1AB>K2CD:" + std::string(70, 'm');
  }
  ~FullStation() { fs::remove_all(dir); }
  void Keys(const char* key, const char* name) {
    hp.PressKey(*KeyFromName(key));
    for (const char* c = name; *c; ++c) hp.PressKey(std::string(1, *c));
    hp.PressKey("\r");
    while (hp.KeysPending()) HandleKey(st);
  }
};

}  // namespace

// ctrl-S of full tables to BACKUP.BK (no track or log file): the prompts,
// the backup and its companion written beside the old ones, both flushed to
// disk, then renamed.
static void BM_SaveFullTables(benchmark::State& state) {
  FullStation f;
  for (auto _ : state) f.Keys("ctrl-S", "BACKUP");
}
BENCHMARK(BM_SaveFullTables)->Unit(benchmark::kMillisecond);

// ctrl-L of the same file and its companion: read, checked, put into the
// tables, the LATEST screen drawn.
static void BM_LoadFullTables(benchmark::State& state) {
  FullStation f;
  f.Keys("ctrl-S", "BACKUP");
  for (auto _ : state) f.Keys("ctrl-L", "BACKUP");
}
BENCHMARK(BM_LoadFullTables)->Unit(benchmark::kMillisecond);
