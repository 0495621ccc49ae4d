#pragma once
// State of the operator's screens: list paging, the row marker, the
// configuration file and the few values the keyboard commands keep.
#include <string>
#include <vector>

namespace zolt {

constexpr int LIST_PAGE = 16;

// The yellow circle that marks a row on a list screen.
struct RowMarker {
  float markerX = 131;
  float markerY = 62;
  float drawnX = 0, drawnY = 0;
  int markerStep = 0;
};

// A file named after the minute it is written in, and what this station
// wrote to it in that minute.
struct MinuteFile {
  std::string key;   // date and file name
  std::string name;  // the file name alone, as the file layer holds it open
};

struct UiState {
  // First rows shown on the three "LS" screens and on the POSITS screen; they
  // persist between visits so a list reopens on the page last viewed.
  int latestFirst = 0;
  int positFirst = 0;
  int listStep = 0;  // +16 or -16, set by PgDn and PgUp
  RowMarker marker;
  bool positsFiltered = false;  // the POSITS screen shows one symbol type only

  // alt-W walks through the weather stations from this row.
  int weatherRow = 0;

  // The configuration file: its name, the items carried unchanged from
  // reading to writing, and what could not be read at start-up.
  std::string configFileName = "\\CFIG403.ZOL";
  std::string configSpare = "";     // line 11
  std::string configReserved = "";  // line 13
  float configReservedNumber = 0;   // line 25
  std::vector<int> configBadLines;  // lines that held no usable value
  int configLinesRead = -1;         // lines found in the file, -1 when none was read
  bool configTooLong = false;       // more lines than the file format has

  // A notice from start-up shown on the status line under the first screen.
  std::string startNotice;

  // The own row's text from column 18, kept at start-up for the TNC's beacon.
  std::string startBeaconText;

  // --- Backup files.
  std::string backupName;     // the file of the current save or load
  std::string frequencyName;  // the last FREQ.../HF... file loaded: the next save's proposal
  bool forceLogSave = false;  // a backup save writes the track history and beacon log even with logging off
  MinuteFile trackHistoryFile, beaconLogFile;  // the latest of each written

  // --- Replay of a track history.
  bool replayFromFile = false;
  std::string replayFilter;  // upper case; empty shows every station
  double replayDelay = 0.4;  // seconds between shown rows
  bool replayPaused = false;
  bool replayRunning = false;
  std::string replayLine;
  int replayIndex = 0;  // the track-memory row reached
  // The course vector drawn for the row shown last, erased before the next.
  bool replayVector = false;
  float replayVectorX1 = 0, replayVectorY1 = 0, replayVectorX2 = 0, replayVectorY2 = 0;
};

}  // namespace zolt
