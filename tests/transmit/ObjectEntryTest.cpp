/*
 * Feeds keystrokes to the questions for placing map objects and moving the own station, then reads
 * the result from the station tables and the screen rows. Answers must be queued before the call
 * and in the order the questions come, because ChooseSymbol, AddObject and MoveStation read them
 * as they run. Objects go into PositList from row 1 up and are counted in positCount; row 0 is the
 * own station and stays outside that count. The refusal cases matter as much as the entries: a
 * refused or abandoned object must leave both counts unchanged.
 */
#include "transmit/ObjectEntry.h"

#include <gtest/gtest.h>

#include "../devices/DeviceTestSupport.h"
#include "core/Facade.h"

using namespace zolt;
using zolt::test::DeviceStation;

// W opens a second menu, so its cases queue two keys; Enter or an arrow key there gives an empty
// symbol, as Enter does in the first menu. Letters are not simply copied: Z gives "z" but Y gives
// "Y", while marks such as * stand for themselves.
TEST(ChooseSymbol, MenuLettersAndTheWeatherMenu) {
  struct Case { std::vector<std::string> keys; const char* in; const char* out; };
  const Case cases[] = {
      {{"A"}, "/", "'"},  {{"b"}, "/", "["},  {{"@"}, "/", "@"},   {{"T"}, "/", "\\"}, {{"W", "R"}, "/", "\""},
      {{"W", "H"}, "/", "H"}, {{"W", "w"}, "/", "_"}, {{"W", "$"}, "/", "$"}, {{"W", "\r"}, "/", ""},
      {{"\r"}, "/", ""},  {{"1"}, "/", "/"},  {{"`"}, "/", "`"},   {{"*"}, "/", "*"},  {{"Z"}, "/", "z"},
      {{"Y"}, "/", "Y"},  {{"V"}, ";", ">"},  {{std::string("\0H", 2)}, ">", ">"},  // an arrow key: no letter
      {{"W", std::string("\0H", 2)}, "/", ""},
  };
  for (const Case& c : cases) {
    DeviceStation d;
    for (const std::string& k : c.keys) d.Key(k);
    std::string symbol = c.in;
    ChooseSymbol(d.st, symbol);
    EXPECT_EQ(symbol, c.out) << c.keys[0];
    // A key left over would be taken as the answer to the next question, so the choice must use up
    // exactly what was queued.
    EXPECT_FALSE(d.hp.KeysPending());
  }
}

TEST(ChooseSymbol, ATimeOutGivesNoChoice) {
  DeviceStation d;
  d.idleAllowance = 20;
  // Starts from a real symbol to show that a time-out clears it instead of keeping the old one.
  std::string symbol = ">";
  ChooseSymbol(d.st, symbol);
  EXPECT_EQ(symbol, "");
  EXPECT_EQ(d.Row(25), " Node Object Portable Qth Rail Ship Triangle U Vehicle Weathr dXclustr Yacht Z");
}

namespace {

// Answers for a new object: name, symbol key, course, speed, comment, time, confirmation.
void NewObject(DeviceStation& d, const std::string& name, const std::string& symbolKey, const std::string& course,
               const std::string& speed, const std::string& comment, const std::string& time, const std::string& yn) {
  d.Answers({name});
  // The symbol is a single keystroke and not a line of text, so it is queued by itself between the
  // name and the remaining answers.
  d.Key(symbolKey);
  d.Answers({course, speed, comment, time, yn});
}

// Nineteen characters, the exact width of columns 25 to 43 in a row: slash, eight for latitude,
// slash, nine for longitude.
const char* CURSOR = "/3900.00N/07630.00W";

}  // namespace

TEST(AddObject, TheAnswersMakeTheObjectRow) {
  struct Case {
    const char* name; const char* key; const char* course; const char* speed; const char* comment; const char* time;
    const char* row;  // from column 18; "NOW" stands for the current Dtg
  };
  // Numbers are fitted to fixed widths: course 5 becomes 005, speed 1234 keeps its last three
  // digits as 234, and time 1230 becomes 001230. With course and speed both empty, the comment
  // follows the symbol directly; otherwise "ccc/sss/" comes between them. An empty comment is
  // stored as "object", and Enter for the symbol gives "/".
  const Case cases[] = {
      {"FIRE1", "F", "", "", "Brush fire", "", "+NOW/3900.00N/07630.00W:Brush fire"},
      {"FIRE1", "F", "", "", "", "", "+NOW/3900.00N/07630.00W:object"},
      {"SHIP", "S", "5", "1234", "", "", "+NOW/3900.00N/07630.00Ws005/234/object"},
      {"SHIP", "S", "90", "12", "Outbound", "1230", "+001230/3900.00N/07630.00Ws090/012/Outbound"},
      {"lower", "\r", "", "", "", "", "+NOW/3900.00N/07630.00W/object"},
  };
  for (const Case& c : cases) {
    DeviceStation d;
    d.st.lastCommand = "ADD";
    NewObject(d, c.name, c.key, c.course, c.speed, c.comment, c.time, "y");
    AddObject(d.st, CURSOR);
    std::string expect = c.row;
    if (expect.substr(1, 3) == "NOW") expect = "+" + d.st.Dtg + expect.substr(4);
    ASSERT_EQ(d.st.positCount, 1) << c.name;
    EXPECT_EQ(d.st.PositList[1].Cols(1, 10), FitWidth(c.name, 10));
    EXPECT_EQ(d.st.PositList[1].Trimmed().substr(17), expect) << c.name;
    EXPECT_EQ(d.st.latestCount, 1);
    std::string comment = *c.comment ? c.comment : "object";
    // The Latest row takes columns 1 to 25, through the slash after the time, and then the
    // comment, so position, symbol, course and speed are absent from it.
    EXPECT_EQ(d.st.LatestList[1].Trimmed(), d.st.PositList[1].Cols(1, 25) + comment);
    EXPECT_EQ(d.st.PositList[1].txPeriod, 5);
    // Due immediately: the first transmission does not wait out the five-second period.
    EXPECT_EQ(d.st.PositList[1].nextTx, SecondsSinceMidnight(d.st));
    EXPECT_FALSE(d.hp.KeysPending());
  }
}

TEST(AddObject, CommentQuestionFollowsCourseAndSpeed) {
  struct Case { const char* course; const char* speed; const char* question; };
  const Case cases[] = {
      {"", "", "Enter new or modified comments (or hit CR)?"},
      {"10", "", "Enter new or modified comments (or hit CR if same)?"},
      {"", "3", "Enter new or modified comments (or hit CR if same)?"},
  };
  for (const Case& c : cases) {
    DeviceStation d;
    d.st.lastCommand = "ADD";
    d.Answers({"CP1"});
    d.Key("C");
    d.Answers({c.course, c.speed});
    // The keys run out at the comment question: the row shows it.
    std::string seen;
    // The first time the keys run out, the question on row 23 is recorded and the rest is
    // answered, ending in N. A second time means an unexpected question, and the throw ends the
    // case instead of letting it idle on.
    d.hp.onIdle = [&](double s) {
      if (!d.hp.KeysPending()) {
        if (!seen.empty()) throw zolt::test::OutOfKeys();
        seen = d.Row(23);
        d.Answers({"a,b", "", "n"});  // commas are part of the comment
      }
      d.hp.Advance(s);
    };
    AddObject(d.st, CURSOR);
    EXPECT_EQ(Left(seen, Length(c.question)), c.question) << c.course << "/" << c.speed;
    EXPECT_EQ(d.st.positCount, 0) << "N keeps the tables as they were";
  }
}

TEST(AddObject, RefusalsLeaveTheTablesAsTheyWere) {
  DeviceStation d;
  d.st.lastCommand = "ADD";
  // An empty name abandons the entry at once; no further answers are queued.
  d.Answers({""});
  AddObject(d.st, CURSOR);
  EXPECT_EQ(d.st.positIndex, 0);
  EXPECT_EQ(d.st.positCount, 0);
  EXPECT_EQ(d.st.PositList[1].Trimmed(), "");
  // Answers other than Y and N are beeped at and asked again; N abandons.
  NewObject(d, "OBJ", "O", "", "", "", "", "maybe");
  d.Answers({"n"});
  AddObject(d.st, CURSOR);
  EXPECT_EQ(d.st.positCount, 0);
  EXPECT_EQ(d.st.latestCount, 0);
  EXPECT_GE(d.hp.Tones().size(), 1u);
  // Text where course, speed or time digits belong is asked again.
  d.Answers({"OBJ"});
  d.Key("O");
  // Three answers are refused here: "east" before 9, "fast" before 12 and "noon" before 1230. The
  // empty one between them is the comment, which is why the row ends in "object".
  d.Answers({"east", "9", "fast", "12", "", "noon", "1230", "y"});
  AddObject(d.st, CURSOR);
  ASSERT_EQ(d.st.positCount, 1);
  EXPECT_EQ(d.st.PositList[1].Trimmed().substr(17), "+001230/3900.00N/07630.00W/009/012/object");
  EXPECT_FALSE(d.hp.KeysPending());
}

TEST(AddObject, TheEightiethRowAndThenTheListsAreFull) {
  DeviceStation d;
  // Fills rows 1 to MAX_POSITS - 1, leaving exactly one free. The last row has index MAX_POSITS,
  // as row 0 is the own station.
  for (int i = 1; i < MAX_POSITS; ++i)
    d.st.PositList[static_cast<std::size_t>(i)] = FitWidth("K" + std::to_string(i), 10) + "141000 !******/3830.00N/07615.00W-";
  d.st.positCount = MAX_POSITS - 1;
  d.st.lastCommand = "ADD";
  NewObject(d, "LAST", "K", "", "", "", "", "Y");
  AddObject(d.st, CURSOR);
  EXPECT_EQ(d.st.positCount, MAX_POSITS);
  EXPECT_EQ(d.st.PositList[MAX_POSITS].Cols(1, 4), "LAST");
  // No answers are queued for this call, so the full table has to be noticed before the first
  // question.
  AddObject(d.st, CURSOR);
  EXPECT_EQ(d.Row(23), "***  ARRAYS ARE FULL.  DELETE SOME STATIONS FROM EITHER THE  P  or L  LISTS ***");
  EXPECT_EQ(d.st.positCount, MAX_POSITS);
}

TEST(AddObject, APositionThatIsNoPositionIsRefused) {
  // One defect each: letters in the minutes, a wrong hemisphere letter, a missing one, a misplaced
  // slash, a blank latitude and a comma for the decimal point. No keys are queued, so the refusal
  // must come before any question.
  for (const char* p : {"/39AB.00N/07630.00W", "/3900.00X/07630.00W", "/3900.00N/07630.00", "3900.00N//07630.00W",
                        "/       N/07630.00W", "/3900,00N/07630.00W"}) {
    DeviceStation d;
    d.st.lastCommand = "ADD";
    AddObject(d.st, p);
    EXPECT_EQ(d.st.positCount, 0) << p;
    EXPECT_NE(d.Row(25).find("Position not understood"), std::string::npos) << p;
  }
}

TEST(AddObject, TheCursorReadOutWithBlankDecimalsIsFilledIn) {
  struct Case { const char* given; const char* stored; };
  // Blanks are filled only where the value stays clear: missing decimals become .00, a missing
  // last digit becomes 0, and a blank leading longitude digit becomes 0. A latitude with no digits
  // at all is still refused, as the test above shows.
  const Case cases[] = {{"/3830   N/07615   W", "/3830.00N/07615.00W"},
                        {"/3830.5 N/07615.2 W", "/3830.50N/07615.20W"},
                        {"/3830.25N/ 7615.25W", "/3830.25N/07615.25W"}};
  for (const Case& c : cases) {
    DeviceStation d;
    d.st.lastCommand = "ADD";
    NewObject(d, "CP", "O", "", "", "", "", "y");
    AddObject(d.st, c.given);
    EXPECT_EQ(d.st.PositList[1].Cols(25, 19), c.stored) << c.given;
  }
}

TEST(MoveStation, TheOwnRowMovesAndItsReportIsDue) {
  DeviceStation d;
  d.st.lastCommand = "FIX";
  d.st.positIndex = 0;
  d.st.firstRun = true;
  // There is no name to give, so the answers begin with the symbol key.
  d.Key("\r");
  d.Answers({"", "", "", "", "Y"});
  MoveStation(d.st, "/3910.50N/07705.25W");
  // Twenty-six characters from column 18: the plus sign, six of time and nineteen of position.
  EXPECT_EQ(d.Own().substr(17, 26), "+" + d.st.Dtg + "/3910.50N/07705.25W");
  EXPECT_EQ(d.st.tx.positTxPeriod, 5);
  EXPECT_EQ(d.st.tx.positNextTx, SecondsSinceMidnight(d.st));
  EXPECT_FALSE(d.st.firstRun);
  EXPECT_FALSE(d.st.hooked);
  EXPECT_EQ(d.st.positCount, 0);
}
