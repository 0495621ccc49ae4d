/*
 * Exercises three sources of weather text: hexadecimal records arriving on the aux port, answers
 * typed by the operator, and the NWS station and observation files. Decoders are tried on plain
 * strings, while the Read, Enter, Refresh and Load functions run against a whole station whose
 * lists and screen rows are then inspected. The paths meet in one layout, with weather text
 * starting at column 44 of a position row, which is why substr(43) recurs. Order matters for the
 * NWS files: loading positions creates the rows, and observations fill only rows that exist.
 */
#include "devices/Weather.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "DeviceTestSupport.h"
#include "core/Facade.h"

using namespace zolt;
using zolt::test::DeviceStation;

// Just the first character counts, so "B7" gives 11. Anything outside 0-9 and A-F, lower case
// included, gives 0 rather than an error, so a caller cannot tell a bad digit from a real zero.
TEST(HexDigitValue, DigitsAndCapitalsOnly) {
  struct Case { const char* c; int v; };
  const Case cases[] = {{"0", 0}, {"9", 9}, {"A", 10}, {"F", 15}, {"a", 0}, {"f", 0}, {"G", 0},
                        {"", 0}, {" ", 0}, {"-", 0}, {"B7", 11}, {"\xff", 0}};
  for (const Case& c : cases) EXPECT_EQ(HexDigitValue(c.c), c.v) << '"' << c.c << '"';
}

TEST(WeatherRecord, ReportFieldsFromTheFifteenCharacters) {
  // Characters: 2 unused, direction, speed (2), temperature + 56 (2), 4 unused, rain counter (4).
  struct Case { const char* record; bool gauge; const char* report; };
  // In 0080C8000000123 the direction digit 8 times 22.5 gives 180, speed 0C is 12, temperature 80
  // is 128 - 56 = 72, and the counter 0123 is 291. A negative temperature keeps the
  // three-character width: 33 is 51 - 56 = -5, written -05.
  const Case cases[] = {
      {"0080C8000000123", false, "_180/012/T072/None/U-II(auto)"},
      {"0080C8000000123", true, "_180/012/T072/R291/P291/U-II(auto)"},
      {"0000000000000000", false, "_360/000/T-56/None/U-II(auto)"},  // north is 360, never 0
      {"00F1E1E00000000", false, "_337/030/T-26/None/U-II(auto)"},   // 15 steps floor to 337
      {"0042D2D00000000", false, "_090/045/T-11/None/U-II(auto)"},
      {"00433330000FFFF", true, "_090/051/T-05/R535/P535/U-II(auto)"},  // 65535 keeps its last three digits
      {"00Zzz!!????zzzz", true, "_360/000/T-56/R000/P000/U-II(auto)"},  // not hex: every digit reads 0
      {"001FFFF00000000", false, "_022/255/T199/None/U-II(auto)"},
  };
  for (const Case& c : cases) {
    // The last argument is the counter value at which the hour began. With 0 the hour's rain
    // equals the total, so R and P agree throughout this table.
    std::string report = WeatherStationReport(DecodeWeatherRecord(c.record), c.gauge, 0);
    EXPECT_EQ(report, FitWidth(c.report, 37)) << c.record;
  }
}

TEST(WeatherRecord, RainOfTheHourFollowsTheCounter) {
  WeatherReading r = DecodeWeatherRecord("0080C8000000130");  // counter 304
  // The wind and temperature take 13 characters, so the rain fields start at 14. Here R is 304 -
  // 300 = 4, while P stays the raw counter.
  EXPECT_EQ(Mid(WeatherStationReport(r, true, 300), 14, 10), "/R004/P304");
  // A counter below the reference was reset: its whole count is this hour's.
  EXPECT_EQ(Mid(WeatherStationReport(r, true, 900), 14, 10), "/R304/P304");
}

namespace {

struct WeatherPort : DeviceStation {
  WeatherPort() {
    st.wxEnabled = true;
    OpenAux();
  }
};

}  // namespace

TEST(ReadWeatherStation, OnlyACompleteLineBeyondNineteenBytesIsRead) {
  WeatherPort w;
  const std::string before = w.Own();
  // The total exceeds 19, so the reader takes the 16 bytes up to and including the carriage return
  // and leaves the 9 of the unfinished record in the port.
  w.Aux("0080C8000000123\r00F1E1E00");  // 16 + 9 = 25 bytes
  ReadWeatherStation(w.st);
  EXPECT_EQ(w.Own().substr(43), FitWidth("_180/012/T072/None/U-II(auto)", 37));
  EXPECT_EQ(w.Own().substr(18, 6), w.st.Dtg);
  EXPECT_EQ(BytesWaiting(w.st, 2), 9);
  // The partial record waits: 19 bytes are not enough.
  w.Aux("000000\r000");
  EXPECT_EQ(BytesWaiting(w.st, 2), 19);
  std::string now = w.Own();
  // A complete line is now waiting, 9 + 7 = 16 bytes up to its carriage return, so it is the byte
  // count alone that holds the reader back.
  ReadWeatherStation(w.st);
  EXPECT_EQ(w.Own(), now);
  EXPECT_EQ(BytesWaiting(w.st, 2), 19);
  EXPECT_NE(before, now);
}

TEST(ReadWeatherStation, OlderRecordsAreSkippedAndLineFeedsDropped) {
  WeatherPort w;
  // Records ended by CR LF: the first is skipped, the second used, and the
  // third (18 bytes with the LF in front) waits for the next read.
  w.Aux("000000000000000\r\n0080C8000000123\r\n0042D2D00000000\r\n");
  // The 51 bytes drop to 35 after the first line, which is still above 19, so a second line is
  // taken. That leaves 18 and ends the loop, and the last line taken is the one reported.
  ReadWeatherStation(w.st);
  EXPECT_EQ(w.Own().substr(43, 13), "_180/012/T072");
  w.Aux("00F1E1E00000000\r\n");
  // The 18 bytes left over plus 17 new ones make 35. One line is taken, starting with the stray
  // line feed, which must be removed or the record would be 16 characters long and refused.
  ReadWeatherStation(w.st);
  EXPECT_EQ(w.Own().substr(43, 13), "_090/045/T-11");
  // The read-out is drawn before the row is written: the previous record.
  EXPECT_NE(w.Row(1).find("180:12 MPH 072"), std::string::npos) << w.Row(1);
}

TEST(ReadWeatherStation, AWrongLengthLineIsShownAndTheRowKept) {
  struct Case { const char* bytes; const char* shown; };
  // The short lines are sent twice because one alone, 15 or 17 bytes, would not pass the 19-byte
  // threshold. The second copy then stays unread. Control bytes and 0x7f appear as dots.
  const Case cases[] = {
      {"0080C800000012\r0080C800000012\r", "0080C800000012"},       // 14 characters
      {"0080C80000001234\r0080C80000001234\r", "0080C80000001234"},  // 16 characters
      {"\x01\x02garbage\x7f on the line\r", "..garbage. on the line"},
  };
  for (const Case& c : cases) {
    WeatherPort w;
    std::string before = w.Own();
    w.Aux(c.bytes);
    ReadWeatherStation(w.st);
    EXPECT_EQ(w.Own(), before) << c.bytes;
    EXPECT_EQ(Mid(w.Row(1), 17, Length(c.shown)), c.shown);
    // The expected value is the smaller of the row's length and 50, so this holds for any row of
    // up to 50 columns.
    EXPECT_EQ(Length(w.Row(1)), 50 > Length(w.Row(1)) ? Length(w.Row(1)) : 50) << "stays in the read-out box";
  }
}

TEST(ReadWeatherStation, RainCountsFromTheFirstRecordAndEachHour) {
  WeatherPort w;
  w.st.rainGauge = true;
  // Sends one record followed by 19 filler bytes: enough to get the record read, yet exactly the
  // number that stops a second read. The filler is then drained so that it cannot run into the
  // next record. The result is the rain part of the own row, behind the 13 characters of wind and
  // temperature.
  auto read = [&](const std::string& rain) {
    w.Aux("0080C800000" + rain + "\r" + std::string(19, 'x'));
    ReadWeatherStation(w.st);
    ReadBytes(w.st, 2, BytesWaiting(w.st, 2));
    return w.Own().substr(56, 10);
  };
  EXPECT_EQ(read("0100"), "/R000/P256");
  EXPECT_EQ(read("0105"), "/R005/P261");
  // Moves the reference to the latest counter, 261, so the next record's 263 counts as 2. The
  // total in P is unaffected.
  StartRainHour(w.st);
  EXPECT_EQ(read("0107"), "/R002/P263");
}

TEST(EnterWeatherReport, TypedFieldsGoIntoTheOwnRow) {
  struct Case {
    std::initializer_list<std::string> answers;
    const char* tail;  // own row from column 44
  };
  // Answers are taken in the order direction, speed, temperature, dew point, rain, barometer,
  // conditions, but the row puts B before R. An empty direction or speed becomes 000, whereas an
  // empty dew point, rain or barometer drops its field. In the last case four answers are refused,
  // so eleven are needed for seven questions.
  const Case cases[] = {
      {{"270", "12", "72", "", "", "", "clear"}, "_270/012/T072/WX rept"},
      {{"5", "", "-5", "-15", "3", "132", ""}, "_005/000/T -5/D-15/B132/R003/WX rept"},
      {{"", "", "-15", "", "", "", ""}, "_000/000/T-15/WX rept"},
      // No number, or a number out of range, is asked again.
      {{"north", "400", "90", "1000", "7", "300", "45", "", "", "", ""}, "_090/007/T045/WX rept"},
  };
  int i = 0;
  for (const Case& c : cases) {
    DeviceStation d;
    d.Answers(c.answers);
    EnterWeatherReport(d.st);
    EXPECT_EQ(TrimRight(d.Own().substr(43)), c.tail) << i;
    EXPECT_EQ(d.st.tx.positTxPeriod, 15);
    EXPECT_EQ(d.st.tx.beaconTxPeriod, 15);
    // The next transmission is due at the current second, so a new report goes out without waiting
    // for the 15-period to pass.
    EXPECT_EQ(d.st.tx.positNextTx, SecondsSinceMidnight(d.st));
    ++i;
  }
}

TEST(EnterWeatherReport, OtherConditionsBecomeTheOwnBeacon) {
  DeviceStation d;
  d.Answers({"180", "5", "40", "", "", "", "light snow, roads icy"});
  EnterWeatherReport(d.st);
  // Entry 0 of LatestList holds the station's own beacon, and heard stations start at 1. The free
  // text goes here because the position row carries only the fixed fields.
  EXPECT_EQ(d.st.LatestList[0].Trimmed(), "N0CALL    " + d.st.dtgField + "@" + d.st.Dtg + "/light snow, roads icy");
  EXPECT_EQ(d.Own().substr(10, 6), d.st.Dtg);
}

TEST(RefreshWeatherDisplay, RowOneShowsWindTemperatureAndDewOrRain) {
  struct Case { const char* tail; const char* shown; };
  // The literals are split after \xF8 because the following F is itself a hex digit and would be
  // swallowed by the escape. A report with neither dew point nor rain ends at the F.
  const Case cases[] = {
      {"_270/012/T072/D055/WX rept", " W3WX     270:12 MPH 072\xF8" "F Dp 055\xF8"},
      {"_090/051/T-05/R004/P304/U-II(auto)", " W3WX     090:51 MPH -05\xF8" "F 004 in"},
      {"_360/000/T-56/None/U-II(auto)", " W3WX     360:00 MPH -56\xF8" "F"},
      {"_NWS in BALTIMORE WASHINGTON INTL", " W3WX     BALTIMORE WASHINGTON INTL"},
  };
  for (const Case& c : cases) {
    DeviceStation d;
    d.AddPositRow("W3WX", "141030", std::string("*******/3911.00N/07640.00W") + c.tail);
    RefreshWeatherDisplay(d.st, d.st.positIndex);
    EXPECT_EQ(Mid(d.Row(1), 17), c.shown) << c.tail;
  }
}

TEST(NwsPositions, LinesWithTextWhereNumbersBelongAreRefused) {
  struct Case { const char* line; bool ok; const char* lat; const char* lon; };
  // Fields are read by column: identifier from 1, latitude in 8-11, longitude in 13-17. A
  // two-digit longitude degree therefore keeps its leading blank. The station name may be missing.
  const Case cases[] = {
      {"KBWI   3911  7640  BALTIMORE WASHINGTON INTL", true, "3911", " 7640"},
      {"KABC   3230 10715  LAS CRUCES", true, "3230", "10715"},
      {"KBWI   3911  7640", true, "3911", " 7640"},
      {"KBWI   3911  76", false, "", ""},         // truncated
      {"KBWI   39N1  7640  X", false, "", ""},    // text in the latitude
      {"KBWI   3911  7x40  X", false, "", ""},
      {"       3911  7640  NO IDENTIFIER", false, "", ""},
      {"KBWI   3911    40  X", false, "", ""},    // too few longitude digits
  };
  for (const Case& c : cases) {
    NwsPosition p;
    EXPECT_EQ(ParseNwsPosition(c.line, p), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(p.lat, c.lat);
      EXPECT_EQ(p.lon, c.lon);
    }
  }
}

TEST(NwsObservations, FieldsAreCheckedAndImplausibleValuesGarbled) {
  struct Case { const char* line; NwsObservation kind; const char* weather; };
  using K = NwsObservation;
  // The slash-separated fields are pressure, temperature, dew point and wind, where 2708 means 270
  // degrees at 8. Garbled means the numbers were readable but out of range, such as a direction of
  // 370, and still yields a text to show. Unreadable yields none.
  const Case cases[] = {
      {"KBWI SA1350 CLR 10 143/072/058/2708/992", K::Good, "270/008/T072/D058/P143/NWS data"},
      {"KBWI SA1350 CLR 10 143/5/-3/3612/992", K::Good, "360/012/T005/D-03/P143/NWS data"},
      {"KBWI SA1350 CLR 10 143/072/058/3712/992", K::Garbled, "NWS Wx garbled..."},
      {"KBWI SA1350 CLR 10 143/131/058/2708/", K::Garbled, "NWS Wx garbled..."},
      {"KBWI SA1350 CLR 10 143/072/058", K::Unreadable, ""},        // no wind field
      {"KBWI SA1350 CLR 10 1X3/072/058/2708/", K::Unreadable, ""},  // text in the pressure
      {"KBWI SA1350 CLR 10 143/HOT/058/2708/", K::Unreadable, ""},
      {"KBWI SA1350 CLR 10 143/072/058/27", K::Unreadable, ""},     // truncated wind
      {"KBWI SA13", K::Unreadable, ""},
      {"KBWI SAABCD 143/072/058/2708/", K::Unreadable, ""},        // text in the time
      {"/1/2/3/4", K::Unreadable, ""},
  };
  for (const Case& c : cases) {
    NwsFields f;
    std::string w;
    EXPECT_EQ(ParseNwsObservation(c.line, f, w), c.kind) << c.line;
    if (c.kind != K::Unreadable) {
      EXPECT_EQ(TrimRight(w), c.weather) << c.line;
    }
  }
}

namespace {

struct NwsStation : DeviceStation {
  std::filesystem::path dir;
  NwsStation() {
    // The process id and test name keep tests running side by side out of each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("zolt-nws-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    st.io().files.SetRoot(dir.string());
    // The map cursor on Baltimore, 64 miles.
    st.mapView.cursorLat = 39.3f;
    st.mapView.cursorLon = 76.6f;
    st.mapView.range = 64;
    st.mapView.cosCentreLat = 0.774f;
  }
  ~NwsStation() { std::filesystem::remove_all(dir); }
  // Writes CR LF line ends whatever the platform, since binary mode stops the stream from
  // translating them.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream out(dir / name, std::ios::binary);
    for (char c : text) {
      if (c == '\n') out << '\r';
      out << c;
    }
  }
};

const char* POSITIONS =
    "KBWI   3911  7640  BALTIMORE WASHINGTON INTL\n"
    "KDCA   3851  7702  WASHINGTON NATIONAL\n"
    "KPHL   3953  7515  PHILADELPHIA INTL\n"       // outside 64 miles east
    "KNAK   3859  7629  ANNAPOLIS NAVAL ACADEMY\n"
    "KBAD   39x1  7640  TEXT WHERE DIGITS BELONG\n"
    "KSHO   38\n";

}  // namespace

TEST(LoadNwsPositions, StationsInRangeBecomeWeatherObjects) {
  NwsStation n;
  n.Write("NWSposns.dat", POSITIONS);
  LoadNwsPositions(n.st);
  // Of six lines, two are unreadable and Philadelphia is out of range, which is not counted as an
  // error. The other three take rows 1 to 3 in file order.
  ASSERT_EQ(n.st.positCount, 3);
  EXPECT_EQ(n.st.PositList[1].Trimmed(),
            "KBWI      " + n.st.dtgField + "*" + n.st.Dtg + "/3911.  N/ 7640.  W_NWS in BALTIMORE WASHINGTON INTL");
  EXPECT_EQ(n.st.PositList[3].Cols(1, 5), "KNAK ");
  EXPECT_EQ(n.st.latestCount, 3);
  EXPECT_EQ(n.st.LatestList[2].Trimmed(), "KDCA      " + n.st.dtgField + "*" + n.st.Dtg + "/WASHINGTON NATIONAL");
  EXPECT_NE(n.Row(25).find("NWSposns.dat: 2 unreadable lines skipped"), std::string::npos) << n.Row(25);
}

TEST(LoadNwsPositions, AFullPositListKeepsOverwritingItsLastRow) {
  NwsStation n;
  for (int i = 1; i <= MAX_POSITS; ++i)
    n.st.PositList[static_cast<std::size_t>(i)] = FitWidth("K" + std::to_string(i), 10) + "141000 !******/3830.00N/07615.00W-";
  n.st.positCount = MAX_POSITS;
  ASSERT_EQ(n.st.positCount, MAX_POSITS);
  n.Write("NWSposns.dat", POSITIONS);
  LoadNwsPositions(n.st);
  EXPECT_EQ(n.st.positCount, MAX_POSITS);
  // Three stations in range each land in the last row, so only the final one, KNAK, survives there
  // and the row before it is untouched.
  EXPECT_EQ(n.st.PositList[MAX_POSITS].Cols(1, 4), "KNAK");
  EXPECT_EQ(n.st.PositList[MAX_POSITS - 1].Cols(1, 3), "K79");
}

TEST(LoadNwsPositions, LoadingAgainUpdatesTheRowsAlreadyThere) {
  NwsStation n;
  n.Write("NWSposns.dat", POSITIONS);
  LoadNwsPositions(n.st);
  n.Write("HOURLY.TXT", "KBWI SA1350 CLR 10 143/072/058/2708/992\n");
  n.Answers({"HOURLY.TXT"});
  LoadNwsData(n.st);
  // The second file has the Baltimore station moved and one station more.
  n.Write("NWSposns.dat", std::string(POSITIONS) + "KBWI   3912  7641  BALTIMORE WASHINGTON INTL\n" +
                              "KADW   3849  7652  ANDREWS\n");
  LoadNwsPositions(n.st);
  // Baltimore is matched by its call, so its second line changes the coordinates in row 1 and only
  // KADW adds a row. The observation's time and weather survive the reload.
  ASSERT_EQ(n.st.positCount, 4);
  EXPECT_EQ(n.st.latestCount, 4);
  EXPECT_EQ(n.st.PositList[1].Trimmed().substr(17),
            "*" + n.st.Dtg.substr(0, 2) + "1350/3912.  N/ 7641.  W_270/008/T072/D058/P143/NWS data");
  EXPECT_EQ(n.st.PositList[4].Cols(1, 5), "KADW ");
  EXPECT_EQ(n.st.LatestList[1].Cols(21, 4), "1350");
}

TEST(LoadNwsPositions, AMissingFileIsReportedAndNothingChanges) {
  NwsStation n;
  LoadNwsPositions(n.st);
  EXPECT_EQ(n.st.positCount, 0);
  EXPECT_NE(n.Row(1).find("NWSposns.dat-NotFound"), std::string::npos) << n.Row(1);
}

TEST(LoadNwsData, ObservationsFillTheStationRows) {
  NwsStation n;
  n.Write("NWSposns.dat", POSITIONS);
  LoadNwsPositions(n.st);
  n.Write("HOURLY.TXT",
          "KBWI SA1350 CLR 10 143/072/058/2708/992\n"
          "KDCA SA1352 CLR 10 140/075/060/3712/991\n"  // wind from 370: garbled
          "KNAK SA1355 143/ABC/058/2708/\n"            // unreadable: skipped
          "KXYZ SA1356 143/072/058/2708/\n");          // no such station
  n.Answers({"HOURLY.TXT"});
  LoadNwsData(n.st);
  EXPECT_EQ(n.st.PositList[1].Cols(21, 4), "1350");
  EXPECT_EQ(n.st.PositList[1].Trimmed().substr(43), "_270/008/T072/D058/P143/NWS data");
  EXPECT_EQ(n.st.PositList[2].Trimmed().substr(43), "_NWS Wx garbled...");
  EXPECT_EQ(n.st.PositList[3].Trimmed().substr(43), "_NWS in ANNAPOLIS NAVAL ACADEMY");
  EXPECT_EQ(n.st.LatestList[1].Cols(21, 4), "1350");
  // The observation's time moves into the time columns and is cut from the text together with the
  // blank after it, which joins SA to CLR.
  EXPECT_EQ(n.st.LatestList[1].Cols(26).substr(0, 31), " SACLR 10 143/072/058/2708/992 ");
  // KXYZ is readable but has no row, so it is passed over without being counted; only the KNAK
  // line is.
  EXPECT_NE(n.Row(25).find("HOURLY.TXT: 1 unreadable line skipped"), std::string::npos) << n.Row(25);
}
