/*
 * Checks the decoders that turn the text of a received packet into a fixed-column station row, by
 * filling the reception fields of a headless station by hand and calling one decoder at a time.
 * The decoders share st.rx: they work from monitorLine, headerEnd and the station key, and leave
 * the row in decodedPosit and the start of the comment in commentStart. Refused text leaves the
 * row blank. The object rewrite must run before the timed decoder, which then reads the rewritten
 * line.
 */
#include "receive/PositionDecode.h"

#include <gtest/gtest.h>

#include "ReceiveRig.h"
#include "core/LatLon.h"

using namespace zolt;
using zolt::testing::ReceiveRig;

namespace {

// A rig holding `text` as the packet text of a line from `call`.
void Hold(ReceiveRig& r, const std::string& call, const std::string& text) {
  // The piece ">BEACON:" is 8 characters, so headerEnd is the 1-based column of the colon: 13 for
  // W3XYZ, with the packet text from column 14.
  r.st.rx.monitorLine = call + ">BEACON:" + text;
  r.st.rx.lineLength = Length(r.st.rx.monitorLine);
  r.st.rx.headerEnd = Length(call) + 8;
  r.st.rx.fromCall = call;
  r.st.rx.fromLength = Length(call);
  // Nine columns for the call and one blank make the ten-column key that opens a station row.
  r.st.rx.stationId = FitWidth(call, 9);
  r.st.rx.stationKey = r.st.rx.stationId + " ";
}

}  // namespace

TEST(DecodeTimedPosit, FormsAndRefusals) {
  struct Case {
    const char* text;
    const char* row;  // "" when no position
    int commentStart;
  };
  // commentStart counts from 1 within the packet text. In the first case the symbol is character
  // 27, 090/045 takes 28 to 34 and a blank 35, so the comment starts at 36. Without course and
  // speed it starts right after the symbol, at 28.
  const Case cases[] = {
      {"@151200/3859.11N/07629.50W>090/045 Mobile", "W3XYZ     151200 @151200/3859.11N/07629.50W>090/045 Mobile", 36},
      {"z151200/3859.11N/07629.50W-Home", "W3XYZ     151200 z151200/3859.11N/07629.50W-Home", 28},
      {"@151200/3859.11N_07629.50W_weather", "W3XYZ     151200 @151200/3859.11N_07629.50W_weather", 28},
      {"@151200/3859.11N\\07629.50W>alternate table", "", 0},
      {"@15120/3859.11N/07629.50W>short time", "", 0},
      {"@151200/38", "", 0},
  };
  for (const Case& c : cases) {
    ReceiveRig r;
    Hold(r, "W3XYZ", c.text);
    DecodeTimedPosit(r.st);
    EXPECT_EQ(r.st.rx.decodedPosit.Trimmed(), c.row) << c.text;
    if (*c.row) {
      EXPECT_EQ(r.st.rx.commentStart, c.commentStart) << c.text;
      EXPECT_EQ(r.st.rx.commentPrefix, std::string(c.text).substr(0, 7) + "/");
    }
  }
  ReceiveRig r;
  Hold(r, "W3XYZ", "@151200/3859.11N/07629.50W>090/045 Mobile");
  DecodeTimedPosit(r.st);
  // Row columns: key 1-10, day and time 11-16, type 18, packet time 19-24, latitude 26-33,
  // longitude 35-43, symbol 44, then course/speed or comment from 45.
  const StationRow& row = r.st.rx.decodedPosit;
  EXPECT_EQ(row.At(18), '@');
  EXPECT_EQ(row.Cols(19, 6), "151200");
  EXPECT_EQ(row.Cols(26, 8), "3859.11N");
  EXPECT_EQ(row.At(44), '>');
  EXPECT_EQ(row.Cols(45, 7), "090/045");
}

// This format carries no time, so columns 11-16 come from the rig's clock (day 15, 12:00) and
// asterisks fill columns 19-24.
TEST(DecodePlainPosit, AtTheStartOrInsideABeacon) {
  ReceiveRig r;
  Hold(r, "KB3GHI", "!3855.40N/07645.20W#PHG5360 Digi");
  int p = r.st.rx.headerEnd + 1;
  DecodePlainPosit(r.st, p);
  EXPECT_EQ(r.st.rx.decodedPosit.Trimmed(), "KB3GHI    151200 !******/3855.40N/07645.20W#PHG5360 Digi");
  EXPECT_EQ(r.st.rx.commentStart, 21);

  ReceiveRig m;
  std::string text = "Digi on the hill !3850.00N/07700.00W# since 1990";
  Hold(m, "WA3JKL", text);
  // The colon is at column 14 and the "!" at 32. The decoder moves headerEnd to 31, just before
  // the "!", so commentStart has to be -16 for their sum to point at column 15, where the text
  // begins.
  int q = Find(7, m.st.rx.monitorLine, "!");
  DecodePlainPosit(m.st, q);
  EXPECT_EQ(m.st.rx.decodedPosit.Cols(26, 19), "3850.00N/07700.00W#");
  // The comment is the whole packet text.
  EXPECT_EQ(Mid(m.st.rx.monitorLine, m.st.rx.headerEnd + m.st.rx.commentStart), text);
  EXPECT_EQ(m.st.rx.headerEnd, q - 1);

  ReceiveRig bad;
  // A comma in place of the decimal point is enough to refuse the position.
  Hold(bad, "WA3JKL", "!3855,40N/07645.20W#");
  DecodePlainPosit(bad.st, bad.st.rx.headerEnd + 1);
  EXPECT_EQ(bad.st.rx.decodedPosit, StationRow());
}

TEST(DecodeGridSquare, SquaresAreSpreadByCall) {
  struct Case {
    const char* call;
    const char* text;
    char symbol;  // 0 when no position
  };
  // Square FM18 spans 38 to 39 N and 76 to 78 W, which gives the bounds tested below. Letters
  // count in either case; ZZ lies outside the grid, X is no digit, and a missing bracket refuses
  // the text.
  const Case cases[] = {
      {"K3MNO", "[FM18lv]Club", '?'}, {"W3XYZ", "[FM18lv]Club", '?'}, {"K3MNO", "[FM18]Club", 'G'},
      {"W3XYZ", "[FM18]Club", 'G'},   {"K3MNO", "[fm18LV]x", '?'},    {"K3MNO", "[ZZ18lv]x", 0},
      {"K3MNO", "[FM1Xlv]x", 0},      {"K3MNO", "[FM18]", 'G'},        {"K3MNO", "[FM18", 0},
  };
  std::string previous;
  for (const Case& c : cases) {
    ReceiveRig r;
    Hold(r, c.call, c.text);
    DecodeGridSquare(r.st);
    const StationRow& row = r.st.rx.decodedPosit;
    if (!c.symbol) {
      EXPECT_EQ(row, StationRow()) << c.text;
      continue;
    }
    EXPECT_EQ(row.At(44), c.symbol) << c.text;
    EXPECT_EQ(row.Cols(18, 8), "!******/");
    EXPECT_EQ(row.At(34), '/');
    float lat = 0, lon = 0;
    RowLatLon(row.str(), lat, lon);
    EXPECT_GT(lat, 38.0f) << c.text;
    EXPECT_LT(lat, 39.0f) << c.text;
    EXPECT_GT(lon, 76.0f) << c.text;
    EXPECT_LT(lon, 78.0f) << c.text;
    // Latitude and longitude without the symbol. Neighbouring cases must differ, so two stations
    // that send the same square are not drawn on top of each other.
    std::string point = row.Cols(26, 18);
    EXPECT_NE(point, previous) << "two calls, one point: " << c.text;
    previous = point;
  }
  ReceiveRig six;
  Hold(six, "K3MNO", "[FM18lv]Club");
  DecodeGridSquare(six.st);
  EXPECT_EQ(six.st.rx.decodedPosit.At(32), ' ');  // last minute digits blanked
  EXPECT_EQ(six.st.rx.decodedPosit.At(42), ' ');
  EXPECT_EQ(six.st.rx.commentStart, 9);
  ReceiveRig four;
  Hold(four, "K3MNO", "[FM18]Club");
  DecodeGridSquare(four.st);
  // Four characters are coarser than six: the decimal point and both minute decimals are blanked,
  // not just the last digit.
  EXPECT_EQ(four.st.rx.decodedPosit.Cols(30, 3), "   ");
  EXPECT_EQ(four.st.rx.commentStart, 7);
}

TEST(RewriteObjectReport, TheObjectBecomesAStationOfItsOwn) {
  ReceiveRig r;
  // The name is padded to nine columns, and the "*" in the tenth marks the object.
  Hold(r, "W3XYZ", "HAMFEST  *151300/3900.00N/07630.00W/Hamfest saturday");
  RewriteObjectReport(r.st);
  EXPECT_EQ(r.st.rx.stationKey, "HAMFEST   ");
  // The ten-column key replaces the sender's call, so the colon moves to 10 + 8 = 18.
  EXPECT_EQ(Left(r.st.rx.monitorLine, 24), "HAMFEST   >BEACON:*15130");
  EXPECT_EQ(r.st.rx.headerEnd, 18);
  DecodeTimedPosit(r.st);
  const StationRow& row = r.st.rx.decodedPosit;
  EXPECT_EQ(row.Cols(1, 10), "HAMFEST   ");
  EXPECT_EQ(row.At(18), '*');
  // The last five columns keep the end of the sender's call, W3XYZ, since the key now names the
  // object.
  EXPECT_EQ(row.Cols(76, 5), "<XYZ>");
}

TEST(RecogniseBareFix, TrackerOutputBecomesGga) {
  struct Case {
    const char* text;
    bool fix;
  };
  // Time, latitude, N or S, longitude, E or W and one more field are the least accepted here;
  // decimals may vary in length.
  const Case cases[] = {
      {"120500,3859.11,N,07629.50,W,1,05,1.5,120,M", true},
      {"120500.00,3859.1100,N,07629.5000,W,1,05", true},
      {"120500,3859.11,S,07629.50,E,1", true},
      {"120500,3859.11,X,07629.50,W,1", false},
      {"120500,3859.11,N,07629.50,Q,1", false},
      {"120500,3859.11,N", false},
      {"hello there, nothing", false},
      {"1205", false},
  };
  for (const Case& c : cases) {
    ReceiveRig r;
    Hold(r, "KC3PQR", c.text);
    // The type starts as the first character of the text; a change to "$" is the sign that the
    // line was recognised.
    r.st.rx.infoType = Left(c.text, 1);
    RecogniseBareFix(r.st);
    EXPECT_EQ(r.st.rx.infoType == "$", c.fix) << c.text;
    if (c.fix) {
      EXPECT_EQ(Mid(r.st.rx.monitorLine, r.st.rx.headerEnd + 1, 7), "$GPGGA,");
    }
  }
}

TEST(Symbols, ObjectLettersAndWeatherLetters) {
  // The same letter can differ between the two menus: T gives a backslash here but T for weather.
  // A letter without a symbol gives an empty string.
  const std::pair<char, const char*> letters[] = {
      {'A', "'"}, {'B', "["}, {'D', "#"}, {'O', "/"}, {'T', "\\"}, {'V', ">"}, {'W', "W"},
      {'Y', "Y"}, {'Z', "z"}, {'@', "@"}, {'*', "*"}, {'`', "`"},  {'v', ">"}, {'1', ""},
  };
  for (auto [l, s] : letters) EXPECT_EQ(SymbolForLetter(l), s) << l;
  EXPECT_EQ(WeatherSymbolForLetter('R'), "\"");
  EXPECT_EQ(WeatherSymbolForLetter('W'), "_");
  EXPECT_EQ(WeatherSymbolForLetter('T'), "T");
  EXPECT_EQ(WeatherSymbolForLetter('Q'), "");
}
