/*
 * Follows position sentences from GPS, LORAN and SATNAV receivers into position rows: row 0 is the
 * own station, later rows are stations whose packets carried a sentence. A GGA or GLL fix has no
 * course, so it waits in fixPending until a VTG completes it or a second has passed; an RMC is
 * stored at once. The field helpers walk a sentence through rx.fieldPos, counted from 1, and
 * report trouble in rx.fixBad. Waiting work is done by MainLoopTurn, so tests call it after moving
 * the clock.
 */
#include "receive/Nmea.h"

#include <gtest/gtest.h>

#include "ReceiveRig.h"
#include "app/MainLoop.h"
#include "core/Tables.h"

using namespace zolt;
using zolt::testing::ReceiveRig;

namespace {

const char* GGA = "$GPGGA,170000,3859.1123,N,07629.5012,W,1,05,1.5,120,M,,,,*47";
const char* VTG = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48";

}  // namespace

TEST(SinglePort, GgaThenVtgGiveOneRowWithCourse) {
  ReceiveRig r;
  r.st.singlePortMode = true;
  r.Line(GGA);
  EXPECT_EQ(r.Status(), "SPM:");
  EXPECT_NE(r.st.fixPending, 0);
  r.Line(VTG);
  EXPECT_EQ(r.st.fixPending, 0);
  // Course 054.7 and speed 005.5 are cut to three digits, not rounded.
  EXPECT_EQ(r.Posit(0), "N0ZLT     151200 z151700/3859.11N/07629.50W/054/005/GGA FIX");
}

TEST(SinglePort, GgaAloneIsStoredAfterOneSecond) {
  ReceiveRig r;
  r.st.singlePortMode = true;
  r.Line(GGA);
  // No second has passed, so the fix still waits for a VTG. After 1.2 seconds it is stored with
  // NUL in place of course and speed.
  MainLoopTurn(r.st);
  EXPECT_NE(r.st.fixPending, 0);  // within the second
  r.hp.Advance(1.2);
  MainLoopTurn(r.st);
  EXPECT_EQ(r.st.fixPending, 0);
  EXPECT_EQ(r.st.PositList[0].Cols(45, 7), "GGA/NUL");
}

TEST(FixTime, UtcDayRollsOver) {
  struct Case {
    int month, day, localHour;
    float offset;
    const char* time;
    const char* tag;
  };
  // The sentence has no date, so the day comes from the local clock and the offset: 21:00 at -5 is
  // 02:00 UTC on the next day. A fix of 23:00 at that moment belongs to the evening before, so the
  // 15th stays. A malformed time gives seven stars.
  const Case cases[] = {
      {5, 31, 21, -5, "020000", "z010200"},  // 31-day month
      {6, 30, 21, -5, "020000", "z010200"},  // 30-day month
      {6, 15, 21, -5, "020000", "z160200"},
      {6, 15, 21, -5, "230000", "z152300"},
      {6, 15, 2, 0, "020000", "z150200"},
      {6, 15, 1, 2, "230000", "z142300"},    // east of Greenwich
      {6, 15, 12, -5, "12:00", "*******"},
  };
  for (const Case& c : cases) {
    ReceiveRig r(c.month, c.day, c.localHour);
    r.st.utcOffset = c.offset;
    std::string line = std::string("$GPGGA,") + c.time + ",3859.11,N";
    // Position 7 is the comma after the six-character sentence name, where the walk through the
    // fields begins.
    r.st.rx.fieldPos = 7;
    FixTime(r.st, line);
    EXPECT_EQ(r.st.rx.fixTimeTag, c.tag) << c.month << "/" << c.day << " " << c.time;
  }
}

TEST(FixLatLon, BadFieldsAreRefused) {
  struct Case {
    const char* fields;
    bool bad;
  };
  // Two decimals are enough and one is too few. A single empty, malformed or missing field refuses
  // the whole fix.
  const Case cases[] = {
      {",3859.1123,N,07629.5012,W,", false}, {",3859.11,N,07629.50,E,", false}, {",,N,07629.50,W,", true},
      {",3859.11,,07629.50,W,", true},       {",3859.1,N,07629.50,W,", true},    {",3859.11,Q,07629.50,W,", true},
      {",38x9.11,N,07629.50,W,", true},      {",3859.11,N", true},
  };
  for (const Case& c : cases) {
    ReceiveRig r;
    std::string line = std::string("$GPGLL") + c.fields;
    r.st.rx.fieldPos = 7;
    r.st.rx.fixBad = false;
    FixLatLon(r.st, line);
    EXPECT_EQ(r.st.rx.fixBad, c.bad) << c.fields;
    if (!c.bad) {
      EXPECT_EQ(r.st.rx.fixPosText.size(), 19u);
    }
  }
}

TEST(NextField, StepsAndFlags) {
  ReceiveRig r;
  // The commas stand at 7, 9 and 10. A step goes just past the next comma, to 8 and then to 10,
  // where another comma means an empty field. With no comma left the position falls back to 1.
  std::string line = "$GPXXX,a,,b";
  r.st.rx.fieldPos = 7;
  r.st.rx.fixBad = false;
  NextField(r.st, line);
  EXPECT_EQ(r.st.rx.fieldPos, 8);
  EXPECT_FALSE(r.st.rx.fixBad);
  NextField(r.st, line);
  EXPECT_EQ(r.st.rx.fieldPos, 10);
  EXPECT_TRUE(r.st.rx.fixBad);  // empty field
  r.st.rx.fieldPos = 100;
  NextField(r.st, line);
  EXPECT_EQ(r.st.rx.fieldPos, 1);
}

TEST(NmeaPackets, LoranSymbolsAndAltitude) {
  ReceiveRig r;
  r.st.beaconsOnly = false;
  r.Line("N4DEF-9>GPS:$GPGGA,170000,3858.12,N,07702.33,W,1,05,1.5,120,M,,,,*47");
  r.Line("N4DEF-7>GPS:$GPGGA,170000,3858.12,N,07702.33,W,1,05,1.5,3500,M,,,,*47");
  // No VTG follows, so the wait has to run out. The altitude of 3500 is added to its row, the 120
  // is not.
  r.hp.Advance(1.5);
  MainLoopTurn(r.st);
  EXPECT_EQ(r.Posit(1), "N4DEF-9   151200 z151700/3858.12N/07702.33W>GGA/NUL/GGA FIX");
  EXPECT_EQ(r.Posit(2), "N4DEF-7   151200 z151700/3858.12N/07702.33W'GGA/NUL'3500 Altitude/GGA FIX");
  EXPECT_EQ(r.st.lastFixTime, 0);  // others' fixes say nothing about the own receiver

  ReceiveRig l;
  l.st.singlePortMode = true;
  l.st.utcOffset = 0;
  UpdateDtg(l.st);
  l.Line("$LCGLL,3859.11,N,07629.50,W,170000,A*1A");
  MainLoopTurn(l.st);
  l.hp.Advance(1.5);
  MainLoopTurn(l.st);
  // The time is the station's 1200, not the 170000 of the sentence; with the offset at 0 local
  // time and UTC agree.
  EXPECT_EQ(l.Posit(0), "N0ZLT     151200 z151200/3859.11N/07629.50W/GLL/NUL/Last LORAN fix");

  // From a packet the LORAN fix is tagged as such; a GPS one by its sentence.
  r.Line("N4DEF-9>GPS:$LCGLL,3858.12,N,07702.33,W,170000,A*1A");
  EXPECT_EQ(r.Status(), "LOR:");
  r.Line("N4DEF-9>GPS:$GPGLL,3858.12,N,07702.33,W,170000,A*1A");
  EXPECT_EQ(r.Status(), "GLL:");
}

TEST(NmeaPackets, RmcAtOnceAndAnEmptyCourseIgnored) {
  ReceiveRig r;
  r.st.beaconsOnly = false;
  r.Line("N4DEF-8>GPS:$GPRMC,170000,A,3858.12,N,07702.33,W,023.5,180.0,150624,,*1A");
  // The sentence gives speed before course, and the row has them the other way round.
  EXPECT_EQ(r.Posit(1), "N4DEF-8   151200 z151700/3858.12N/07702.33Ws180/023/RMC Fix");
  EXPECT_EQ(r.Status(), "RMC:");
  r.Line("N4DEF-8>GPS:$GPRMC,170100,A,3859.12,N,07702.33,W,000.0,,150624,,*1A");
  // Still 1700, not 1701: the sentence with the empty course did not renew the row.
  EXPECT_EQ(r.Posit(1).substr(18, 6), "151700");
}

TEST(SymbolForFix, BeaconPrefixChoosesTheSymbol) {
  ReceiveRig r;
  r.st.beaconsOnly = false;
  // The letter in braces before the beacon text becomes this station's symbol, which a later fix
  // puts in column 44.
  r.Line("N4DEF>BEACON:{Y}sailing");
  r.Line("N4DEF>GPS:$GPRMC,170000,A,3858.12,N,07702.33,W,023.5,180.0,150624,,*1A");
  EXPECT_EQ(r.st.PositList[1].At(44), 'Y');
  // Another station's prefix does not choose the own symbol.
  r.st.singlePortMode = true;
  r.Line("$GPRMC,170000,A,3858.12,N,07702.33,W,023.5,180.0,150624,,*1A");
  EXPECT_EQ(r.st.PositList[0].At(44), '/');
}

TEST(ReadSatnav, LatLonAndSpeedWithHeading) {
  ReceiveRig r;
  ReadSatnav(r.st, "\n    LAT    38 59.11");
  ReadSatnav(r.st, "\n    LON   076 29.50");
  // The speed is cut to three characters, so 12.50 becomes "12."; without a heading the course is
  // 000.
  ReadSatnav(r.st, "\n  SPEED12.50   HDG 090");
  EXPECT_EQ(r.Posit(0), "N0ZLT     151200 @151200/3859.11N/07629.50W/090/12./SATNAV Fix");
  EXPECT_EQ(r.st.io().screen.TextRow(25).substr(0, 14), "SATNAV POSIT: ");
  ReadSatnav(r.st, "\n  SPEED  5.0 ");
  EXPECT_EQ(r.st.PositList[0].Cols(44, 8), "/000/5.0");
  ReadSatnav(r.st, "\n    LAT    3x 59.11");
  EXPECT_EQ(r.st.PositList[0].Cols(26, 8), "3859.11N");
}

TEST(GpsPort, ReadOnlyAfterTheRefreshPeriod) {
  ReceiveRig r;
  r.st.gpsEnabled = true;
  r.st.auxRefreshPeriod = 30;
  OpenPort(r.st, 2, "COM2:4800,N,8,1");
  // The refresh period counts from here, so the first turn leaves the burst on the port and the
  // turn 31 seconds later reads both sentences from it.
  r.st.lastFixTime = SecondsSinceMidnight(r.st);
  std::string burst = std::string(GGA) + "\r\n" + VTG + "\r\n";
  r.hp.Deliver(2, burst);
  MainLoopTurn(r.st);
  EXPECT_EQ(r.st.PositList[0].Cols(26, 8), "0000.00N");
  r.hp.Advance(31);
  MainLoopTurn(r.st);
  EXPECT_EQ(r.Posit(0), "N0ZLT     151200 z151700/3859.11N/07629.50W/054/005/GGA FIX");
}

TEST(HspMode, DtrSwitchesThePort) {
  ReceiveRig r;
  r.st.hspMode = true;
  r.st.singlePortMode = true;
  r.st.auxRefreshPeriod = 30;
  // The lines are left alone for 30 seconds after a fix. Then DTR is dropped (2), and when more
  // than 2 seconds pass without a fix it is raised again (3).
  r.st.lastFixTime = SecondsSinceMidnight(r.st);
  MainLoopTurn(r.st);
  EXPECT_TRUE(r.hp.Line(1).modemWrites.empty());
  r.hp.Advance(31);
  MainLoopTurn(r.st);
  ASSERT_EQ(r.hp.Line(1).modemWrites.size(), 1u);
  EXPECT_EQ(r.hp.Line(1).modemWrites[0], 2);
  r.hp.Advance(1.5);
  MainLoopTurn(r.st);
  EXPECT_EQ(r.hp.Line(1).modemWrites.size(), 1u);  // not yet 2 seconds
  r.hp.Advance(1);
  MainLoopTurn(r.st);
  ASSERT_EQ(r.hp.Line(1).modemWrites.size(), 2u);
  EXPECT_EQ(r.hp.Line(1).modemWrites[1], 3);
}

namespace {

// A TNC port whose modem lines stay as they are, whatever is written.
class FixedLinesPort : public SerialPort {
 public:
  explicit FixedLinesPort(int lines) { modem_ = lines; }
  int Write(std::string_view) override { return 0; }
  int SetModemControl(int) override { return 0; }

 protected:
  int ReadAvailable(std::string&) override { return 0; }
};

struct FixedLinesPlatform : HeadlessPlatform {
  int lines = MODEM_DTR | MODEM_RTS;
  int OpenPort(int channel, const PortSettings&) override {
    ports_[static_cast<std::size_t>(channel)] = std::make_unique<FixedLinesPort>(lines);
    return 0;
  }
};

}  // namespace

// The switching step reports work only when a line really changed: with no
// TNC port, or a port that keeps its lines, every turn would otherwise count
// as busy and the loop would never idle.
TEST(HspMode, NoWorkWhereTheLinesCannotChange) {
  for (bool dtrSet : {true, false}) {
    SCOPED_TRACE(dtrSet ? "DTR set" : "DTR clear");
    ReceiveRig none;
    ClosePort(none.st, 1);
    none.st.hspMode = true;
    // Both times lie far back, so a switch is due at once and only the unchanging lines keep the
    // step from reporting work.
    none.st.lastFixTime = none.st.lastGpsSwitch = -100;
    none.hp.Line(1).modem = dtrSet ? 3 : 2;
    EXPECT_FALSE(HspStep(none.st));
    MainLoopTurn(none.st);  // the first housekeeping tick
    EXPECT_FALSE(MainLoopTurn(none.st));

    FixedLinesPlatform hp;
    // Set before the station exists, because the port takes its lines when it is opened.
    hp.lines = dtrSet ? 3 : 2;
    hp.SetClock(6, 15, 2024, 12, 0, 0);
    Station st(hp);
    BuildOwnStation(st, "N0ZLT");
    st.hspMode = true;
    st.lastFixTime = st.lastGpsSwitch = -100;
    MainLoopTurn(st);  // the first housekeeping tick
    for (int turn = 0; turn < 3; ++turn) EXPECT_FALSE(MainLoopTurn(st)) << turn;
  }
}

TEST(PendingFix, SurvivesAnotherStationsPosition) {
  ReceiveRig r;
  r.st.singlePortMode = true;
  r.Line(GGA);
  // This position arrives between the two sentences and takes row 1; the waiting own fix must stay
  // intact for the VTG to complete it in row 0.
  r.Line("KB3GHI>BEACON:!3855.40N/07645.20W#PHG5360 Digi");
  EXPECT_NE(r.st.fixPending, 0);
  r.Line(VTG);
  EXPECT_EQ(r.Posit(0), "N0ZLT     151200 z151700/3859.11N/07629.50W/054/005/GGA FIX");
  EXPECT_EQ(r.Posit(1), "KB3GHI    151200 !******/3855.40N/07645.20W#PHG5360 Digi");
}
