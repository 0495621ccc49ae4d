/*
 * Provokes device, file and program errors on the headless platform and checks how the station
 * gets over them: a failing serial read is retried up to a bound, a file error is skipped with a
 * notice, and a syntax error or illegal function throws FatalError. What was done is read back
 * from lastError, errorCount, the screen and the recorded tones. The Facade tests cover the clock,
 * keyboard and port calls, on simulated time that moves on while a call waits.
 */
#include "core/Recovery.h"

#include <gtest/gtest.h>

#include "core/Facade.h"
#include "platform/Errors.h"
#include "platform/Headless.h"

using namespace zolt;

namespace {

struct RecoveryTest : ::testing::Test {
  HeadlessPlatform hp;
  // Built from hp, so it must stay declared after it: members are initialised in the order of
  // declaration.
  Station st{hp};
  void SetUp() override {
    hp.SetClock(12, 22, 2026, 10, 0, 0);
    hp.files.SetRoot(::testing::TempDir());
    ASSERT_TRUE(OpenPort(st, 1, "COM1:9600,N,8,1,CS0,DS0,CD0"));
  }
  // Notices stand at the right end of row 1; from column 59 an 80-column row has 21 characters
  // left.
  std::string Notice() { return hp.screen.TextRow(1).substr(59); }
};

}  // namespace

TEST_F(RecoveryTest, ASerialGlitchIsRetriedSilently) {
  hp.Deliver(1, "W3XYZ>BEACON:hello\r");
  hp.Line(1).failReads = 3;
  // Three reads fail and the next succeeds, so the full count comes back: 5 + 1 + 6 + 1 + 5 + 1 =
  // 19 with the carriage return. The error code stays set after the success.
  EXPECT_EQ(BytesWaiting(st, 1), 19);
  EXPECT_EQ(st.lastError, err::DEVICE_IO);
  EXPECT_EQ(st.errorCount, 3);
  EXPECT_EQ(Notice().substr(0, 13), "  I/O-glitch-");
  EXPECT_TRUE(hp.Tones().empty());
}

TEST_F(RecoveryTest, AFaultThatDoesNotClearIsSkippedAfterTheRetryBound) {
  hp.Deliver(1, "data");
  hp.Line(1).failReads = 1000;
  EXPECT_EQ(BytesWaiting(st, 1), 0);
  EXPECT_EQ(st.lastError, err::DEVICE_IO);
  EXPECT_EQ(st.errorCount, MAX_RETRIES);
  // Each attempt uses up one failure, so this shows that reading stopped after exactly MAX_RETRIES
  // attempts.
  EXPECT_EQ(hp.Line(1).failReads, 1000 - MAX_RETRIES);
}

TEST_F(RecoveryTest, AnOverflowKeepsWhatWasBufferedAndIsQuietWithAGps) {
  for (bool gps : {false, true}) {
    HeadlessPlatform p;
    Station s(p);
    // 20 characters meet 16 places: the first 16 are kept and GHIJ is lost. The GPS setting
    // changes only the notice; the error code is set either way.
    p.Line(1).capacity = 16;
    ASSERT_TRUE(OpenPort(s, 1, "COM1:9600"));
    s.gpsEnabled = gps;
    p.Deliver(1, "0123456789ABCDEFGHIJ");
    EXPECT_EQ(BytesWaiting(s, 1), 16);
    EXPECT_EQ(s.lastError, err::COMM_OVERFLOW);
    EXPECT_EQ(ReadBytes(s, 1, 100), "0123456789ABCDEF");
    std::string notice = p.screen.TextRow(1).substr(59, 21);
    EXPECT_EQ(notice, gps ? std::string(21, ' ') : " Comm-buffer-overflow");
  }
}

TEST_F(RecoveryTest, FileErrorsAreSkippedWithTheFileNameAndTwoTones) {
  st.fileContext = "\\CFIG403.ZOL";
  EXPECT_FALSE(OpenFile(st, 3, "\\CFIG403.ZOL", FileMode::Input));
  EXPECT_EQ(st.lastError, err::FILE_NOT_FOUND);
  EXPECT_EQ(Notice().substr(0, 21), "\\CFIG403.ZOL-NotFound");
  ASSERT_EQ(hp.Tones().size(), 2u);
  EXPECT_EQ(hp.Tones()[0].frequency, 800);
  EXPECT_EQ(hp.Tones()[1].frequency, 400);
  // From here the tone count must stay at the two already recorded, though both errors below are
  // still skipped.
  st.beepsOff = true;
  EXPECT_EQ(Recover(st, err::PAST_END, 0), Recovery::Skip);
  EXPECT_EQ(Recover(st, err::PATH_NOT_FOUND, 0), Recovery::Skip);
  // Too long for the rest of row 1, the notice starts on the next row, as
  // a printed item does on the PC.
  EXPECT_EQ(hp.screen.TextRow(2).substr(0, 37), "ERROR! Check your ZOLT SUBDIRECTORIES");
  EXPECT_EQ(hp.Tones().size(), 2u);
}

TEST_F(RecoveryTest, OtherErrorsEndTheProgramWithAReport) {
  EXPECT_THROW(Recover(st, err::ILLEGAL_FUNCTION, 0), FatalError);
  EXPECT_THROW(Recover(st, err::SYNTAX, 0), FatalError);
  EXPECT_EQ(Notice().substr(0, 12), "SYNTAX-error");
  st.latestIndex = 4;
  st.positIndex = 7;
  st.rx.monitorLine = "W3XYZ>BEACON:x";
  // Queued before the call, because the report asks for RETURN and nothing could press it later.
  hp.PressKey("\r");
  ReportFatal(st, 13);
  std::string dump = hp.screen.TextDump();
  EXPECT_NE(dump.find("ZOLT error number =  13 .  Here are Variables:"), std::string::npos);
  EXPECT_NE(dump.find("LM,PM:         4             7"), std::string::npos);
  EXPECT_NE(dump.find("A$W3XYZ>BEACON:x"), std::string::npos);
  EXPECT_NE(dump.find("OOOPS!  Sorry, Found a bug!.  Hit RETURN to return to DOS"), std::string::npos);
}

TEST(Facade, DelayStartsOverAtMidnight) {
  HeadlessPlatform hp;
  Station st(hp);
  hp.SetClock(12, 22, 2026, 23, 59, 59.8);
  // Epoch runs on across midnight, where the seconds of the day fall back to 0, so it gives the
  // true length of the wait.
  double before = hp.Epoch();
  Delay(st, 0.5);
  double waited = hp.Epoch() - before;
  EXPECT_GT(waited, 0.7);  // 0.2 s to midnight, then more than 0.5 s again
  EXPECT_LT(waited, 0.9);
  EXPECT_EQ(DateText(st), "12-23-2026");
}

TEST(Facade, TheClockHasTickResolution) {
  HeadlessPlatform hp;
  Station st(hp);
  hp.SetClock(1, 1, 2027, 0, 0, 1.0);
  // Only whole timer ticks count: 1.0 s is 18.2065 ticks, cut to 18, which reads as about 0.9887
  // s.
  EXPECT_NEAR(SecondsSinceMidnight(st), 18 / 18.2065, 1e-4);
  hp.SetClock(1, 1, 2027, 13, 5, 9);
  EXPECT_EQ(TimeText(st), "13:05:09");
  EXPECT_EQ(DateText(st), "01-01-2027");
}

TEST(Facade, ReadLineEditsAndReadNumberInsistsOnANumber) {
  HeadlessPlatform hp;
  Station st(hp);
  for (const char* k : {"a", "b", "x", "\b", "c", "\r"}) hp.PressKey(k);
  hp.PressKey(ExtendedKey(scan::UP));  // ignored by the line editor
  // Both lines are queued together; the first ReadLine must stop at its Return and leave the rest
  // for the second.
  for (const char* k : {"1", "2", "\r"}) hp.PressKey(k);
  EXPECT_EQ(ReadLine(st, "Call? "), "abc");
  EXPECT_EQ(hp.screen.TextRow(1).substr(0, 10), "Call? abc ");
  EXPECT_EQ(ReadLine(st, ""), "12");
  for (const char* k : {"x", "\r", "4", ".", "5", "\r"}) hp.PressKey(k);
  EXPECT_DOUBLE_EQ(ReadNumber(st, "N? "), 4.5);
  EXPECT_NE(hp.screen.TextDump().find("Redo from start"), std::string::npos);
}

TEST(Facade, ReadPortLineWaitsForTheCarriageReturnAtMostItsTimeOut) {
  HeadlessPlatform hp;
  Station st(hp);
  ASSERT_TRUE(OpenPort(st, 2, "COM2:4800,N,8,1"));
  hp.Deliver(2, "$GPGGA,1\r$GPVTG");
  EXPECT_EQ(ReadPortLine(st, 2), "$GPGGA,1");
  double before = hp.Epoch();
  // No carriage return follows $GPVTG, so the call gives back what has come when its time of about
  // one second runs out.
  EXPECT_EQ(ReadPortLine(st, 2), "$GPVTG");
  EXPECT_NEAR(hp.Epoch() - before, 1.0, 0.1);
  EXPECT_FALSE(OpenPort(st, 2, "LPT1:"));
  EXPECT_EQ(st.lastError, err::BAD_FILE_NAME);
}

TEST(Facade, ModemControlReachesThePortByItsAddress) {
  HeadlessPlatform hp;
  Station st(hp);
  ASSERT_TRUE(OpenPort(st, 1, "COM2:9600"));
  // The address picks the port: 764 belongs to COM2, open here as number 1. The mask 254 clears
  // bit 0 and keeps the others, so 3 becomes 2.
  SetModemControl(st, 764, ModemControl(st, 764) & 254);
  EXPECT_EQ(hp.Line(1).modem, 2);
  EXPECT_EQ(ModemControl(st, 1020), 0);  // nothing open on COM1
}
