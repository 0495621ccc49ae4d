/*
 * Draws the title screen into the fixture's in-memory screen and checks it by text rows, single
 * pixels and the area the big letters cover. LetterExtent scans the whole screen for colour 11, so
 * each test must draw before it measures. The letter tests compare that area in the 350-line and
 * 200-line modes, and the last test bypasses the title screen to feed small point lists straight
 * to DrawVectorLetters.
 */
#include "map/TitleScreen.h"

#include "MapFixture.h"

using namespace zolt;
using namespace zolt::maptest;

namespace {

using TitleScreenTest = MapFixture;

// Lowest and highest lines holding colour 11, and the columns it spans.
struct Extent { int top = 9999, bottom = -1, left = 9999, right = -1; };
Extent LetterExtent(Station& st) {
  // With no pixel of colour 11 the start values survive (top 9999, bottom -1), so a screen without
  // letters fails the comparisons.
  Extent e;
  const Screen& s = st.io().screen;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < 640; ++x)
      if (s.Pixel(x, y) == 11) {
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
      }
  return e;
}

}  // namespace

TEST_F(TitleScreenTest, TitleBlockWarningAndNotice) {
  // Both start with values other than those expected below, so the checks prove that
  // ShowTitleScreen sets them.
  st.map.call = false;
  st.unprotoPath = "WIDE";
  ShowTitleScreen(st);
  EXPECT_EQ(TrimRight(RowText(14)), "       Z O N A L   O P E R A T I O N S   L O C A T I O N   T R A C K E R");
  EXPECT_EQ(TrimRight(RowText(16)), "           HAM Radio Version 4.03");
  EXPECT_EQ(TrimRight(RowText(18)), "           *** WARNING!   NOT TO BE USED AS AN AID TO NAVIGATION! ***");
  EXPECT_EQ(TrimRight(RowText(25)), " ***|  Packet Processing is SUSPENDED while blue-boxed PROMPTS are visible |***");
  EXPECT_EQ(Pixel(17, 200), 12);
  EXPECT_EQ(Pixel(638, 100), 14);
  EXPECT_EQ(Pixel(76, 245), 14);
  EXPECT_TRUE(st.map.call);
  EXPECT_EQ(st.unprotoPath, "RELAY");
  EXPECT_FLOAT_EQ(st.mapView.pixelsPerDegree, 40);
}

TEST_F(TitleScreenTest, FourOutlineLettersAcrossTheTop) {
  ShowTitleScreen(st);
  Extent e = LetterExtent(st);
  EXPECT_EQ(e.top, 16);      // 80 % of the design height, 16 to 128 lines down
  EXPECT_EQ(e.bottom, 128);
  EXPECT_EQ(e.left, 50);
  EXPECT_EQ(e.right, 590);
  // Each letter is a closed outline: its inside stays dark (the middle of the O).
  EXPECT_EQ(Pixel(260, 72), 0);
  EXPECT_EQ(Pixel(230, 72), 11);
  // The extent depends on the outermost pixels only; counting around each letter also catches a
  // missing middle one.
  for (int x : {110, 260, 372, 535}) EXPECT_GT(CountColour(11, x - 60, 0, x + 60, 140), 200) << x;
}

TEST_F(TitleScreenTest, OnTwoHundredLinesTheLettersShrinkOnlyVertically) {
  ASSERT_TRUE(st.io().screen.SetMode(ScreenMode::Cga200x16));
  ShowTitleScreen(st);
  EXPECT_FLOAT_EQ(st.mapView.rowScale, 0.571429f);
  Extent e = LetterExtent(st);
  EXPECT_EQ(e.left, 50);
  EXPECT_EQ(e.right, 590);
  EXPECT_EQ(e.top, 16);
  // Only the 140 is scaled, not the 20 added to it: (80 + 20) x 0.8 = 80, while the top stays at
  // 20 x 0.8 = 16.
  EXPECT_EQ(e.bottom, RoundToInt((140 * 0.571429 + 20) * 0.8));
  EXPECT_EQ(TrimRight(RowText(16)), "           HAM Radio Version 4.03");
}

TEST_F(TitleScreenTest, ALetterOfOnePointDrawsNothing) {
  ClearScreen(st);
  VectorLetter one{" 001 100 050", " 200 050"};
  DrawVectorLetters(st, &one, 1, 11);
  EXPECT_EQ(CountColour(11), 0);
  // The count in front now admits the second point, giving one line from x 100 to 200 whose middle
  // is tested.
  VectorLetter two{" 002 100 050", " 200 050"};
  DrawVectorLetters(st, &two, 1, 11);
  EXPECT_EQ(Pixel(150, 56), 11);  // (50 + 20) x 0.8
  VectorLetter shortList{" 009 100 050", " 200 050"};  // claims more points than it has
  // No expectation follows: the test passes if the call returns normally.
  DrawVectorLetters(st, &shortList, 1, 11);
}
