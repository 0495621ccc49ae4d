#include "app/StartUp.h"
#include "app/NetDevices.h"
#include "app/Outlets.h"

#include <cctype>
#include <functional>

#include "core/Facade.h"
#include "core/StationFiles.h"
#include "core/Tables.h"
#include "map/MapFiles.h"
#include "map/MapView.h"
#include "map/Plot.h"
#include "map/TitleScreen.h"
#include "platform/Errors.h"
#include "receive/MonitorLines.h"
#include "transmit/Housekeeping.h"
#include "transmit/SetupQuestions.h"
#include "transmit/TncControl.h"
#include "core/ControlPanel.h"
#include "core/TextRows.h"
#include "ui/ConfigFile.h"

namespace zolt {

namespace {

void SetStartValues(Station& st) {
  st.transmitEnabled = st.uplinkEnabled = st.deadReckoning = st.dfDisplay = st.beaconsOnly = st.logEnabled = true;
  st.hfMode = st.positFilter = false;
  st.unprotoPath = "RELAY";
  st.CurrentScreen = ScreenId::Other;
  st.hourSlot = 1;
  st.alarmRow = st.trackedRow = -1;
  st.PositList[1].txPeriod = 8;
  st.OutMessages[1].txPeriod = 8;
  st.dev.cwSpeed = 15;
  st.auxRefreshPeriod = 30;
  st.auxTxPeriod = 600;
  st.displayKind = DisplayKind::Ega;
  st.monochrome = false;
}

// Tries 640x350x16, then 640x200x16, then 640x200x2. A refused mode is
// error 5, which the two narrow recovery routines of this step turn into
// the fall-back flags.
void ChooseScreenMode(Station& st) {
  Screen& s = Scr(st);
  if (!s.SetMode(ScreenMode::Ega350x16)) st.displayKind = DisplayKind::Cga;
  if (st.displayKind == DisplayKind::Cga) {
    SetDisplayConstants(st, true);
    if (!s.SetMode(ScreenMode::Cga200x16)) st.monochrome = true;
    if (st.monochrome && !s.SetMode(ScreenMode::Cga200x2)) st.monochrome = true;
  }
}


void OpenSerialPorts(Station& st) {
  if (st.tncPresent) {
    st.fileContext = st.tncPort;
    OpenPort(st, 1, st.tncPort + st.tncBaud + ",N,8,1,CS0,DS0,CD0");
    std::string n = Mid(st.tncPort, 4, 1);
    if (n == "1") st.modemControlPort = 1020;
    if (n == "2") st.modemControlPort = 764;
    InitializeTnc(st);
  }
  if (st.satnavEnabled) st.auxBaud = "600";
  if (st.gpsEnabled || st.wxEnabled || st.dfEnabled || st.satnavEnabled) {
    st.fileContext = st.auxPort;
    OpenPort(st, 2, st.auxPort + st.auxBaud + ",N,8,1,CS0,DS0,CD0");
  }
  OpenGateway(st);
}

}  // namespace

void StartUp(Station& st, const std::vector<std::string>& args) {
  // Every global to its start value; the tables come with the station record.
  SetStartValues(st);
  ClearScreen(st);
  // The best screen mode the display takes.
  ChooseScreenMode(st);
  // The title screen; it also reads the clock.
  ShowTitleScreen(st);
  // The map list (the corner help texts are built into the program).
  ReadMapList(st);
  // The configuration file the command line chose.
  st.ui.configFileName = ConfigFileNameFor(ConfigExtension(args));
  // The status line is framed while the configuration is read, so that
  // whatever the reading reports stands in its box.
  FrameRows(st, 25, 25, FrameColour::Prompt);
  st.tncType = "TNC";
  st.lastError = 0;
  Locate(st, 22, 3);
  // The configuration, or the set-up questions on a first run.
  ReadConfig(st);
  bool newStation = st.lastError != 0;
  if (newStation) {
    // A missing file is a first run; one that is there but unreadable (a
    // FIFO, a link out of the station directory) is named again on the
    // first map, as the questions clear row 1, and is not written over.
    bool missing = st.lastError == err::FILE_NOT_FOUND;
    st.lastError = 0;
    st.ui.configBadLines.clear();
    st.ui.configLinesRead = -1;
    SetupQuestions(st);
    if (!missing && st.ui.startNotice.empty()) st.ui.startNotice = ConfigUnreadText(st);
    // The answers are the station's set-up from now on: kept at once, so
    // that a run quit (or ended) before alt-C does not ask them again.
    if (missing && !WriteConfigFile(st)) st.lastError = 0;
  }
  // A new station gets the folders its saves go to.
  if (st.firstRun || newStation) MakeFileFolders(st);
  // The beacon text as the station started, for the B key to compare with.
  st.ui.startBeaconText = TrimRight(st.PositList[0].Cols(18));
  SelectMap(st);
  st.hookedRow = 0;
  Locate(st, 25, 1);
  // The own rows of the tables.
  st.myCall = TrimRight(st.PositList[0].Cols(1, 9));
  st.LatestList[0] = FitWidth(st.myCall, 9) + " " + st.dtgField + st.timeTag + "/ZOLT " + VERSION_TEXT + " on line.";
  // The view in force now is the one End returns to.
  MapView& v = st.mapView;
  v.homeLat = v.centreLat;
  v.homeLon = v.centreLon;
  v.homeRange = v.range;
  // The event stream and the web view, when the settings ask for them,
  // before the ports so that they hear the links come up.
  StartOutlets(st);
  OpenSerialPorts(st);
  // The first beacon and position report go out two seconds in, the two
  // network queries on the ticks after.
  StartTransmitTimers(st);
  FlushTncInput(st);
  // Text in bright white from here on, on the colour screen.
  if (st.displayKind == DisplayKind::Ega) SetColor(st, 15, 0);
  // The first screen, with any start-up notice left on it.
  if (st.firstRun) ShowDefaultMapNotice(st);
  else ShowControlPanel(st);
  std::string problem = ConfigProblemText(st);
  if (!st.ui.startNotice.empty()) ShowNotice(st, st.ui.startNotice, FrameColour::Warning);
  else if (!problem.empty()) ShowNotice(st, problem, FrameColour::Warning);
  // Errors from now on are the serial ports' unless an operation says otherwise.
  st.fileContext = "COMM";
}

}  // namespace zolt
