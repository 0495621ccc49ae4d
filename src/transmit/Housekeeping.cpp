#include "transmit/Housekeeping.h"

#include "core/Facade.h"
#include "core/Tables.h"

namespace zolt {

void HourlyTick(Station& st) { AdvanceHour(st); }

void Housekeeping(Station& st) {
  st.lastTick = SecondsSinceMidnight(st);
  UpdateDtg(st);
  int slot = st.hourSlot >= 0 && st.hourSlot < HOUR_COLUMNS ? st.hourSlot : 0;
  if (st.hour != st.HeardCounts[static_cast<std::size_t>(slot)][0]) HourlyTick(st);
}

}  // namespace zolt
