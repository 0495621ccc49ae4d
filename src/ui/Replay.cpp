/*
 * Replays logged station movements on the map, one row at a time, from a track file or from
 * memory. Replay asks for the source and a call, then loops: NextRow puts a row in replayLine,
 * ShowReplayLine prints and plots it, and one key is polled before the delay. The state between
 * rows lives in st.ui, including the ends of the last course vector, which the next row needs for
 * erasing it. Once the loop has begun, its exits lead through EndReplay, which closes the file and
 * restores the map cursor.
 */
#include "ui/Replay.h"

#include <cmath>

#include "core/Facade.h"
#include "core/StationFiles.h"
#include "map/MapView.h"
#include "map/Plot.h"
#include "transmit/Housekeeping.h"
#include "ui/HandleKey.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

constexpr int REPLAY_CHANNEL = 5;
constexpr double FAST_DELAY = 0.1;
constexpr double SLOW_DELAY = 0.4;

void ShowBanners(Station& st) {
  float h = RowHeight(st);
  PrintAt(st, 1, 51, " **** REPLAYING TRACKS *** ");
  FrameToGoBox(st, FrameColour::Prompt);
  PrintAt(st, 24, 1, " *** REPLAY COMMANDS: PgUp/Dn, HOME, Calls, Slow, Fast, Pause(SPACE), Quit *** ");
  DrawBox(st, 0, 23 * h, 639, 24 * h - 1, 14);
}

bool OpenTrackFile(Station& st) {
  ClearScreen(st);
  Print(st, "Track history files are automatically saved when ever a system save (ctrl-S)");
  Print(st, "is performed, or periodically whenever 100 position reports have been logged.");
  Print(st, "Track history files are named TKddhhmm.HST where ddhhmm is the day, hour and");
  Print(st, "minute that the file was saved. If several files result from one event, they");
  Print(st, "can be concatenated together using any editor and renamed for easy recall.");
  Print(st, "");
  Print(st, "The following TRACK HISTORY files are in this directory:");
  Print(st, "");
  st.fileContext = TRACK_FOLDER;
  ListDirectory(st, std::string(TRACK_FOLDER) + "\\*.hst");
  OpenPrompt(st);
  std::string name = TrimRight(ReadAnswer(st, "Enter Filename desired"));
  // The search starts at the second character, so a dot in first place does not count as an
  // extension. TK011230 becomes TK011230.HST, while a name with its own extension is kept.
  if (Find(2, name, ".") == 0) name += ".HST";
  std::string file = QualifyPath(name, TRACK_FOLDER);
  st.fileContext = file;
  // NextRow ends the replay when lastError is set, so an error left from earlier must be cleared
  // before the file is opened.
  st.lastError = 0;
  bool opened = OpenFile(st, REPLAY_CHANNEL, file, FileMode::Input);
  st.CurrentScreen = ScreenId::None;
  if (!opened) {
    OpenPrompt(st);
    Print(st, "FILE ERROR!", PrintEnd::Semicolon);
  }
  return opened;
}

// The next row to show, or false when the replay has run out.
bool NextRow(Station& st) {
  UiState& u = st.ui;
  if (u.replayFromFile) {
    if (AtEnd(st, REPLAY_CHANNEL)) return false;
    std::string line = ReadFileLine(st, REPLAY_CHANNEL);
    if (st.lastError != 0) return false;
    u.replayLine = line;
    return true;
  }
  // The index is raised before use and starts at 0, so the first row shown from memory is row 1.
  ++u.replayIndex;
  if (u.replayIndex > st.map.trackCount || u.replayIndex >= TRACK_ROWS) return false;
  u.replayLine = st.map.TrackMemory[static_cast<std::size_t>(u.replayIndex)].Trimmed();
  return true;
}

void EraseLastVector(Station& st) {
  UiState& u = st.ui;
  if (!u.replayVector) return;
  DrawLine(st, u.replayVectorX1, u.replayVectorY1, u.replayVectorX2, u.replayVectorY2, 0);
  u.replayVector = false;
}

// Plots the replayed row as a marked station without dead reckoning, with
// a circle around it; remembers its course vector for the next row.
void PlotReplayRow(Station& st) {
  EraseLastVector(st);
  StationRow row(st.ui.replayLine);
  LoadPlotRow(st, row, true);
  const PlotItem& p = st.map.plot;
  if (p.lat == 0 && p.lon == 0) return;  // a row without a position shows only on the status line
  PlotStation(st);
  const MapView& v = st.mapView;
  float x = LonToX(st, p.lon), y = LatToY(st, p.lat);
  DrawCircle(st, x, y, 3, 11);
  // No vector is remembered for course 0, with headings switched off or for a blank symbol, so the
  // next row then erases nothing.
  if (p.course != 0 && p.speed >= 0 && st.map.heading && p.symbol != ' ') {
    // The length grows slowly with speed: 9 * ln(2) is about 6 at speed 0, and 9 * ln(62) about 37
    // at 60. Adding 2 keeps the logarithm above zero for a station at rest.
    float length = 9 * std::log(p.speed + 2);
    // Turns a compass course into an angle counted from the right-hand side of the screen. Course
    // 90 gives 0 and points right; 360 gives -270 degrees and points up, since y is subtracted
    // below.
    float a = (90 - p.course) / 57.3f;
    // Near a pole the cosine approaches zero, and the floor keeps the division below finite.
    float c = std::fabs(v.cosCentreLat) < 1e-4f ? 1e-4f : v.cosCentreLat;
    UiState& u = st.ui;
    u.replayVector = true;
    u.replayVectorX1 = x;
    u.replayVectorY1 = y;
    u.replayVectorX2 = x + std::cos(a) * length / c;
    u.replayVectorY2 = y - std::sin(a) * length * v.yScale;
  }
}

}  // namespace

void ShowReplayLine(Station& st, const std::string& line) {
  st.ui.replayLine = line;
  PrintAt(st, 25, 1, FitWidth(line, 79));
  PlotReplayRow(st);
}

namespace {

// A key pressed during the replay; false when it ends the replay.
bool ReplayKey(Station& st, const std::string& key) {
  UiState& u = st.ui;
  const PlotItem& p = st.map.plot;
  // The map cursor goes to the last plotted station before the key is acted on. Latitude and
  // longitude both 0 stand for no position and leave it alone.
  if (p.lat != 0 || p.lon != 0) {
    st.mapView.cursorLat = p.lat;
    st.mapView.cursorLon = p.lon;
  }
  // Paging keys arrive as two characters, a zero and then the key code.
  if (key.size() == 2 && key[0] == '\0') {
    PagingStep(st, static_cast<unsigned char>(key[1]));
    u.replayVector = false;  // a zoom redraws the map, and the vector with it
  } else if (key == "C") {
    st.map.call = !st.map.call;
  } else if (key == "F") {
    u.replayDelay = FAST_DELAY;
  } else if (key == "S") {
    u.replayDelay = SLOW_DELAY;
  } else if (key == "P" || key == " ") {
    u.replayPaused = !u.replayPaused;
  } else if (key == "Q") {
    return false;
  }
  // Puts the replay banner back over the pause text, and back on the map after a zoom.
  ShowBanners(st);
  return true;
}

void EndReplay(Station& st) {
  UiState& u = st.ui;
  u.replayRunning = false;
  // A replay from memory has not opened the channel.
  if (st.io().files.IsOpen(REPLAY_CHANNEL)) CloseFile(st, REPLAY_CHANNEL);
  float h = RowHeight(st);
  PrintAt(st, 24, 1, Spaces(79));
  DrawBox(st, 0, 23 * h, 639, 24 * h - 1, Scr(st).Background());
  Locate(st, 24, 2);
  st.mapView.cursorLat = st.mapView.centreLat;
  st.mapView.cursorLon = st.mapView.centreLon;
  Housekeeping(st);
}

}  // namespace

void Replay(Station& st) {
  UiState& u = st.ui;
  OpenPrompt(st);
  Print(st, "REPLAY from track history (F)ile or from (M)emory? _", PrintEnd::Semicolon);
  u.replayFromFile = ReadKeyAnswer(st) == "F";
  if (u.replayFromFile && !OpenTrackFile(st)) return;
  OpenPrompt(st);
  u.replayFilter = UpperCase(TrimRight(ReadAnswer(st, "Enter one unit callsign, or RETURN to see all")));
  if (st.CurrentScreen != ScreenId::Map) SelectMap(st);
  else ClosePrompt(st);

  u.replayRunning = true;
  u.replayPaused = false;
  u.replayIndex = 0;
  u.replayDelay = SLOW_DELAY;
  u.replayVector = false;
  u.replayLine.clear();
  // Replayed rows are shown as they were: no dead reckoning, then or after.
  st.deadReckoning = false;
  ShowBanners(st);
  std::size_t filterLength = u.replayFilter.size();
  while (u.replayRunning) {
    // While paused no row is fetched and the same one is shown again on each pass. A pause can
    // only start after a row that passed the filter, so the key poll below is still reached and P
    // can end it.
    if (u.replayPaused) {
      PrintAt(st, 1, 51, " PAUSE!  Hit (P) to continue ");
    } else if (!NextRow(st)) {
      break;
    }
    // Compares only as many characters as were typed, so K1 also finds K1ABC and an empty answer
    // matches all rows. Rows that do not match pass without delay and without a key being read.
    if (UpperCase(Left(u.replayLine, static_cast<int>(filterLength))) == u.replayFilter) {
      ShowReplayLine(st, u.replayLine);
      std::string key = UpperCase(PollKey(st));
      if (!key.empty() && !ReplayKey(st, key)) break;
      // Idle between rows so the keys pressed meanwhile arrive; they are read
      // after the next row.
      IdleDelay(st, u.replayDelay);
    }
    // Pausing on the last row keeps it on the screen until the pause is released.
    if (u.replayFromFile && !u.replayPaused && AtEnd(st, REPLAY_CHANNEL)) break;
  }
  EndReplay(st);
}

}  // namespace zolt
