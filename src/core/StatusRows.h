#pragma once
// The one owner of what is drawn on the status rows (text rows 24 and 25)
// and row 24's frame.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Screen.h"

namespace zolt {

// Rows 24 and 25 are rewritten for every line heard (row 25 twice), and row
// 24 is framed again each time, yet an operator sees only how they stand
// when the screen is next shown; drawing every state cost a tenth of the
// time of taking lines in. So their text goes on the grid at once (the
// cursor and every read of the text see it then), while their pixels and the
// frame are drawn once, when the screen is next looked at or drawn over
// them: at most once for each picture the window shows, however many lines
// a turn hears. They are drawn in the order they were made (cells printed
// before the last frame, the frame, cells printed after it), so the pixels
// are always those of drawing at once.
//
// A burst of lines (Begin/EndStatusLineBurst in core/TextRows.h) goes
// further and changes what is seen: row 25's writes during it gather in
// an image, printed here once at its end.
class StatusRows final : public Screen::Holder {
 public:
  explicit StatusRows(Screen& screen) : screen_(&screen) {}
  // Whichever of the two goes first, nothing is left held: the screen has
  // its holder draw as it goes, the owner has the screen draw what it holds.
  ~StatusRows() {
    if (holding_) screen_->Forget(*this);
  }
  StatusRows(const StatusRows&) = delete;
  StatusRows& operator=(const StatusRows&) = delete;

  // `text` at row 24 or 25 from `column`, cut at the row's end, in the
  // screen's colours, as PrintAt would put it; the cursor is left behind it.
  void Put(int row, int column, std::string_view text);
  // Row 24's frame, as DrawBox would draw it.
  void Frame(double x1, double y1, double x2, double y2, int colour);
  void DrawHeld(Screen& screen) override;

  // What was last printed on rows 24 and 25 ('\0': not known to be on the
  // screen), in which colours, and the screen's drawing count after it: a
  // print rewrites only the cells that change while nothing else drew.
  std::string shownRow24, shownRow25;
  int shownFg = -1, shownBg = -1;
  uint64_t shownGeneration = 0;

  // The status line's image during a burst of lines and the colours of its
  // last write.
  bool inBurst = false;
  bool burstDirty = false;
  std::string burstImage;
  int burstFg = 15, burstBg = 0;

 private:
  // Columns 1 to 80 of a row, one bit each: a look at a busy channel's
  // screen finds them for every line.
  struct Columns {
    std::array<uint64_t, 2> bits{};
    static Columns Range(int first, int last);
    Columns& operator|=(const Columns& other);
    Columns& Without(const Columns& other);
    // The next run of columns from `column` on; false when none is left.
    bool NextRun(int& column, int& last) const;
  };
  static void DrawOwed(Screen& screen, std::array<Columns, 2>& rows);

  Screen* screen_;
  bool holding_ = false;  // the screen will ask for DrawHeld
  // Cells of rows 24 and 25 whose pixels are owed, printed before the last
  // frame and after it.
  std::array<Columns, 2> beforeFrame_{}, afterFrame_{};
  bool frameOwed_ = false;
  double frameX1_ = 0, frameY1_ = 0, frameX2_ = 0, frameY2_ = 0;
  int frameColour_ = 0;
};

}  // namespace zolt
