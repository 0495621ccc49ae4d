#include "app/MainLoop.h"
#include "app/WindowTitle.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/Facade.h"
#include "devices/DirectionFinding.h"
#include "devices/Weather.h"
#include "map/LocalMaps.h"
#include "map/Plot.h"
#include "map/StorePosit.h"
#include "core/TextRows.h"
#include "app/NetDevices.h"
#include "receive/Gateway.h"
#include "receive/MonitorLines.h"
#include "receive/Nmea.h"
#include "transmit/Housekeeping.h"
#include "ui/Backup.h"
#include "ui/BulletinScreen.h"
#include "ui/HandleKey.h"

#include <iostream>

namespace zolt {

namespace {

// A satellite-navigation line moves the own station: it is drawn again
// where it now stands, while the map is the screen on display.
bool SatnavAndRedraw(Station& st) {
  if (!SatnavStep(st)) return false;
  if (st.CurrentScreen == ScreenId::Map) {
    LoadPlotItem(st, 0);
    PlotStation(st);
  }
  return true;
}

// The instruments that can sit on the second port, in the order their
// switches are tested: the first whose switch is on is read each turn.
struct SecondPortDevice {
  const char* name;
  bool (*active)(const Station&);
  bool (*step)(Station&);
};

// A weather station or direction finder is read once per refresh period;
// the reading it wrote into the own row is then stored like any position.
bool InstrumentStep(Station& st, void (*read)(Station&)) {
  if (BytesWaiting(st, 2) <= 1) return false;
  float now = SecondsSinceMidnight(st);
  if (std::fabs(now - st.lastAuxRead) <= st.auxRefreshPeriod) return false;
  st.lastAuxRead = now;
  read(st);
  st.positIndex = 0;
  st.rx.decodedPosit = st.PositList[0].Trimmed();
  StorePosit(st);
  return true;
}

const SecondPortDevice SECOND_PORT_DEVICES[] = {
    {"satellite navigation", [](const Station& st) { return st.satnavEnabled; }, SatnavAndRedraw},
    {"GPS", [](const Station& st) { return st.gpsEnabled; }, GpsStep},
    {"modem-line switching", [](const Station& st) { return st.hspMode; }, HspStep},
    {"weather station", [](const Station& st) { return st.wxEnabled; },
     [](Station& st) { return InstrumentStep(st, ReadWeatherStation); }},
    {"direction finder", [](const Station& st) { return st.dfEnabled; },
     [](Station& st) { return InstrumentStep(st, ReadDirectionFinder); }},
};

// The steps of one turn before the second port, in their order; their
// bits come first in a turn's report, the second-port devices follow.
enum LoopStepBit : LoopSteps {
  STEP_HOUSEKEEPING = 1,
  STEP_PENDING_FIX = 2,
  STEP_TNC_PORT = 4,
  STEP_PORT_NOTICES = 8,
  STEP_KEYBOARD = 16,
  STEP_OWN_MAPS = 32,
  STEP_FEED = 64,
};
constexpr int FIRST_DEVICE_BIT = 7;
const char* const TURN_STEP_NAMES[] = {"housekeeping", "pending fix", "TNC port", "port notices", "keyboard", "own maps",
                                       "internet feed"};

LoopSteps DeviceBit(std::size_t index) { return LoopSteps{1} << (FIRST_DEVICE_BIT + index); }

LoopSteps SecondPortSteps(Station& st) {
  for (std::size_t i = 0; i < std::size(SECOND_PORT_DEVICES); ++i) {
    const SecondPortDevice& d = SECOND_PORT_DEVICES[i];
    if (d.active(st)) return d.step(st) ? DeviceBit(i) : 0;
  }
  return 0;
}

}  // namespace

bool ShowPortNotices(Station& st) {
  bool any = false;
  for (int channel = 1; channel <= LAST_PORT_CHANNEL; ++channel) {
    for (std::string notice = TakePortNotice(st, channel); !notice.empty(); notice = TakePortNotice(st, channel)) {
      ShowLinkNotice(st, notice);
      any = true;
      if (st.events.listening) {
        StationEvent e;
        e.kind = EventKind::Link;
        if (channel == FEED_CHANNEL) {
          e.link = "FEED";
        } else {
          int com = st.channelCom[static_cast<std::size_t>(channel)];
          e.link = "COM" + std::to_string(com != 0 ? com : channel);
        }
        e.text = notice;
        NoteEvent(st, std::move(e));
      }
    }
  }
  return ShowWaitingNotice(st) || any;
}

bool SecondPortStep(Station& st) { return SecondPortSteps(st) != 0; }

LoopSteps MainLoopTurnSteps(Station& st) {
  LoopSteps did = 0;
  st.lastError = 0;
  // Network devices hear the own call and the map area before they are read.
  NetDeviceStep(st);
  float now = SecondsSinceMidnight(st);
  if (std::fabs(now - st.lastTick) > 5) {
    Housekeeping(st);
    did |= STEP_HOUSEKEEPING;
  }
  // A fix held back for its VTG sentence is stored after one second.
  if (st.fixPending != 0 && SecondsSinceMidnight(st) - st.fixPending > 1) {
    CommitPendingFix(st);
    did |= STEP_PENDING_FIX;
  }
  // A line shorter than 10 bytes waits for later traffic; whole lines left
  // in the receive buffer (heard while the TNC answered) do not.
  bool wholeLine = st.rx.rxBuffer.find('\r', st.rx.rxTaken) != std::string::npos;
  if (st.tncPresent && (BytesWaiting(st, 1) > 9 || wholeLine) && st.tncType == "TNC" && HandleMonitorLines(st))
    did |= STEP_TNC_PORT;
  if (HandleFeedLines(st)) did |= STEP_FEED;
  // A board on screen follows what was heard and sent meanwhile.
  RefreshBulletinScreen(st);
  if (ShowPortNotices(st)) did |= STEP_PORT_NOTICES;
  // One key, and at most one command.
  if (HandleKey(st)) did |= STEP_KEYBOARD;
  // The map maker, once it has ended, hands over its maps.
  if (LocalMapsStep(st)) did |= STEP_OWN_MAPS;
  did |= SecondPortSteps(st);
  ++st.loopCounter;
  return did;
}

bool MainLoopTurn(Station& st) { return MainLoopTurnSteps(st) != 0; }

std::string LoopStepNames(LoopSteps steps) {
  std::string names;
  auto add = [&](const char* name) { names += (names.empty() ? "" : ", ") + std::string(name); };
  for (std::size_t i = 0; i < std::size(TURN_STEP_NAMES); ++i)
    if (steps & (LoopSteps{1} << i)) add(TURN_STEP_NAMES[i]);
  for (std::size_t i = 0; i < std::size(SECOND_PORT_DEVICES); ++i)
    if (steps & DeviceBit(i)) add(SECOND_PORT_DEVICES[i].name);
  return names;
}

bool BusyLoopGuard::Note(LoopSteps did) {
  if (did == 0) {
    busyTurns = 0;
    steady = ~LoopSteps{0};
    return false;
  }
  steady &= did;
  return ++busyTurns >= BUSY_TURN_LIMIT;
}

std::string BusyLoopGuard::Text() const {
  std::string names = LoopStepNames(steady);
  return "the main loop has not idled for " + std::to_string(busyTurns) + " turns (busy: " +
         (names.empty() ? "changing steps" : names) + ")";
}

double IdleTimeout(Station& st) {
  float now = SecondsSinceMidnight(st);
  // The housekeeping tick is due once more than 5 s have passed.
  double until = 5.0 - std::fabs(now - st.lastTick) + 0.06;
  if (st.fixPending != 0) until = std::min<double>(until, st.fixPending + 1.06 - now);
  if (st.mapView.readoutPending) until = std::min(until, 0.11);
  // A notice waiting for the status line is shown when the one before has
  // been held long enough.
  if (float due = WaitingNoticeDueIn(st); due >= 0) until = std::min<double>(until, due + 0.01);
  // Nothing else is timed by the loop: the transmit scheduler, beacons and
  // message retries run inside the housekeeping tick, and the devices'
  // own timers (link retries, simulated traffic, the sound device) are
  // known to the platform's wait.
  return std::max(until, 0.055);
}

void SaveAtWindowClose(Station& st) {
  bool saved = false;
  try {
    saved = WriteBackup(st, QUIT_BACKUP);
  } catch (const ProgramEnd&) {
    // A file error's question cannot be answered in a closed window.
  }
  CloseAllFiles(st);
  if (!saved) std::cerr << "zolt: the window was closed, but " << QUIT_BACKUP << " could not be saved\n";
  throw ProgramEnd{saved ? 0 : 1};
}

namespace {

[[noreturn]] void RunTurns(Station& st) {
  BusyLoopGuard guard;
  for (;;) {
    if (guard.Note(MainLoopTurnSteps(st))) {
      // A step that reports work on every turn without end is a fault:
      // it is told, and the loop idles anyway so the station stays usable.
      st.io().ReportBusyLoop(guard.Text());
      guard.Note(0);
    } else if (guard.busyTurns > 0) {
      continue;
    }
    st.io().SetTitle(WindowTitle(st));
    // Watchers see the station as it stands whenever it goes idle.
    RunWatchers(st);
    st.io().Present();
    st.io().IdleWait(IdleTimeout(st));
  }
}

}  // namespace

void MainLoop(Station& st) {
  st.fileContext = "COMM";
  try {
    RunTurns(st);
  } catch (const ProgramEnd& end) {
    // Closing the window is the operator's quit without its questions.
    if (end.windowClosed) SaveAtWindowClose(st);
    throw;
  }
}

}  // namespace zolt
