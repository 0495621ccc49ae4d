// The headless script run against a station: how it ends, how it fails,
// what its commands hand the station.
#include "harness/HeadlessScript.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/MainLoop.h"
#include "links/LinkControl.h"
#include "platform/Keys.h"

using namespace zolt;

TEST(HeadlessScript, KeyNamesGiveTheKeyTexts) {
  struct Case { const char* name; std::string text; };
  const Case cases[] = {
      {"a", "a"}, {"Enter", "\r"}, {"Esc", "\x1b"}, {"Backspace", "\b"}, {"Space", " "}, {"F1", ExtendedKey(59)},
      {"F10", ExtendedKey(68)}, {"shift-F1", ExtendedKey(84)}, {"shift-F7", ExtendedKey(90)}, {"alt-A", ExtendedKey(30)},
      {"alt-Z", ExtendedKey(44)}, {"alt-Q", ExtendedKey(16)}, {"alt-M", ExtendedKey(50)}, {"ctrl-A", "\x01"},
      {"ctrl-Z", "\x1a"}, {"PgUp", ExtendedKey(73)}, {"ctrl-PgDn", ExtendedKey(118)}, {"ctrl-PgUp", ExtendedKey(132)},
      {"Home", ExtendedKey(71)}, {"End", ExtendedKey(79)}, {"Ins", ExtendedKey(82)}, {"Del", ExtendedKey(83)},
      {"Up", ExtendedKey(72)}, {"Left", ExtendedKey(75)}, {"Right", ExtendedKey(77)}, {"Down", ExtendedKey(80)},
  };
  for (const Case& c : cases) {
    auto k = KeyFromName(c.name);
    ASSERT_TRUE(k) << c.name;
    EXPECT_EQ(*k, c.text) << c.name;
  }
  EXPECT_FALSE(KeyFromName("F11"));
  EXPECT_FALSE(KeyFromName("meta-X"));
}

// A station that quits before the script's last command fails the run and
// names the command left undone, unless the script says it expects the end.
TEST(HeadlessScript, AnEarlyEndFailsUnlessExpected) {
  struct Case { const char* script; int code; };
  const Case cases[] = {
      // The second Q confirms; Enter answers the TNC's beacon period, and
      // Enter again keeps the name of the quit save.
      {"station N0CALL\nkey Q\nkey Q\nkey Enter\nkey Enter\nexpect row 1 \"never checked\"\n", 1},
      {"station N0CALL\nexpect end\nkey Q\nkey Q\nkey Enter\nkey Enter\nexpect row 1 \"never checked\"\n", 0},
      {"station N0CALL\nkey Q\nkey Q\nkey Enter\nkey Enter\n", 0},
  };
  // The quit saves BACKUP.BK (Enter keeps the name) into a station directory of its own.
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("zolt-early-end-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "BAKS");
  for (const Case& c : cases) {
    HeadlessPlatform hp;
    hp.files.SetRoot(dir.string());
    Station st(hp);
    HeadlessScript script(st, hp);
    script.LoadText(c.script);
    EXPECT_EQ(script.Run(), c.code) << c.script;
  }
  std::filesystem::remove_all(dir);
}

// A main loop that never idles would hold the virtual clock, and so the
// script, for ever: past the limit the script fails and names the step that
// was busy on every turn. Here an endless stream of keys is that step.
TEST(HeadlessScript, ALoopThatNeverIdlesFailsTheScript) {
  HeadlessPlatform hp;
  hp.files.SetRoot(testing::TempDir());
  Station st(hp);
  HeadlessScript script(st, hp);
  script.LoadText("station N0CALL\nwait 1\n", "busy");
  for (int i = 0; i <= BUSY_TURN_LIMIT; ++i) hp.PressKey("`");
  testing::internal::CaptureStderr();
  int code = script.Run();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("busy:1: station: the main loop has not idled for 100000 turns (busy: keyboard)"), std::string::npos) << err;
}

// Closing the window is a quit that asks nothing: it writes the BACKUP.BK
// the Q path writes, whether the station was idle or in the middle of a
// question, and a backup that cannot be written fails the run.
TEST(HeadlessScript, ClosingTheWindowSavesWhatQuitSaves) {
  const std::string heard =
      "station N0CALL\n"
      "tnc \"K8VWX-4>APRS,WIDE2-1:!3859.11N/07629.45W-Annapolis\\r\"\n"
      "tnc \"W3ABC>APRS:=3901.00N/07700.00W>mobile\\r\"\n"
      "wait 7\n";
  // The second Q confirms; Enter answers the TNC's beacon period, and
  // Enter again keeps the name of the quit save.
  const std::string quit = heard + "key Q\nkey Q\nkey Enter\nkey Enter\n";
  struct Case { const char* name; std::string script; bool baks; int code; bool saved; };
  const Case cases[] = {
      {"quit", quit, true, 0, true},
      {"close when idle", heard + "close\n", true, 0, true},
      {"close at the quit question", heard + "key Q\nclose\n", true, 0, true},
      {"close at the name of the save", heard + "key Q\nkey Q\nkey Enter\nclose\n", true, 0, true},
      {"close without a BAKS folder", heard + "close\n", false, 1, false},
  };
  std::string quitSave;
  for (const Case& c : cases) {
    std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("zolt-close-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(c.baks ? dir / "BAKS" : dir);
    HeadlessPlatform hp;
    hp.files.SetRoot(dir.string());
    Station st(hp);
    HeadlessScript script(st, hp);
    script.LoadText(c.script, c.name);
    testing::internal::CaptureStderr();
    EXPECT_EQ(script.Run(), c.code) << c.name;
    std::string err = testing::internal::GetCapturedStderr();
    std::ifstream in(dir / "BAKS" / "BACKUP.BK", std::ios::binary);
    std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(!saved.empty(), c.saved) << c.name;
    if (quitSave.empty()) {
      quitSave = saved;
      EXPECT_NE(saved.find("K8VWX-4"), std::string::npos) << saved;
    } else if (c.saved) {
      EXPECT_EQ(saved, quitSave) << c.name;
    } else {
      EXPECT_NE(err.find("BACKUP.BK could not be saved"), std::string::npos) << err;
    }
    std::filesystem::remove_all(dir);
  }
}

// "tnclines" hands a file of monitor lines to the TNC port a block at a
// time, so that a file far larger than the port's buffer arrives whole: the
// last line is heard and no byte is dropped, whatever the line ends.
TEST(HeadlessScript, TncLinesArriveWithoutOverflow) {
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("zolt-tnclines-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "LOGS");
  std::string lines;
  for (int i = 0; i < 600; ++i)
    lines += "K" + std::to_string(i % 10) + "AB" + std::string(1, static_cast<char>('A' + i % 26)) + ">APRS,WIDE2-2:>Status " +
             std::to_string(i) + " of the afternoon net" + (i % 3 ? "\n" : "\r\n") + (i % 50 ? "" : "\n");
  lines += "W1END>APRS:>The last line";  // no line end at all
  std::ofstream((dir / "lines.txt").string(), std::ios::binary) << lines;
  HeadlessPlatform hp;
  hp.files.SetRoot(dir.string());
  Station st(hp);
  HeadlessScript script(st, hp);
  script.LoadText("station N0CALL\nkey ctrl-G\ntnclines \"" + (dir / "lines.txt").string() +
                  "\"\nexpect tables \"W1END     \"\nexpect tables \"Status 599 of\"\nexpect tables \"errorCount 0\"\n");
  EXPECT_EQ(script.Run(), 0);
  std::filesystem::remove_all(dir);
}

namespace {

// A KISS-like radio for the script's "device": it takes whole frames (or
// refuses them, as a TNC that cannot send them does) and keeps what it put
// on the air; what the script delivers on the line is what it hears.
class FrameRadio : public SerialPort, public LinkControl {
 public:
  FrameRadio(bool takesFrames, std::shared_ptr<std::vector<std::string>> aired)
      : takesFrames_(takesFrames), aired_(std::move(aired)) {}
  int Write(std::string_view) override { return 0; }
  LinkControl* Control() override { return this; }
  bool KeepsOwnBeacon() const override { return false; }
  bool SendsWholeFrames() const override { return true; }
  bool TransmitFrame(std::string_view text) override {
    if (takesFrames_) aired_->emplace_back(text);
    return takesFrames_;
  }

 protected:
  int ReadAvailable(std::string&) override { return 0; }

 private:
  bool takesFrames_;
  std::shared_ptr<std::vector<std::string>> aired_;
};

}  // namespace

// The frames the gateway puts on the air (here the fill-in digipeater's)
// stand in "sent" and are seen by "expect sent" as the station's own lines
// are, exactly as the radio aired them; a frame the radio refused never
// went out, and "sent" does not show it.
TEST(HeadlessScript, SentHoldsTheFramesTheGatewayPutOnTheAir) {
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("zolt-sent-frames-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string repeated = "K1ABC>APRS,N0ZLT*:>a fill-in hop\r";
  struct Case { const char* name; bool takesFrames; int code; };
  const Case cases[] = {
      {"a radio that airs frames", true, 0},
      {"a radio that refuses them", false, 1},
  };
  for (const Case& c : cases) {
    auto aired = std::make_shared<std::vector<std::string>>();
    HeadlessPlatform hp;
    hp.files.SetRoot(dir.string());
    hp.openers.Add({"radio:", [&](const OpenRequest&, int&) { return std::make_unique<FrameRadio>(c.takesFrames, aired); },
                    true, true});
    Station st(hp);
    HeadlessScript script(st, hp);
    const std::string sentFile = (dir / "sent.txt").string();
    script.LoadText("device 1 \"radio:\"\nset setting digi=fillin\nstation N0ZLT\nset transmit -1\nset bcns 0\n"
                    "tnc \"K1ABC>APRS,WIDE1-1:>a fill-in hop\\r\"\nwait 2\nsent \"" + sentFile + "\"\n"
                    "expect sent \"" + "K1ABC>APRS,N0ZLT*:>a fill-in hop\\r" + "\"\n",
                    c.name);
    testing::internal::CaptureStderr();
    EXPECT_EQ(script.Run(), c.code) << c.name;
    testing::internal::GetCapturedStderr();
    std::ifstream in(sentFile, std::ios::binary);
    std::string sent((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(sent.find(repeated) != std::string::npos, c.takesFrames) << c.name << ": " << sent;
    if (c.takesFrames) EXPECT_EQ(*aired, std::vector<std::string>{repeated.substr(0, repeated.size() - 1)}) << c.name;
    std::filesystem::remove(sentFile);
  }
  std::filesystem::remove_all(dir);
}
