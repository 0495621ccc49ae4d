#include "map/Plot.h"

namespace zolt {

void StorePosition(Station& st, bool moved) {
  (void)moved;
  if (st.positIndex < 0 || st.positIndex >= static_cast<int>(st.PositList.size())) return;
  st.PositList[static_cast<std::size_t>(st.positIndex)] = st.rx.decodedPosit;
}

}  // namespace zolt
