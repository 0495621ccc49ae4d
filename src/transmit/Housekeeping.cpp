#include "transmit/Housekeeping.h"

#include <cmath>

#include "core/Facade.h"
#include "core/Tables.h"
#include "map/Selection.h"
#include "devices/DirectionFinding.h"
#include "devices/Weather.h"
#include "transmit/Messages.h"
#include "transmit/PacketTexts.h"
#include "transmit/TncLink.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

// A station with the alarm on has moved: ten short high tones every tick
// until the operator answers, and the map goes to that station.
void SoundAlarm(Station& st) {
  if (!st.alarmTriggered) return;
  for (int i = 0; i < 10; ++i) {
    Tone(st, 2000, 1);
    Delay(st, 0.1);
  }
  if (st.positIndex != st.alarmRow && st.alarmRow >= 0 && st.alarmRow <= st.positCount) {
    st.positIndex = st.alarmRow;
    CentreOnSelected(st);
  }
}

// Blanked again on every tick while no key comes.
void ScreenSaver(Station& st) {
  if (!st.screenSaver) return;
  if (std::fabs(SecondsSinceMidnight(st) - st.mapView.lastKeyTime) <= 300) return;
  ClearScreen(st);
  Print(st, "ScrnSaved...");
}

// The start-up queries and those of ctrl-Q go out one per tick.
void SendPendingQuery(Station& st) {
  TransmitState& tx = st.tx;
  if (tx.pendingQueries <= 0 || !st.transmitEnabled) return;
  ShowSendingToTnc(st);
  TransmitLine(st, GENERAL_QUERY);
  --tx.pendingQueries;
}

constexpr const char* GATE_WARNING[] = {
    " You have GATE included in your VHF path!  Every ", " BCN, POS, OBJ, MSG, ACK, etc, that your station ",
    " sends is being forced out onto HF via the local ", " GATEway.  HF is four times slower and a few VHF ",
    " stations with GATE set, will tie up the HF ZOLT ", " net nationwide!  GATE was designed for HF boats ",
    " and mobiles to relay their  movements back home ", " onto VHF.  The net will choke if VHFers use it. ",
};

}  // namespace

void HourlyTick(Station& st) {
  AdvanceHour(st);
  ExpireBeamHeading(st);
  StartRainHour(st);
  AddMailTimeTick(st);
}

void Housekeeping(Station& st) {
  st.lastTick = SecondsSinceMidnight(st);
  UpdateDtg(st);
  int slot = st.hourSlot >= 0 && st.hourSlot < HOUR_COLUMNS ? st.hourSlot : 0;
  if (st.hour != st.LatestList[0].heard[static_cast<std::size_t>(slot)]) HourlyTick(st);
  SoundAlarm(st);
  ScreenSaver(st);
  ShowToGo(st);
  RunTransmitters(st);
  SendPendingQuery(st);
  st.tx.hfFactor = st.hfMode ? 2 : 1;
}

void TncDelay(Station& st, double seconds) {
  if (seconds < 0.1) {
    double factor = 1;
    if (st.tncBaud == "4800") factor = 2;
    else if (st.tncBaud == "2400") factor = 4;
    else if (st.tncBaud <= "1200") factor = 8;
    seconds *= factor;
  }
  Delay(st, seconds);
}

void StartTransmitTimers(Station& st) {
  TransmitState& tx = st.tx;
  float now = SecondsSinceMidnight(st);
  tx.beaconNextTx = now + 2;
  tx.beaconTxPeriod = 120;
  tx.positNextTx = now + 2;
  tx.positTxPeriod = 30;
  tx.objectsNextTx = tx.messagesNextTx = 0;
  tx.objectsPending = tx.messagesPending = false;
  tx.lastTransmitCheck = 0;
  tx.pendingQueries = st.tncPresent ? 2 : 0;
  tx.hfFactor = 1;
  tx.lastPositSent = PositionPacket(st);
  tx.pendingTncBeacon.clear();
}

std::string FormatToGo(float seconds) {
  float t = static_cast<float>(Floor(seconds));
  if (t < 99) return Mid(NumberText(t), 2, 2);
  if (t >= 600) return ">9";
  return Left(TrimLeft(NumberText(static_cast<float>(Floor(t / 60)))), 1) + "m";
}

void ShowToGo(Station& st) {
  TransmitState& tx = st.tx;
  float now = SecondsSinceMidnight(st);
  int colour = FrameColour::Blank;
  if (st.tncPresent) {
    // A feed logged in for reception only refuses what is written to it:
    // the box says so instead of counting down to transmissions that will
    // not go out.
    bool refused = st.transmitEnabled && !PortCanTransmit(st, 1);
    colour = st.transmitEnabled && !refused ? FrameColour::Warning : FrameColour::Messages;
    PrintAt(st, 1, 60, std::string(!st.transmitEnabled ? " OFF! " : refused ? " NoTx:" : " ToGo:") + Spaces(15));
    std::string box = "B" + FormatToGo(tx.beaconNextTx - now) + " P" + FormatToGo(tx.positNextTx - now);
    box += tx.objectsPending ? " O" + FormatToGo(tx.objectsNextTx - now) : Spaces(4);
    box += st.outCount > 0 && tx.messagesPending ? " M" + FormatToGo(tx.messagesNextTx - now) : Spaces(4);
    PrintAt(st, 1, 66, box);
  }
  // Column 51 is the box's first: a map label left there would read as
  // part of the time ("CAt 0930"). Blanked only when something stands in
  // it, since the cell also holds the right edge of the weather read-out.
  if (Mid(Scr(st).TextRow(1), 51, 1) != " ") PrintAt(st, 1, 51, " ");
  PrintAt(st, 1, 52, "At " + Mid(st.Dtg, 3, 4) + (st.utcOffset == 0 ? "z" : " "));
  FrameToGoBox(st, colour);
  if (st.trackedRow >= 0) {
    PrintAt(st, 1, 23, " AUTO-TRACK MODE IS ON ");
    FrameAutoTrack(st);
  }
  Locate(st, 1, 60);
}

void ShowSendingToTnc(Station& st) {
  PrintAt(st, 1, 60, " Sending to TNC      ");
  Locate(st, 1, 60);
  FrameToGoBox(st, FrameColour::Info);
  if (!st.beepsOff) Tone(st, 3000, 1);
  Delay(st, 0.2);
  if (Find(st.unprotoPath, "GATE") == 0 || st.hfMode) return;
  Beep(st);
  float rs = st.mapView.rowScale;
  FillBox(st, 120, 118 * rs, 526, 246 * rs, 12);
  int row = 10;
  for (const char* line : GATE_WARNING) PrintAt(st, row++, 17, line);
  Beep(st);
  Locate(st, 1, 60);
}

void AnswerQuery(Station& st, float multiplier) {
  TransmitState& tx = st.tx;
  float now = SecondsSinceMidnight(st);
  float d = static_cast<float>(Floor(Random(st) * 60 * tx.hfFactor)) * multiplier + 10;
  tx.beaconNextTx = now + d;
  tx.positNextTx = now + d;
  d += 5;
  // Objects and messages already due sooner keep their times; the later
  // ones follow the reply one after the other.
  for (int i = 1; i <= st.positCount && i <= st.sizes.posits; ++i) {
    float& next = st.PositList[static_cast<std::size_t>(i)].nextTx;
    if (next > now + d) next = now + d + static_cast<float>(i);
  }
  for (int j = 1; j <= st.outCount && j < MAX_OUT_MESSAGES; ++j) {
    float& next = st.OutMessages[static_cast<std::size_t>(j)].nextTx;
    if (next > now + d) next = now + d + static_cast<float>(j) * 2 * tx.hfFactor;
  }
}

void AnswerWeatherQuery(Station& st) {
  st.tx.positNextTx = SecondsSinceMidnight(st) + static_cast<float>(Random(st) * 10);
}

void RefreshOwnTimeTags(Station& st) {
  st.PositList[0].PutAt(11, 6, st.Dtg);
  st.PositList[0].PutAt(18, 7, st.timeTag);
}

// SplitMix64: every seed, even neighbouring ones, gives a well spread
// sequence, so that stations seeded close together still answer apart.
double Random(Station& st) {
  uint64_t z = (st.tx.randomState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) / 9007199254740992.0;
}

void SeedRandom(Station& st, uint32_t seed) { st.tx.randomState = seed; }

}  // namespace zolt
