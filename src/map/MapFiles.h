#pragma once
// The map list, the map files, the four map slots and the border display.
#include <string>
#include <string_view>
#include <vector>

#include "core/Station.h"

namespace zolt {

constexpr const char* MAP_LIST_FILE = "MAPLIST.zol";

// What a read had to leave out; a file that keeps to the format reports nothing.
struct MapReadReport {
  int keptRecords = 0, droppedRecords = 0;  // vector records beyond 1500
  int keptLabels = 0, droppedLabels = 0;    // labels beyond 99
  int keptEntries = 0, droppedEntries = 0;  // map-list entries beyond 140
  int skippedEntries = 0;                   // map-list lines that are no entry
  int badNumberLine = 0;                    // first line holding a number that is none (1-based)
  bool truncated = false;                   // the file ends inside a record or its head
  bool badHeader = false;                   // the head lines give no usable origin or scale
  bool isList = false;                      // a map list rather than a map file
  bool clean() const {
    return droppedRecords == 0 && droppedLabels == 0 && droppedEntries == 0 && skippedEntries == 0 &&
           badNumberLine == 0 && !truncated && !badHeader;
  }
};

// Parse the text of a map file (lines without their ends) into a slot.
// yScale is the display constant: on a 200-line screen y values are scaled
// as they are stored. Never reads or writes beyond the slot's tables.
// Cuts a text into the lines the parsers below take (LF or CR LF ends).
std::vector<std::string> SplitLines(std::string_view text);
MapReadReport ParseMapFile(const std::vector<std::string>& lines, float yScale, MapSlot& slot);
// Parse the text of the map list into the list and the start-up view.
MapReadReport ParseMapList(const std::vector<std::string>& lines, MapState& map, MapView& view);
// The one-line notice telling the operator what was dropped from the file.
std::string MapReadNoticeText(const std::string& fileName, const MapReadReport& report);

// Start-up: reads MAPLIST.zol; without it the program ends.
void ReadMapList(Station& st);
// Leaves currentSlot at a slot holding list entry mapIndex, loading it into
// the next free slot or the least used one.
void EnsureMapLoaded(Station& st, int mapIndex);
// The file name a list entry stands for: in MAPS unless it names a drive,
// starts with "\" or ".".
std::string MapFilePath(const std::string& listName);

// Borders of every listed map larger than the threshold, over the map shown.
void ShowMapBorders(Station& st);
void ToggleMapBorders(Station& st);   // alt-M
void ShowSmallerBorders(Station& st); // F3: halve the threshold and show
void ShowLargerBorders(Station& st);  // F4: double the threshold and redraw
void ShowDefaultMapNotice(Station& st);
// Shows (once) what the last map-file read dropped, if anything.
void ShowMapReadNotice(Station& st);

// Ends the program after a message that leaves it unable to run.
[[noreturn]] void EndProgram(Station& st);

}  // namespace zolt
