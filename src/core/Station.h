#pragma once
// The one station state record: the station tables, the switches and the
// per-line fields that every part of the program reads and writes. It is
// passed by reference to every operation; nothing else holds state.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Row.h"
#include "core/RowTable.h"
#include "core/Screens.h"
#include "core/DeviceState.h"
#include "core/Events.h"
#include "core/FeedState.h"
#include "core/MapState.h"
#include "core/AlertRows.h"
#include "core/BulletinRows.h"
#include "core/MessageRows.h"
#include "platform/Platform.h"
#include "core/ReceiveState.h"
#include "core/Settings.h"
#include "core/StatusRows.h"
#include "core/TransmitState.h"
#include "core/UiState.h"

namespace zolt {

constexpr int MAX_POSITS = 80;
constexpr int MAX_LATEST = 60;
constexpr int MAX_ALL = 50;
constexpr int MAX_STATIONS = 100000;  // the most rows the stations setting gives a table
constexpr int MAX_IN_MESSAGES = 23;
constexpr int MAX_OUT_MESSAGES = 11;
constexpr int HOUR_COLUMNS = 26;  // hours 0..25, of which 0..24 are used

constexpr int POSIT_WIDTH = 80;
constexpr int LATEST_WIDTH = 120;
constexpr int DIGI_WIDTH = 50;
constexpr int ALL_WIDTH = 120;
constexpr int IN_MESSAGE_TEXT = 67;  // characters kept after the sender's call

constexpr const char* VERSION_TEXT = "4.03";
constexpr const char* NEW_POSIT_TAIL = "@******/0000.00N/00000.00W/000/000";

static_assert(POSIT_WIDTH == 80);

// The graphics the screen came up in: 640 by 350 in 16 colours, or the
// 640 by 200 fallback.
enum class DisplayKind { Ega, Cga };
// A row of PositList: the station's text, read and written as a text row
// everywhere, and the values that belong to the station and go wherever
// its text goes (a drop, a deletion, a sort, a reload).
struct PositRow : StationRow {
  using StationRow::StationRow;
  using StationRow::operator=;  // a text assigned to the row leaves its values as they are
  float nextTx = 0;    // when the row is sent next, as an object
  float txPeriod = 0;  // its decaying period
  bool marked = false;  // marked with # on the POSITS screen: always drawn
  std::uint8_t ambiguity = 0;  // digits blanked in the position it was sent with (0 to 4)
  friend void swap(PositRow& a, PositRow& b) noexcept {
    swap(static_cast<StationRow&>(a), static_cast<StationRow&>(b));
    std::swap(a.nextTx, b.nextTx);
    std::swap(a.txPeriod, b.txPeriod);
    std::swap(a.marked, b.marked);
    std::swap(a.ambiguity, b.ambiguity);
  }
};

using DigiRow = Row<DIGI_WIDTH>;

// A row of LatestList: the station's latest beacon, and what goes with the
// station wherever its row goes: the path it was last heard by (the DIGI
// list's row) and how often it was heard in each hour column. Row 0, the
// own station, is never counted: its cells hold the hour of day at which
// each column was opened.
struct LatestRow : Row<LATEST_WIDTH> {
  using Row<LATEST_WIDTH>::Row;
  using Row<LATEST_WIDTH>::operator=;  // a text assigned to the row leaves its path and counts as they are
  DigiRow digi;
  std::array<int16_t, HOUR_COLUMNS> heard{};
  friend void swap(LatestRow& a, LatestRow& b) noexcept {
    swap(static_cast<Row<LATEST_WIDTH>&>(a), static_cast<Row<LATEST_WIDTH>&>(b));
    swap(a.digi, b.digi);
    std::swap(a.heard, b.heard);
  }
};
using AllRow = Row<ALL_WIDTH>;

// How many rows each station table holds, the own row 0 included: the
// specified 80 and 60 unless the "stations" setting asks for more. A full
// table drops its oldest station either way.
struct TableSizes {
  int posits = MAX_POSITS;
  int latest = MAX_LATEST;
};

struct Station {
  explicit Station(Platform& p) : platform(&p), statusRows(p.screen) {}
  Platform* platform;
  Platform& io() { return *platform; }
  // What is drawn on text rows 24 and 25 (held until the screen is next used).
  StatusRows statusRows;

  // --- Station tables (allocated one or two rows beyond the rows in use,
  // because a shift reads one row past the last used row).
  TableSizes sizes;
  RowTable<PositRow> PositList = RowTable<PositRow>(MAX_POSITS + 2);

  RowTable<LatestRow> LatestList = RowTable<LatestRow>(MAX_LATEST + 2);
  // Some LATEST row counts in hour column 0, which a dropped row leaves in
  // place (counted in the hour after a clear, or read from a companion).
  bool firstColumnCounted = false;

  std::array<AllRow, MAX_ALL> AllList{};

  std::array<InMessage, MAX_IN_MESSAGES> InMessages{};
  std::array<OutMessage, MAX_OUT_MESSAGES> OutMessages{};

  // --- Indices and counters.
  int positCount = 0;
  int latestCount = 0;
  int allIndex = 0;
  // ALL rows 1 .. allLogged stand in the beacon log as they are: with
  // today's formats read, a flush writes only the rows after them.
  int allLogged = 0;
  int positIndex = 0;
  int latestIndex = 0;
  int hourSlot = 1;
  int inCount = 0;
  int outCount = 0;

  // --- Time base.
  std::string Dtg = "010000";
  std::string dtgField = "010000 ";
  std::string timeTag = "@010000";
  int day = 1, hour = 0, minute = 0;
  float utcOffset = -5;

  // --- Global state record.
  std::string myCall;
  bool tncPresent = false;
  std::string tncPort = "COM1:";
  std::string tncBaud = "9600";
  std::string tncType = "TNC";
  bool aeaTnc = false;
  std::string auxPort = "NONE";
  std::string auxBaud = "4800";
  bool gpsEnabled = false, wxEnabled = false, dfEnabled = false, satnavEnabled = false, rainGauge = false;
  bool singlePortMode = false, hspMode = false;
  float auxRefreshPeriod = 30, auxTxPeriod = 600;
  bool transmitEnabled = true, uplinkEnabled = true, deadReckoning = true, logEnabled = true;
  bool dfDisplay = true, beaconsOnly = true, cwEnabled = false, hfMode = false, beepsOff = false;
  bool netconEnabled = false, screenSaver = false, positFilter = false, showRawLines = false;
  std::string unprotoPath = "RELAY";
  ScreenId CurrentScreen = ScreenId::Other;
  std::string lastCommand;
  bool panelRefresh = false;
  bool firstRun = false;
  DisplayKind displayKind = DisplayKind::Ega;
  bool monochrome = false;

  // --- Last rows shown by the POSITS and LATEST screens (lowered by deletions).
  int positLast = 0;
  int latestLast = 0;

  // --- Selection state.
  bool hooked = false;
  int hookedRow = -1;
  int alarmRow = -1;
  bool alarmTriggered = false;
  int trackedRow = -1;

  // --- Main loop timers and error recovery.
  float lastTick = 0;
  float fixPending = 0;
  float lastFixTime = 0;
  float lastGpsSwitch = 0;
  float lastAuxRead = 0;
  int modemControlPort = 1020;
  std::array<int, 3> channelCom{};  // which COM port each serial channel has open, 0 none
  int lastError = 0;
  std::string fileContext;
  int errorCount = 0;
  // A working value shown by the fatal-error report.
  int loopCounter = 0;

  // --- Subsystem state.
  ReceiveState rx;
  MapView mapView;
  MapState map;
  UiState ui;
  TransmitState tx;
  BulletinState bulletins;
  AlertState alerts;
  SettingsState settings;  // the settings file and the command line's --set
  DeviceState dev;
  EventState events;  // what watchers outside the station are told
  FeedState feed;     // the internet feed beside the TNC, and the gateway
};

}  // namespace zolt
