#include "platform/Shell.h"

#include <gtest/gtest.h>

using namespace zolt;

TEST(RunShellCommand, CollectsOutputAndStatus) {
  std::string out;
  EXPECT_EQ(RunShellCommand("echo hello; echo oops >&2; exit 3", &out), 3);
  EXPECT_EQ(out, "hello\noops\n");
  // The command text reaches the shell whole: quotes and semicolons are its own.
  EXPECT_EQ(RunShellCommand("printf '%s|' 'a b' \"c;d\"", &out), 0);
  EXPECT_EQ(out, "a b|c;d|");
  EXPECT_EQ(RunShellCommand("read x; echo \"[$x]\"", &out), 0);  // reads nothing, never waits
  EXPECT_EQ(out, "[]\n");
  EXPECT_EQ(RunShellCommand("kill -9 $$", &out), 128 + 9);
}

TEST(RunShellCommand, OutputIsBounded) {
  std::string out;
  EXPECT_EQ(RunShellCommand("head -c 200000 /dev/zero", &out), 0);
  EXPECT_EQ(out.size(), 64u * 1024);
}
