// Positions as operators type them, for the own station at the first run.
#include <gtest/gtest.h>

#include "core/LatLon.h"
#include "map/MapDraw.h"

using namespace zolt;

TEST(TypedPosition, TheFormsInUseGiveTheRowsPositionText) {
  struct Case {
    const char* typed;
    const char* text;  // empty: not a position
  } cases[] = {
      {"38.975 -76.49", "/3858.50N/07629.40W"},
      {"38.975,-76.49", "/3858.50N/07629.40W"},
      {"  38.975 ,  -76.49 ", "/3858.50N/07629.40W"},
      {"38.975N 76.49W", "/3858.50N/07629.40W"},
      {"-33.8688 151.2093", "/3352.13S/15112.56E"},
      {"33.8688s 151.2093e", "/3352.13S/15112.56E"},
      {"3858.50N 07629.50W", "/3858.50N/07629.50W"},
      {"3858.5N 7629.5W", "/3858.50N/07629.50W"},
      {"0 0", "/0000.00N/00000.00W"},
      {"90 180", "/9000.00N/18000.00E"},
      {"38.999999 -76", "/3900.00N/07600.00W"},  // rounds up into the next degree
      {"FM18lv", "/3853.75N/07702.50W"},
      {"fm18LV", "/3853.75N/07702.50W"},
      {"FM18", "/3830.00N/07700.00W"},
      {"JO62qm", "/5231.25N/01322.50E"},
      {"", ""},
      {"38.975", ""},
      {"91 0", ""},
      {"0 181", ""},
      {"3860.00N 07629.50W", ""},  // 60 minutes
      {"-38.9N 76W", ""},          // the hemisphere twice
      {"38.9x -76", ""},
      {"1e3 5", ""},
      {"SS18lv", ""},
      {"FM18lz", ""},
      {"FM1", ""},
      {"1 2 3", ""},
      {"38..9 -76", ""},
      {"N -76", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto p = ParseTypedPosition(c.typed);
    if (*c.text == '\0') {
      EXPECT_FALSE(p.has_value());
      continue;
    }
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->text, c.text);
  }
}

// A square's centre lies in that square, and a point of the 6-character
// square gives that square back: the two directions agree.
TEST(TypedPosition, AGridSquaresCentreIsInThatSquare) {
  for (const char* g : {"FM18lv", "JO62qm", "AA00aa", "RR99xx", "QF56od", "GG66ab"}) {
    SCOPED_TRACE(g);
    auto p = ParseTypedPosition(g);
    ASSERT_TRUE(p.has_value());
    std::string back = GridLocator(static_cast<float>(p->lat), static_cast<float>(p->lon));
    EXPECT_EQ(UpperCase(back.substr(0, 6)), UpperCase(g));
  }
}
