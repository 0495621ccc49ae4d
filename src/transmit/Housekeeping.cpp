#include "transmit/Housekeeping.h"

#include <cmath>

#include "core/Facade.h"
#include "core/Tables.h"
#include "map/Selection.h"
#include "devices/DirectionFinding.h"
#include "devices/Weather.h"
#include "transmit/Messages.h"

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
  if (st.hour != st.HeardCounts[static_cast<std::size_t>(slot)][0]) HourlyTick(st);
  SoundAlarm(st);
  ScreenSaver(st);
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

}  // namespace zolt
