#include "map/StorePosit.h"

#include <cmath>

#include "core/Facade.h"
#include "map/Plot.h"

namespace zolt {

void StorePosit(Station& st) {
  ReceiveState& rx = st.rx;
  // A fix held back for its VTG sentence is superseded only by a position
  // of the same station; another station's report leaves it waiting.
  if (rx.decodedPosit.Cols(1, 9) == rx.pendingRow.Cols(1, 9)) st.fixPending = 0;
  if (st.positIndex < 0 || st.positIndex > st.positCount) return;
  st.events.storedRow = st.positIndex;
  const StationRow& old = st.PositList[static_cast<std::size_t>(st.positIndex)];
  const StationRow& now = rx.decodedPosit;
  double threshold = st.positFilter ? 0.005 : 0.04;
  char symbol = now.At(44);
  bool moved = st.positFilter && (symbol == '_' || symbol == '\\');
  // DDMM.mm read as decimals: the unit is a minute of arc.
  if (std::fabs(ParseNumber(now.Cols(26, 7)) - ParseNumber(old.Cols(26, 7))) > threshold) moved = true;
  if (std::fabs(ParseNumber(now.Cols(35, 8)) - ParseNumber(old.Cols(35, 8))) > threshold) moved = true;
  if (st.positIndex == st.alarmRow && moved) st.alarmTriggered = true;
  StorePosition(st, moved);
}

}  // namespace zolt
