/*
 * Prints and frames the prompt row, the heard row and the status line, and reads typed answers.
 * Ordinary status text goes through WriteStatusLine, which either prints at once through
 * PrintStatusRow, skipping unchanged cells, or during a burst changes an image that
 * EndStatusLineBurst prints. A link notice holds the line for a few seconds: ordinary text
 * arriving meanwhile is dropped, while further notices queue until ShowWaitingNotice is called.
 * The kept row contents and the burst image live in st.statusRows, the notices in st.rx.
 */
#include "core/TextRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Facade.h"

namespace zolt {

float RowHeight(const Station& st) { return 14.0f * st.mapView.rowScale; }

void OpenPrompt(Station& st) {
  PrintAt(st, 23, 1, Spaces(79));
  float h = RowHeight(st);
  // The frame reaches one pixel above row 23 and onto the first pixel line of row 24: with
  // 14-pixel rows it runs from y 307 to 322.
  DrawBox(st, 0, 22 * h - 1, 639, 23 * h, FrameColour::Prompt);
  Locate(st, 23, 2);
}

void ClosePrompt(Station& st) {
  PrintAt(st, 23, 1, Spaces(80));
  float h = RowHeight(st);
  // The frame is taken away by drawing it again in the background colour, so its coordinates must
  // stay the same as in OpenPrompt.
  DrawBox(st, 0, 22 * h - 1, 639, 23 * h, Scr(st).Background());
}

std::string ReadKeyAnswer(Station& st) {
  float start = SecondsSinceMidnight(st);
  for (;;) {
    std::string k = PollKey(st);
    if (!k.empty()) return k == "\r" ? std::string() : UpperCase(k);
    // The absolute difference also ends the wait when the clock jumps back: from 86399 to 0 at
    // midnight it is 86399, so the question ends at once instead of waiting for most of a day.
    if (std::fabs(SecondsSinceMidnight(st) - start) >= 15) return {};
    st.io().PromptWait();
  }
}

std::string WaitKeyAnswer(Station& st) {
  std::string k;
  while ((k = PollKey(st)).empty()) st.io().PromptWait();
  return k == "\r" ? std::string() : UpperCase(k);
}

void ClearStatusLine(Station& st) { PrintAt(st, 25, 1, Spaces(80)); }

std::string ReadAnswer(Station& st, std::string_view prompt, int maxLength) { return ReadLine(st, prompt, maxLength); }

std::optional<double> ReadNumberAnswer(Station& st, std::string_view prompt, int maxLength) {
  return ReadNumber(st, prompt, maxLength);
}

void FrameRows(Station& st, int first, int last, int colour, int right) {
  float h = RowHeight(st);
  // The bottom edge stays inside the last row: row 25 alone at 14 pixels runs from y 336 to 349.
  // FrameTextRow goes one pixel further down.
  DrawBox(st, 0, (first - 1) * h, right, last * h - 1, colour);
}

void ShowNotice(Station& st, std::string_view text, int colour) {
  PrintAt(st, 25, 1, FitWidth(text, 80));
  FrameRows(st, 25, 25, colour);
}

void ShowTopNotice(Station& st, std::string_view text, int colour) {
  PrintAt(st, 1, 60, text);
  FrameToGoBox(st, colour);
}

void FrameToGoBox(Station& st, int colour) { DrawBox(st, 404, 0, 639, RowHeight(st), colour); }

void FrameAutoTrack(Station& st) { DrawBox(st, 180, 0, 354, RowHeight(st), FrameColour::Info); }

void FrameOutgoingMessages(Station& st, int colour) {
  float h = RowHeight(st);
  DrawBox(st, 0, st.tx.windowTop, 638, st.tx.windowTop + static_cast<float>(st.outCount) * h, colour);
}

void FrameMessageWindow(Station& st, int colour) {
  DrawBox(st, 0, st.tx.windowTop, 638, 23 * RowHeight(st), colour);
}

void FrameTextRow(Station& st, int row, int colour) {
  float h = RowHeight(st);
  DrawBox(st, 0, (row - 1) * h, 639, row * h, colour);
}

void PrintStatusRow(Station& st, int row, int column, std::string_view text) {
  Screen& s = Scr(st);
  StatusRows& rows = st.statusRows;  // its pixels are drawn when the screen is next used
  // Any row but 24 uses the record of row 25, so callers must pass one of these two.
  std::string& shown = row == 24 ? rows.shownRow24 : rows.shownRow25;
  // Anything drawn since (a frame over the row, another print) makes the
  // cells untrustworthy: then the whole text is printed.
  if (shown.size() != TEXT_COLS || rows.shownFg != s.Foreground() || rows.shownBg != s.Background() ||
      rows.shownGeneration != s.Generation()) {
    // Both rows are forgotten together because they share one record of colours and generation.
    // The null character marks an unknown cell; a blank would claim that a blank is on the screen.
    rows.shownRow24.assign(TEXT_COLS, '\0');
    rows.shownRow25.assign(TEXT_COLS, '\0');
    rows.shownFg = s.Foreground();
    rows.shownBg = s.Background();
  }
  // Cuts the text at the row's end: on 80 columns, a text starting at column 76 keeps at most 5
  // characters.
  int n = std::min(Length(text), TEXT_COLS + 1 - column);
  auto first = static_cast<std::size_t>(column - 1);
  static constexpr char UNKNOWN[TEXT_COLS] = {};
  if (n > 0 && std::memcmp(shown.data() + first, UNKNOWN, static_cast<std::size_t>(n)) == 0) {
    // Nothing of the row is known to be on the screen (a frame was drawn
    // over it, as after every beacon): the text is printed whole.
    auto whole = text.substr(0, static_cast<std::size_t>(n));
    rows.Put(row, column, whole);
    shown.replace(first, whole.size(), whole);
    Locate(st, row, std::min(column + n, TEXT_COLS));
    rows.shownGeneration = s.Generation();
    return;
  }
  // A cell may be skipped only if the kept record and the screen's own text both hold the wanted
  // character.
  auto same = [&](int i) {
    int c = column + i;
    char ch = text[static_cast<std::size_t>(i)];
    return shown[static_cast<std::size_t>(c - 1)] == ch && s.TextAt(row, c) == ch;
  };
  // Runs of a few equal cells are printed over anyway: every print has its
  // own cost.
  constexpr int MIN_SKIP = 8;
  int from = 0;  // first cell not yet printed or skipped
  // Cells from up to i are still to be printed, and i to j is a run of equal ones. With 20 cells
  // of which 3 and 6 differ, the runs of 3 and 2 are too short to skip, so cells 0 to 6 go out in
  // one print and the rest is skipped. The condition allows i to equal n, so that a change in the
  // last cell is still printed.
  for (int i = 0; i <= n;) {
    int j = i;
    while (j < n && same(j)) ++j;
    if (j - i >= MIN_SKIP || j == n) {
      if (i > from) {
        rows.Put(row, column + from, text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(i - from)));
        for (int k = from; k < i; ++k) shown[static_cast<std::size_t>(column + k - 1)] = text[static_cast<std::size_t>(k)];
      }
      from = j;
    }
    if (j == n) break;
    i = j + 1;
  }
  // The cursor moves behind the text even when no cell needed printing, held at the last column.
  Locate(st, row, std::min(column + n, TEXT_COLS));
  // Read after this function's own prints, so that they are not taken for foreign drawing at the
  // next call.
  rows.shownGeneration = s.Generation();
}

namespace {

bool StatusLineShown(const Station& st) { return !(st.hooked || st.showRawLines || st.map.bordersShown); }

// Whether the link notice shown still holds the status line; a clock that
// went back (midnight, a clock set anew) ends the hold.
bool NoticeHolds(Station& st) {
  ReceiveState& rx = st.rx;
  if (!rx.noticeHeld) return false;
  float since = SecondsSinceMidnight(st) - rx.noticeShownAt;
  if (since >= 0 && since < LINK_NOTICE_HOLD) return true;
  // No timer ends the hold; it is cleared by the first call that finds it over.
  rx.noticeHeld = false;
  return false;
}

void WriteStatusLine(Station& st, int column, std::string_view text);

void ShowNoticeNow(Station& st, std::string_view text) {
  ReceiveState& rx = st.rx;
  if (!StatusLineShown(st)) return;  // nowhere to show it: not held either
  // A write at column 5 blanks the whole row, while one at column 1 replaces only the cells it
  // covers. Without this step the end of a longer old text would stay behind the notice.
  WriteStatusLine(st, 5, "");
  WriteStatusLine(st, 1, text);
  rx.noticeHeld = true;
  rx.noticeShownAt = SecondsSinceMidnight(st);
  rx.noticeShown = text;
}

}  // namespace

void ShowOnStatusLine(Station& st, int column, std::string_view text) {
  if (NoticeHolds(st)) return;
  WriteStatusLine(st, column, text);
}

void ShowLinkNotice(Station& st, std::string_view text) {
  ReceiveState& rx = st.rx;
  bool held = NoticeHolds(st);
  const std::string& last = rx.waitingNotices.empty() ? rx.noticeShown : rx.waitingNotices.back();
  // Only the latest notice is compared: A, A shows A once, but A, B, A queues both B and the
  // second A. Once the hold is over and nothing waits, the same text is shown again.
  if ((held || !rx.waitingNotices.empty()) && text == last) return;
  // A notice that finds others waiting joins them even when the hold has just ended, so notices
  // keep their order of arrival.
  if (!held && rx.waitingNotices.empty()) {
    ShowNoticeNow(st, text);
    return;
  }
  if (rx.waitingNotices.size() >= MAX_WAITING_NOTICES) rx.waitingNotices.pop_front();
  rx.waitingNotices.emplace_back(text);
}

bool ShowWaitingNotice(Station& st) {
  ReceiveState& rx = st.rx;
  if (rx.waitingNotices.empty() || NoticeHolds(st)) return false;
  std::string text = std::move(rx.waitingNotices.front());
  rx.waitingNotices.pop_front();
  ShowNoticeNow(st, text);
  return true;
}

float WaitingNoticeDueIn(Station& st) {
  if (st.rx.waitingNotices.empty()) return -1;
  if (!NoticeHolds(st)) return 0;
  // A notice shown at 1000 and asked about at 1001.5 gives 2.5 seconds.
  return st.rx.noticeShownAt + LINK_NOTICE_HOLD - SecondsSinceMidnight(st);
}

namespace {

void WriteStatusLine(Station& st, int column, std::string_view text) {
  if (!StatusLineShown(st)) return;
  if (column < 1 || column > 79) return;
  // The text never reaches column 80: from column 1 at most 79 characters are kept, from column 5
  // at most 75.
  std::string_view shown = text.substr(0, static_cast<std::size_t>(80 - column));
  StatusRows& rows = st.statusRows;
  if (rows.inBurst) {
    // Written into the kept image in place: this runs twice for every line.
    std::string& image = rows.burstImage;
    if (image.size() != TEXT_COLS) image = Scr(st).TextRow(25);
    if (column != 1) {
      // As in a direct print, a write past column 1 wipes what stood before it, so a tag at column
      // 1 must be written after the text it belongs to.
      image.assign(static_cast<std::size_t>(column - 1), ' ');
      image.append(shown);
      image.resize(TEXT_COLS, ' ');
    } else {
      image.replace(0, shown.size(), shown);
    }
    rows.burstDirty = true;
    // The last write's colours apply to the whole row when the burst is printed.
    rows.burstFg = Scr(st).Foreground();
    rows.burstBg = Scr(st).Background();
    return;
  }
  if (column != 1) {
    // The whole row: blanks before the text and after it.
    PrintStatusRow(st, 25, 1, Spaces(column - 1) + FitWidth(shown, 81 - column));
  } else {
    PrintStatusRow(st, 25, 1, shown);
  }
}

}  // namespace

void BeginStatusLineBurst(Station& st) {
  st.statusRows.inBurst = true;
  // Starting from the row as it stands keeps cells that the burst does not write. A second Begin
  // before End would discard the image's unprinted writes, so bursts must not be nested.
  st.statusRows.burstImage = Scr(st).TextRow(25);
}

void EndStatusLineBurst(Station& st) {
  StatusRows& rows = st.statusRows;
  rows.inBurst = false;
  if (!rows.burstDirty) return;
  rows.burstDirty = false;
  Screen& s = Scr(st);
  // PrintStatusRow takes its colours from the screen, so the burst's are set for the print and the
  // current ones put back afterwards.
  int fg = s.Foreground(), bg = s.Background();
  s.SetColor(rows.burstFg, rows.burstBg);
  PrintStatusRow(st, 25, 1, rows.burstImage);
  s.SetColor(fg, bg);
}

void ShowHeardRow(Station& st, std::string_view text) {
  PrintStatusRow(st, 24, 1, text);
  float h = RowHeight(st);
  st.statusRows.Frame(0, 23 * h, 639, 24 * h, FrameColour::Confirm);  // as FrameTextRow draws it
}

void ShowListsFull(Station& st) {
  PrintAt(st, 23, 1, "***  ARRAYS ARE FULL.  DELETE SOME STATIONS FROM EITHER THE  P  or L  LISTS ***");
  float h = RowHeight(st);
  // The same box as the prompt's, so ClosePrompt clears this warning as well.
  DrawBox(st, 0, 22 * h - 1, 639, 23 * h, FrameColour::Warning);
}

}  // namespace zolt
