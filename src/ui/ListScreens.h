#pragma once
// The full-screen text lists of the station tables: LATEST, POSITS, ALL,
// ONLY FROM, one symbol type, DIGIPEATERS and WHEN HEARD; their paging in
// steps of 16 rows, the row marker and the sorting of both lists by time.
#include <string>

#include "core/Station.h"

namespace zolt {

void ShowLatestScreen(Station& st);
void ShowPositsScreen(Station& st);
void ShowDigiScreen(Station& st);
void ShowWhenHeardScreen(Station& st);
void ShowAllScreen(Station& st);
void ShowOnlyFrom(Station& st, int row);
void ShowOneType(Station& st, const std::string& symbol);
void OrderLists(Station& st);

// Page bounds of a list over `count` rows; the page number goes on row 5
// when there is more than one page.
void PageBounds(int& first, int& last, int count);
std::string PageNumberText(int first, int count);

// The POSITS screen line of row i: call, mark, columns 11-80.
std::string PositsLine(const Station& st, int i);
char PositsMark(const Station& st, int i);

// The row marker of the list screens.
bool OnListScreen(const Station& st);
void ResetRowMarker(Station& st);
void MoveRowMarker(Station& st, int step);
struct MarkedRowResult {
  int row;        // list row under the marker, -2 when none
  int screenRow;  // text row it is shown on
};
MarkedRowResult MarkedRow(const Station& st, int first);

}  // namespace zolt
