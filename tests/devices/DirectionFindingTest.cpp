#include "devices/DirectionFinding.h"

#include <gtest/gtest.h>

#include "DeviceTestSupport.h"
#include "core/Facade.h"
#include "transmit/Housekeeping.h"

using namespace zolt;
using zolt::test::DeviceStation;

TEST(DopplerBearing, SamplesGiveBearingHitsAndQuality) {
  struct Case { std::string samples; float refresh; const char* text; };
  const Case cases[] = {
      {std::string(10, 'D'), 10, "090/108"},          // angle 0: east
      {std::string(10, '@'), 10, "000/108"},          // north
      {std::string(20, 'H'), 10, "180/208"},          // south
      {std::string(10, 'L'), 10, "270/108"},          // west
      {std::string(10, 'l'), 10, "090/108"},          // the second range counts the other way
      {"@P@P@P@P\r\n", 4, "000/108"},                 // "P", CR and LF are no samples
      {std::string(100, 'A'), 5, "023/808"},          // 22.5 degrees; hits are held to 8
      {"@DHL", 1, "none"},                            // spread evenly: no direction
      {"@D", 1, "045/204"},                           // two samples a quarter apart
      {"", 10, "none"},
      {"xyz 123 \x01\xff", 10, "none"},
      {"O", 1, "337/108"},                            // fifteen steps clockwise stays below 360
  };
  for (const Case& c : cases) EXPECT_EQ(DopplerBearing(c.samples, c.refresh, false, 0), c.text) << c.samples;
}

TEST(DopplerBearing, AVehicleCourseTurnsTheBearingTrue) {
  EXPECT_EQ(DopplerBearing(std::string(10, 'D'), 10, true, 300), "030/108");
  EXPECT_EQ(DopplerBearing(std::string(10, 'D'), 10, true, 270), "000/108");
  EXPECT_EQ(DopplerBearing(std::string(10, 'D'), 10, false, 300), "090/108");
}

namespace {

// A working row as object entry hands it over: course 350, speed 10.
StationRow DfRow() { return StationRow("W3DF      141030 +141030/3830.00N/07615.00W\\350/010/Fox hunt"); }

}  // namespace

TEST(EnterBeamHeading, TypedBearingAndQualityGoIntoTheRow) {
  struct Case {
    std::vector<std::string> keys;  // typed lines end with "\r"; a single key stands alone
    const char* from52;             // the row from column 52, or empty when unchanged
  };
  const Case cases[] = {
      {{"45\r", "\r"}, "/045/908/DF Bearing & Quality"},
      {{"30R\r", "3"}, "/020/903/DF Bearing & Quality"},    // 350 + 30 − 360
      {{"10r\r", "8"}, "/360/908/DF Bearing & Quality"},    // straight ahead of 350 + 10
      {{"-30R\r", "8"}, "/320/908/DF Bearing & Quality"},
      {{"359.6\r", "1"}, "/360/901/DF Bearing & Quality"},
      {{"90\r", "9"}, "/090/000/DF Bearing & Quality"},     // no valid quality
      {{"90\r", "Q"}, "/090/000/DF Bearing & Quality"},
      {{"0\r"}, ""},                                         // no bearing: nothing more is asked
      {{"\r"}, ""},
      {{"north\r"}, ""},
      {{"400\r"}, ""},                                       // out of range: refused
      {{"-10\r"}, ""},
  };
  for (const Case& c : cases) {
    DeviceStation d;
    for (const std::string& k : c.keys) {
      if (k.size() > 1 && k.back() == '\r') {
        d.Type(k.substr(0, k.size() - 1));
        d.Key("\r");
      } else {
        d.Key(k);
      }
    }
    StationRow row = DfRow();
    EnterBeamHeading(d.st, row, false);
    if (*c.from52) EXPECT_EQ(row.Trimmed().substr(51), c.from52) << c.keys[0];
    else EXPECT_EQ(row, DfRow()) << c.keys[0];
    EXPECT_FALSE(d.hp.KeysPending()) << c.keys[0];
    EXPECT_EQ(d.st.dev.beamHeadingTime, 0) << "an object's heading never expires";
  }
}

TEST(EnterBeamHeading, ARelativeBearingOnAWeatherRowHasNoCourseToAddTo) {
  DeviceStation d;
  StationRow row("N0CALL    141030 @141030/3830.00N/07615.00W_270/015/T072/WX rept");
  d.Type("30R");
  d.Key("\r");
  d.Key("8");
  EnterBeamHeading(d.st, row, false);
  EXPECT_EQ(row.Trimmed().substr(43), "\\000/000/030/908/DF Bearing & Quality");
}

TEST(EnterOwnBeamHeading, TemporaryOrPermanentAndTheReportRestarts) {
  struct Case { const char* answer; bool temporary; };
  const Case cases[] = {{"T", true}, {"\r", true}, {"X", true}, {"P", false}};
  for (const Case& c : cases) {
    DeviceStation d;
    d.hp.Advance(100);
    d.st.dev.beamHeadingTime = 5;
    d.Type("135");
    d.Key("\r");
    d.Key("6");
    d.Key(c.answer);
    EnterOwnBeamHeading(d.st);
    float now = SecondsSinceMidnight(d.st);
    EXPECT_EQ(d.st.dev.beamHeadingTime, c.temporary ? now : 0) << c.answer;
    EXPECT_EQ(d.st.tx.positNextTx, now);
    EXPECT_EQ(d.st.tx.positTxPeriod, 5);
    EXPECT_EQ(d.Own().substr(43, 1), "\\");
    EXPECT_EQ(d.Own().substr(51, 8), "/135/906");
    EXPECT_EQ(d.Own().substr(17, 7), d.st.timeTag) << "the own report's type, never an object's mark";
  }
}

TEST(EnterOwnBeamHeading, WeatherReportingEndsEvenWithoutABearing) {
  for (const char* typed : {"0", "90"}) {
    DeviceStation d;
    d.idleAllowance = 40;  // the quality and permanence questions may time out
    d.st.wxEnabled = true;
    d.Type(typed);
    d.Key("\r");
    EnterOwnBeamHeading(d.st);
    EXPECT_FALSE(d.st.wxEnabled) << typed;
    EXPECT_NE(d.Row(23).find("Your WX reporting is NOW OFF.  You must ReSTART ZOLT to resume WX reporting..."),
              std::string::npos);
  }
}

TEST(ExpireBeamHeading, ATemporaryHeadingEndsAfterThreeHours) {
  DeviceStation d;
  d.st.PositList[0].PutAt(44, 37, "\\000/000/090/908/DF Bearing & Quality");
  d.st.dev.beamHeadingTime = SecondsSinceMidnight(d.st);
  d.hp.Advance(10800);
  ExpireBeamHeading(d.st);
  EXPECT_NE(d.st.dev.beamHeadingTime, 0) << "not yet: exactly three hours";
  d.hp.Advance(60);
  HourlyTick(d.st);
  EXPECT_EQ(d.st.dev.beamHeadingTime, 0);
  EXPECT_EQ(d.Own().substr(44, 35), "Beam heading canceled after 3 hours");
}

TEST(ExpireBeamHeading, ThreeHoursCountAcrossMidnight) {
  struct Case { int hour, minute; double later; bool ends; };
  const Case cases[] = {
      {10, 0, 2 * 3600, false}, {10, 0, 3 * 3600 + 60, true},
      {22, 0, 2 * 3600, false},  // the first tick after midnight is only two hours on
      {23, 30, 1800, false},
      {22, 0, 3 * 3600 + 60, true},
  };
  for (const Case& c : cases) {
    DeviceStation d;
    d.hp.SetClock(6, 15, 2024, c.hour, c.minute, 0);
    d.st.PositList[0].PutAt(44, 37, "\\000/000/090/908/DF Bearing & Quality");
    d.st.dev.beamHeadingTime = SecondsSinceMidnight(d.st);
    d.hp.Advance(c.later);
    ExpireBeamHeading(d.st);
    EXPECT_EQ(d.st.dev.beamHeadingTime == 0, c.ends) << c.hour << ":" << c.minute << " + " << c.later;
    EXPECT_EQ(d.Own().substr(44, 35) == "Beam heading canceled after 3 hours", c.ends);
  }
}

TEST(ReadDirectionFinder, TheNewestSamplesGoIntoTheOwnRow) {
  DeviceStation d;
  d.st.dfEnabled = true;
  d.st.auxRefreshPeriod = 10;
  d.OpenAux();
  // A backlog of 400 bytes loses its oldest 160 (two 80-byte pieces), here
  // all the samples pointing west.
  d.Aux(std::string(160, 'L') + std::string(240, 'D'));
  ReadDirectionFinder(d.st);
  EXPECT_EQ(d.Own().substr(43, 1), "\\");
  EXPECT_EQ(TrimRight(d.Own().substr(51)), "/090/808/Doppler DF Brg/Qual");
  EXPECT_EQ(BytesWaiting(d.st, 2), 0);
  EXPECT_NE(d.Row(1).find("DF Bearing/Hits-Quality = 090/808"), std::string::npos);
  // Noise without a sample leaves the bearing as it was.
  d.Aux("\r\n#$%^&*()");
  ReadDirectionFinder(d.st);
  EXPECT_EQ(TrimRight(d.Own().substr(51)), "/090/808/Doppler DF Brg/Qual");
  // 253 bytes are no backlog: every sample counts.
  d.Aux(std::string(150, 'L') + std::string(103, 'D'));
  ReadDirectionFinder(d.st);
  EXPECT_EQ(d.Own().substr(52, 3), "270");
}

TEST(BearingReports, ColumnsFortyFiveToFiftyOneAlwaysHoldCourseAndSpeed) {
  // The own row from column 44 before, and columns 45-51 of the report.
  struct Case { const char* tail; const char* courseSpeed; };
  const Case cases[] = {
      {"-ZOLT demo station, Annapolis", "000/000"},  // a fixed station's comment
      {">123/045/Mobile", "123/045"},                 // a moving station keeps its own
      {">12/045/Bad", "000/000"},
      {"_270/015/T072/WX rept", "000/000"},          // the wind is no course
      {"\\000/000/045/908/DF Bearing & Quality", "000/000"},  // a typed heading before
  };
  for (const Case& c : cases) {
    for (bool measured : {false, true}) {
      DeviceStation d;
      d.st.PositList[0].PutAt(44, 37, c.tail);
      if (measured) {
        d.st.dfEnabled = true;
        d.st.auxRefreshPeriod = 10;
        d.OpenAux();
        d.Aux(std::string(20, 'D'));
        ReadDirectionFinder(d.st);
        EXPECT_EQ(d.Own().substr(51), "/090/208/Doppler DF Brg/Qual ") << c.tail;
      } else {
        d.Type("45");
        d.Key("\r");
        d.Key("\r");
        d.Key("P");
        EnterOwnBeamHeading(d.st);
        EXPECT_EQ(d.Own().substr(51, 9), "/045/908/") << c.tail;
      }
      EXPECT_EQ(d.Own().substr(44, 7), c.courseSpeed) << c.tail << (measured ? " measured" : " typed");
    }
  }
}
