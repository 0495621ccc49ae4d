// The settings file beside the configuration file: name = value lines.
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Station.h"
#include "platform/Headless.h"

namespace zolt {
namespace {

// The ok column tells a refused line from one that simply holds no setting: a comment or blank
// line is accepted and gives an empty name, while a missing name, a space inside the name or a
// control character in the value is refused.
TEST(Settings, LinesAreNameEqualsValue) {
  struct Case { const char* line; bool ok; const char* name; const char* value; };
  const Case cases[] = {
      {"modern = on", true, "modern", "on"},
      {"  com1=kiss+tcp:127.0.0.1:8001  ", true, "com1", "kiss+tcp:127.0.0.1:8001"},
      {"path = WIDE1-1,WIDE2-2", true, "path", "WIDE1-1,WIDE2-2"},
      {"empty =", true, "empty", ""},
      {"# a comment", true, "", ""},
      {"", true, "", ""},
      {"no equals sign", false, "", ""},
      {"= value", false, "", ""},
      {"bad name = x", false, "", ""},
      {"ctrl = a\x03" "b", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string n, v;
    EXPECT_EQ(ParseSettingLine(c.line, n, v), c.ok) << c.line;
    // For a refused line only the return value counts; name and value are not looked at.
    if (!c.ok) continue;
    EXPECT_EQ(n, c.name) << c.line;
    EXPECT_EQ(v, c.value) << c.line;
  }
}

TEST(Settings, UnknownNamesSurviveASaveAndTheCommandLineWins) {
  std::string dir = testing::TempDir() + "/settings_round_trip";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream f(dir + "/ZOLT.SET", std::ios::binary);
    f << "# old comment\r\nfuture_thing = 42\r\nmodern = off\r\nthis line is bad\r\n";
  }
  HeadlessPlatform hp;
  hp.files.SetRoot(dir);
  Station st(hp);
  ASSERT_TRUE(ReadSettings(st));
  EXPECT_EQ(st.settings.badLines, std::vector<int>{4});
  EXPECT_EQ(Setting(st, "MODERN"), "off");
  EXPECT_EQ(Setting(st, "missing", "fallback"), "fallback");
  ASSERT_TRUE(OverrideSetting(st, "modern=on"));
  EXPECT_EQ(Setting(st, "modern"), "on");
  SetSetting(st, "passcode", "12345");
  ASSERT_TRUE(SaveSettings(st));
  std::ifstream in(dir + "/ZOLT.SET", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The override is for this run only; the file keeps what it had, its
  // comment and the line of another form too.
  EXPECT_EQ(text.str(), "# old comment\r\nfuture_thing = 42\r\nmodern = off\r\nthis line is bad\r\npasscode = 12345\r\n");
}

// A save writes the operator's file back as it was but for the settings
// changed: each in its place with its new value, new ones after the rest;
// a file written afresh starts with a line saying what it is.
TEST(Settings, ASaveKeepsTheFileAsTheOperatorWroteIt) {
  struct Case {
    const char* name;
    std::string file;  // "" for none
    std::vector<std::pair<std::string, std::string>> changes;
    std::string saved;
  };
  const Case cases[] = {
      {"no file", "", {{"alert.off", "nws"}}, "# ZOLT settings: name = value\r\nalert.off = nws\r\n"},
      {"a value changed in its place",
       "# my station\n\ncom1 = sim\n  # the ring\nalert.ring=5\n",
       {{"ALERT.RING", "7"}},
       "# my station\r\n\r\ncom1 = sim\r\n  # the ring\r\nalert.ring = 7\r\n"},
      {"one given twice keeps both lines, with the value in force", "a = 1\nB = 2\nA = 3\n", {{"c", "4"}},
       "a = 3\r\nB = 2\r\nA = 3\r\nc = 4\r\n"},
  };
  std::string dir = testing::TempDir() + "/settings_layout";
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!c.file.empty()) std::ofstream(dir + "/ZOLT.SET", std::ios::binary) << c.file;
    HeadlessPlatform hp;
    hp.files.SetRoot(dir);
    Station st(hp);
    ASSERT_TRUE(ReadSettings(st)) << c.name;
    for (const auto& [name, value] : c.changes) SetSetting(st, name, value);
    ASSERT_TRUE(SaveSettings(st)) << c.name;
    std::ifstream in(dir + "/ZOLT.SET", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), c.saved) << c.name;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zolt
