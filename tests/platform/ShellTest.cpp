#include "platform/Shell.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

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

// The command is over when its shell is, though a job it left behind still
// holds the output: that job is still running when the station goes on.
TEST(RunShellCommand, ABackgroundJobDoesNotHoldTheStation) {
  std::string out;
  EXPECT_EQ(RunShellCommand("echo started; sleep 60 & echo $!", &out), 0);
  ASSERT_EQ(out.rfind("started\n", 0), 0u) << out;
  pid_t job = static_cast<pid_t>(std::stol(out.substr(8)));
  ASSERT_GT(job, 0);
  EXPECT_EQ(::kill(job, 0), 0) << "the station waited for the background job";
  ::kill(job, SIGKILL);
}
