#include "core/StatusRows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace zolt;

// The status rows' owner puts its text and frames on one screen, the same
// prints and boxes go straight onto another; whatever else is drawn between
// them (most of it on and around the status rows), both must read back the
// same at every look: text, cursor, last line and pixels.
TEST(StatusRows, ReadBackAsIfDrawnAtOnce) {
  for (unsigned seed = 1; seed <= 25; ++seed) {
    std::srand(seed);
    auto pick = [](int n) { return std::rand() % n; };
    auto nearRows = [&] { return pick(4) ? 300.0 + pick(60) - 10 : static_cast<double>(pick(360) - 5); };
    Screen now, later;
    StatusRows rows(later);
    Screen::Layer nowLayer, laterLayer;
    const int h = 14;
    // Mostly row 24's frame in the colour of a heard line, now and then
    // another colour, which the last one does not cover.
    auto frameColour = [&] { return pick(4) ? 10 : pick(16); };
    for (int step = 0; step < 300; ++step) {
      const int kind = pick(20);
      const int row = pick(4) ? 23 + pick(3) : 1 + pick(25), col = 1 + pick(80), fg = pick(16), bg = pick(16);
      const int statusRow = 24 + pick(2);
      std::string text(static_cast<std::size_t>(pick(85)), static_cast<char>('A' + pick(26)));
      const double x1 = pick(700) - 30, y1 = nearRows(), x2 = pick(700) - 30, y2 = nearRows();
      const int colour = pick(16), frame = frameColour();
      const int n = pick(100), radius = pick(40), clear = pick(8);
      const double a1 = pick(7), a2 = pick(7);
      if (kind < 4) {
        now.SetColor(fg, bg), later.SetColor(fg, bg);
        now.Locate(statusRow, col);
        now.Print(text.substr(0, static_cast<std::size_t>(TEXT_COLS + 1 - col)), PrintEnd::Semicolon);
        rows.Put(statusRow, col, text);
      } else if (kind < 7) {
        now.DrawBox(0, 23 * h, 639, 24 * h, frame);
        rows.Frame(0, 23 * h, 639, 24 * h, frame);
      } else {
        for (Screen* s : {&now, &later}) {
          switch (kind) {
            case 7: case 8: case 9:
              s->SetColor(fg, bg);
              s->Locate(row, col);
              s->Print(text, PrintEnd::Semicolon);
              break;
            case 10: s->DrawBox(x1, y1, x2, y2, colour); break;
            case 11: s->DrawLine(x1, y1, x2, y2, colour); break;
            case 12: s->FillBox(x1, y1, x2, y2, colour); break;
            case 13: s->DrawCircle(x1, y1, radius, colour); break;
            case 14: s->SetPixel(x1, y1, colour); break;
            case 15: s->Locate(row, col), s->PrintSpaces(n); break;
            case 16: s->Locate(row, col), s->Tab(1 + n % 80); break;
            case 17:
              if (clear == 0) s->ClearScreen();
              else if (clear < 4) s->Keep(s == &now ? nowLayer : laterLayer);
              else s->PutBack(s == &now ? nowLayer : laterLayer);
              break;
            default: s->DrawArc(x1, y1, radius, colour, a1, a2); break;
          }
        }
      }
      const std::string at = "seed " + std::to_string(seed) + " step " + std::to_string(step);
      ASSERT_EQ(later.TextDump(), now.TextDump()) << at;
      ASSERT_EQ(later.CursorRow(), now.CursorRow()) << at;
      ASSERT_EQ(later.CursorCol(), now.CursorCol()) << at;
      ASSERT_EQ(later.lastX1, now.lastX1) << at;
      ASSERT_EQ(later.lastY2, now.lastY2) << at;
      const int px = pick(640), py = 280 + pick(70);
      if (pick(10) == 0) {
        ASSERT_EQ(later.Pixel(px, py), now.Pixel(px, py)) << at;
      }
      if (pick(25) == 0) {
        ASSERT_EQ(later.Pixels(), now.Pixels()) << at;
      }
    }
    ASSERT_EQ(later.Pixels(), now.Pixels()) << "seed " << seed;
  }
}

// Row 24 rewritten and framed for each of many lines heard, row 25 after
// each: the text is there at once and every line tells a window that the
// screen changed; a look shows what drawing each line at once would show
// (row 25's top pixel row over the frame's bottom edge where it was printed).
TEST(StatusRows, HeardLinesShowTheirTextAtOnceAndTheirLastPixelsWhenLookedAt) {
  Screen now, later;
  StatusRows rows(later);
  for (int line = 0; line < 50; ++line) {
    const std::string heard = "Bcn:N0CALL-" + std::to_string(line), status = "Hrd:" + std::to_string(line);
    const uint64_t before = later.Generation();
    rows.Put(24, 1, heard);
    rows.Frame(0, 322, 639, 336, 10);
    rows.Put(25, 1, status);
    EXPECT_GT(later.Generation(), before);
    now.Locate(24, 1), now.Print(heard, PrintEnd::Semicolon);
    now.DrawBox(0, 322, 639, 336, 10);
    now.Locate(25, 1), now.Print(status, PrintEnd::Semicolon);
  }
  EXPECT_EQ(later.TextRow(24).substr(0, 13), "Bcn:N0CALL-49");
  EXPECT_EQ(later.TextRow(25).substr(0, 6), "Hrd:49");
  EXPECT_EQ(later.Pixels(), now.Pixels());
}

// The station and its screen end in either order (a window's platform may
// be closed before the station record goes): nothing is left held by, or
// asked of, the one that is gone.
TEST(StatusRows, EitherTheScreenOrTheOwnerMayGoFirst) {
  {
    auto screen = std::make_unique<Screen>();
    StatusRows rows(*screen);
    rows.Put(24, 1, "screen first");
    screen.reset();
  }
  Screen screen;
  {
    StatusRows rows(screen);
    screen.SetColor(14, 1);
    rows.Put(25, 1, " owner first");
  }
  EXPECT_EQ(screen.Pixel(0, 340), 1) << "what it held is drawn as it goes";
}
