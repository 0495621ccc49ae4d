#pragma once
// The map view, the map list and slots, the feature switches and plotting state.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Row.h"
#include "platform/Screen.h"

namespace zolt {

struct MapView {
  float centreLat = 0, centreLon = 0;
  float range = 64;
  float cursorLat = 0, cursorLon = 0;
  float pixelsPerDegree = 40;
  float cosCentreLat = 1;
  float xFactor = 1.37143f;
  float cursorStep = 1;
  float yScale = 1, rowScale = 1, yCentre = 175;
  float cursorX = 0, cursorY = 0;
  float homeLat = 0, homeLon = 0, homeRange = 64;
  float listLat = 0, listLon = 0, listRange = 64;
  int mapIndex = 1, previousMapIndex = 1;
  bool readoutPending = false;
  float lastKeyTime = 0;
  int helpLine = 0;
  int nextStationIndex = 0;
  // "/" + latitude + "/" + longitude of the cursor, where Ins and the
  // object entry place stations.
  std::string cursorText = "/0000.00N/00000.00W";
};

constexpr int MAX_MAPS = 140;          // entries kept from the map list
constexpr int MAX_MAP_RECORDS = 1500;  // vector records of one map
constexpr int MAX_MAP_LABELS = 99;
constexpr int MAP_SLOTS = 4;
constexpr int TRACK_ROWS = 200;

struct MapListEntry {
  std::string name;  // as listed, trailing blanks removed
  float lat = 0, lon = 0;
  float range = 0;   // half the side of the map's square, minutes of arc
};

struct MapSlot {
  std::string loadedName;  // list name of the map held, empty if none
  float originLat = 0, originLon = 0;
  float unitsPerDegree = 1;
  float useCount = 0;
  int pointCount = 0;
  // Index 0 is always the point 0, 0: the record before the first pen record.
  std::array<int16_t, MAX_MAP_RECORDS + 1> xs{};
  std::array<int16_t, MAX_MAP_RECORDS + 1> ys{};
  int labelCount = 0;
  std::array<std::string, MAX_MAP_LABELS + 1> labelName{};
  std::array<float, MAX_MAP_LABELS + 1> labelLat{}, labelLon{}, labelMaxRange{};
};

// One PositList row prepared for plotting; refilled for every row.
struct PlotItem {
  int row = 0;
  std::string call;
  char reportType = ' ';
  char symbol = ' ';
  char table = '/';  // symbol table or overlay character (row column 34)
  int colour = 12;
  float reportAge = 0;
  float lat = 0, lon = 0;
  float course = 0, speed = 0;
  std::string extraField1, extraField2;
  int commentStart = 45;
  std::string comment;
  bool marked = false;
  int ambiguity = 0;  // digits blanked in the position sent (0 to 4)
  // The position is the box's corner nearest the equator and the prime
  // meridian (the row's text keeps the blanks, which read as zeros) rather
  // than its middle (the row's text holds the middle).
  bool ambiguityAtCorner = false;
};

constexpr int MAX_AMBIGUITY = 4;

// A time stamp of a row read once: hours into the month (before any UTC
// offset) and its tag character ('z' or 'Z' for UTC).
struct RowStamp {
  float hours = 0;
  char tag = ' ';
};

// What one PositList row gives for plotting, kept with a copy of the text it
// was read from: a redraw reads a row again only when its text differs from
// the copy, so a row rewritten, moved or cleared by any table operation can
// never be plotted with old values. The age and so the colour follow the
// clock and are worked out at every redraw from the stamps.
struct PlotRowMemo {
  bool read = false;
  std::string text;           // the row as it was read
  PlotItem item;              // marked, colour and reportAge left to the redraw
  RowStamp heard, report;     // the hearing (columns 11-16) and the report's own time
  int freshColour = 12, oldColour = 7;  // heard within 2 hours, or longer ago
};

// The last map drawn: what its drawing depended on (the view, the screen's
// mode and colours, the switches and pen, the map list and the map itself)
// and the screen it left. A redraw whose inputs are all the same puts that
// screen back instead of drawing the map again; any difference draws anew.
struct DrawnMapMemo {
  bool held = false;
  std::array<uint32_t, 40> inputs{};
  std::string mapName;
  int slotIndex = -1;
  MapSlot slot;
  int mapCount = 0;
  std::array<MapListEntry, MAX_MAPS + 1> list{};
  int penColour = 0;  // the pen as the drawing left it
  bool penVisible = false;
  Screen::Layer layer;
};

struct MapState {
  // --- Map list (entries 1..mapCount; entry 0 unused).
  std::array<MapListEntry, MAX_MAPS + 1> MapList{};
  int mapCount = 0;
  bool mapListRead = false;

  // --- Map slots.
  std::array<MapSlot, MAP_SLOTS> slots{};
  int nextSlot = 0;
  int currentSlot = 0;
  bool anyMapLoaded = false;
  // What the last map-file read had to drop; shown once the map is drawn.
  std::string readNotice;

  // --- The station's own maps, made by the map maker in the background.
  bool localMapsBuilding = false;

  // --- Border display.
  bool bordersShown = false;  // map borders on display (alt-M); the status line then stays put
  float borderThreshold = 256;

  // --- Feature switches (feature menu letters A B C D H L M R W T).
  bool all = true, boarder = true, call = true, dim = false, heading = true;
  bool label = true, msgTrc = false, road = true, water = true, tint = false;

  // --- Drawing state carried between redraws until the first pen record.
  int penColour = 0;
  bool penVisible = false;
  DrawnMapMemo drawn;

  // --- One-type symbol filter (J key; # and * switch it on again).
  bool filterOn = false;
  char filterSymbol = ' ';

  // --- Plotting.
  PlotItem plot;
  std::vector<PlotRowMemo> plotRows;  // by PositList row

  // --- Labels kept clear of each other (today's formats on, map/LabelCells.h):
  // the text cells the place names and station labels took since the map
  // was drawn, each by its owner (0 free); and, while all stations are
  // plotted, the rows whose label was given a place beforehand.
  std::vector<uint64_t> labelCells;     // TEXT_ROWS x TEXT_COLS, row by row
  std::vector<uint8_t> labelPlaced;     // by PositList row
  bool labelsPlanned = false;

  // --- Track memory: rows 1..trackCount in StationRow layout.
  std::array<Row<80>, TRACK_ROWS> TrackMemory{};
  int trackCount = 0;

  // --- Selection circle last drawn (radius 20).
  float hookX = 0, hookY = 0;
};

}  // namespace zolt
