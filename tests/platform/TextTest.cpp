/*
 * Checks number formatting, number parsing, rounding and substring helpers against fixed results,
 * mostly as tables of input and expected output. String positions are one-based, and arguments
 * outside the text give an empty or shortened result. One test feeds the parser random decimals
 * and compares it with strtod. No state passes from one test to another.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

using namespace zolt;

// A number that is not negative has a blank where the minus sign would stand. Seven digits still
// print in full, so 1234567 stays whole, while 12345678 is rounded to 1.234568 with an exponent.
TEST(NumberText, PrintsTheWayBasicDoes) {
  struct Case { float x; const char* text; };
  const Case cases[] = {
      {5, " 5"}, {-5, "-5"}, {0.25f, " .25"}, {0, " 0"}, {0.5f, " .5"}, {-0.5f, "-.5"}, {1020, " 1020"},
      {1234567, " 1234567"}, {12345678, " 1.234568E+07"}, {1e7f, " 1E+07"}, {3.14159265f, " 3.141593"},
      {0.1f, " .1"}, {64, " 64"}, {0.125f, " .125"}, {8192, " 8192"}, {1.37143f, " 1.37143"}, {-12.5f, "-12.5"},
      {1e-10f, " 1E-10"}, {100, " 100"}, {1.5e-3f, " .0015"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.x), c.text) << c.x;
}

TEST(NumberText, NonFiniteValuesPrintAsWords) {
  EXPECT_EQ(NumberText(INFINITY), " Inf");
  EXPECT_EQ(NumberText(-INFINITY), "-Inf");
  EXPECT_EQ(NumberText(NAN), " NaN");
  EXPECT_EQ(NumberTextDouble(-INFINITY), "-Inf");
}

TEST(NumberText, DoublePrecisionKeepsFifteenDigits) {
  EXPECT_EQ(NumberTextDouble(1.0 / 3), " .333333333333333");
  EXPECT_EQ(NumberTextDouble(42), " 42");
}

// An exponent without digits is left unread, so "1E" gives 1. One too large for a double gives 0,
// where strtod would give infinity.
TEST(ParseNumber, StopsAtTheFirstOtherCharacter) {
  struct Case { const char* text; double value; };
  const Case cases[] = {
      {"  12", 12}, {"-3.5xyz", -3.5}, {"+7", 7}, {".5", 0.5}, {"1E3", 1000}, {"1E", 1}, {"abc", 0}, {"", 0},
      {"4800,N", 4800}, {" - 3", 0}, {"12.34.5", 12.34}, {"1e400", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.value) << c.text;
}

// Short decimals take a path of their own; every value must still be the
// very double strtod reads, bit for bit.
TEST(ParseNumber, ShortDecimalsReadExactlyAsStrtodReadsThem) {
  std::mt19937 rng(17);
  for (int n = 0; n < 200000; ++n) {
    std::string t = (rng() % 4 == 0) ? "-" : "";
    int whole = static_cast<int>(rng() % 9), fraction = static_cast<int>(rng() % 9);
    for (int i = 0; i < whole; ++i) t += static_cast<char>('0' + rng() % 10);
    if (fraction > 0 || whole == 0) t += '.';
    for (int i = 0; i < fraction; ++i) t += static_cast<char>('0' + rng() % 10);
    // Without digits the text is just "." or "-.", which must read as positive zero: memcmp tells
    // that from negative zero, == would not.
    double expected = whole + fraction == 0 ? 0 : std::strtod(t.c_str(), nullptr);
    double got = ParseNumber(t + "N");
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << t;
  }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(3.5), 4);
  EXPECT_EQ(RoundToInt(-2.5), -2);
  EXPECT_EQ(RoundToInt(2.51), 3);
  EXPECT_EQ(RoundToInt(1e12), 2147483647);
  EXPECT_EQ(Floor(-0.5), -1);
  EXPECT_EQ(Floor(1.99), 1);
}

TEST(Substrings, AreOneBasedAndNeverThrow) {
  EXPECT_EQ(Mid("COM1:", 4, 1), "1");
  EXPECT_EQ(Mid("COM1:", 9), "");
  EXPECT_EQ(Mid("COM1:", 0, 3), "COM");
  EXPECT_EQ(Mid("COM1:", 3), "M1:");
  EXPECT_EQ(Left("ab", 5), "ab");
  EXPECT_EQ(Right("abc", 2), "bc");
  EXPECT_EQ(Right("abc", -1), "");
  EXPECT_EQ(Find("a>b>c", ">"), 2);
  EXPECT_EQ(Find(3, "a>b>c", ">"), 4);
  EXPECT_EQ(Find(9, "a>b>c", ">"), 0);
  EXPECT_EQ(Code(""), 0);
  EXPECT_EQ(Code(Char(248)), 248);
  EXPECT_EQ(UpperCase("w3xyz-1"), "W3XYZ-1");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight(" a  "), " a");
}

// Width 10 at column 8 of a ten-column row leaves room for three characters, so only "abc" lands.
// Columns 0 and 11 lie outside the row and change nothing.
TEST(PutAt, NeverChangesTheRowWidth) {
  std::string row = "0123456789";
  PutAt(row, 8, 10, "abcdef");
  EXPECT_EQ(row, "0123456abc");
  PutAt(row, 1, 2, "XYZ");
  EXPECT_EQ(row, "XY23456abc");
  PutAt(row, 11, 5, "Q");
  PutAt(row, 0, 5, "Q");
  EXPECT_EQ(row, "XY23456abc");
  EXPECT_EQ(FitWidth("abc", 5), "abc  ");
  EXPECT_EQ(FitWidth("abcdef", 3), "abc");
}
