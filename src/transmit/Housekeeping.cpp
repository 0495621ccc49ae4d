#include "transmit/Housekeeping.h"

#include "core/Facade.h"
#include "core/Tables.h"
#include "transmit/Messages.h"

namespace zolt {

void HourlyTick(Station& st) {
  AdvanceHour(st);
  AddMailTimeTick(st);
}

void Housekeeping(Station& st) {
  st.lastTick = SecondsSinceMidnight(st);
  UpdateDtg(st);
  int slot = st.hourSlot >= 0 && st.hourSlot < HOUR_COLUMNS ? st.hourSlot : 0;
  if (st.hour != st.HeardCounts[static_cast<std::size_t>(slot)][0]) HourlyTick(st);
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
