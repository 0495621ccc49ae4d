/*
 * Keeps one mark per text cell of the map, zero for free, so that labels can be placed without
 * overlapping. A label tests its whole run of cells before it marks the first.
 */
#include "map/LabelCells.h"

#include <algorithm>

namespace zolt {

namespace {

constexpr std::size_t CELLS = static_cast<std::size_t>(TEXT_ROWS * TEXT_COLS);

// Calls `step` with the index of every cell of the label and its trailing
// column on the grid, until it says false.
template <class Step>
bool EachCell(int row, int col, int length, Step step) {
  // A row off the grid has no cells to visit, so a claim there succeeds and marks nothing.
  if (row < 1 || row > TEXT_ROWS) return true;
  // The sum is the column just after the text: length 4 at column 10 covers 10 to 14.
  const int last = std::min(TEXT_COLS, col + length);
  for (int c = std::max(1, col); c <= last; ++c)
    if (!step(static_cast<std::size_t>((row - 1) * TEXT_COLS + (c - 1)))) return false;
  return true;
}

}  // namespace

bool CrowdedMap(const Station& st) { return st.rx.modern && st.sizes.posits > MAX_POSITS; }

bool LabelsKeptApart(const Station& st) { return CrowdedMap(st); }

void ClearLabelCells(MapState& m) { m.labelCells.assign(CELLS, 0); }

void ClearStationLabelCells(MapState& m) {
  m.labelCells.resize(CELLS, 0);
  for (std::uint64_t& c : m.labelCells)
    if (c != PLACE_LABEL) c = 0;
}

bool ClaimLabelCells(MapState& m, int row, int col, int length, std::uint64_t kind, bool overPlaces) {
  m.labelCells.resize(CELLS, 0);
  auto free = [&](std::size_t i) {
    const std::uint64_t c = m.labelCells[i];
    return c == 0 || (overPlaces && c == PLACE_LABEL);
  };
  if (!EachCell(row, col, length, free)) return false;
  EachCell(row, col, length, [&](std::size_t i) {
    m.labelCells[i] = kind;
    return true;
  });
  return true;
}

}  // namespace zolt
