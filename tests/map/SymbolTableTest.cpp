// Today's symbol tables drawn with the station's own pictures.
#include <gtest/gtest.h>

#include "map/Symbols.h"

using namespace zolt;

TEST(PictureSymbol, BothTablesFindTheNearestPicture) {
  struct Case {
    char table, symbol, picture;
  } cases[] = {
      {'/', '>', '>'},   // a picture of its own
      {'/', '-', '-'},
      {'/', 'k', '>'},   // truck: a vehicle
      {'/', '^', '\''},  // large aircraft
      {'/', 'Q', 'Q'},   // nothing near: the dot only, as before
      {'_', '_', '_'},   // an older weather row keeps its picture
      {'\\', '#', '#'},  // overlay digi
      {'\\', 'k', '>'},  // SUV
      {'\\', '^', '\''},
      {'\\', 'n', '\\'},  // red triangle
      {'D', '&', '&'},    // overlaid gateway
      {'2', 'u', '>'},    // overlaid truck
      {'\\', 'Q', '/'},   // nothing near: the object circle
  };
  for (const Case& c : cases) EXPECT_EQ(PictureSymbol(c.table, c.symbol), c.picture) << c.table << c.symbol;
}
