#include "map/StorePosit.h"

#include <cmath>

#include "core/Facade.h"
#include "map/Plot.h"

namespace zolt {

void StorePosit(Station& st) {
  ReceiveState& rx = st.rx;
  // A fix held back for its VTG sentence is superseded only by a position
  // of the same station; another station's report leaves it waiting.
  if (rx.decodedPosit.Key() == rx.pendingRow.Key()) st.fixPending = 0;
  if (st.positIndex < 0 || st.positIndex > st.positCount) return;
  st.events.storedRow = st.positIndex;
  const StationRow& old = st.PositList[static_cast<std::size_t>(st.positIndex)];
  const StationRow& now = rx.decodedPosit;
  double threshold = st.positFilter ? 0.005 : 0.04;
  char symbol = now.At(44);
  bool moved = st.positFilter && (symbol == '_' || symbol == '\\');
  // DDMM.mm read as decimals: the unit is a minute of arc.
  auto field = [](const StationRow& r, int start, int length) { return ParseNumber(MidView(r.str(), start, length)); };
  if (std::fabs(field(now, 26, 7) - field(old, 26, 7)) > threshold) moved = true;
  if (std::fabs(field(now, 35, 8) - field(old, 35, 8)) > threshold) moved = true;
  if (st.positIndex == st.alarmRow && moved) st.alarmTriggered = true;
  StorePosition(st, moved);
}

}  // namespace zolt
