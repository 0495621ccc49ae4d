/*
 * Builds the caption from the station's call and the TNC port's present state; the main loop asks
 * for it before each idle wait.
 */
#include "app/WindowTitle.h"

#include "platform/Serial.h"
#include "platform/Text.h"

namespace zolt {

std::string WindowTitle(Station& st) {
  std::string call = TrimRight(st.myCall);
  std::string title = call.empty() ? "ZOLT" : "ZOLT " + call;
  SerialPort* port = st.tncPresent ? st.io().Port(1) : nullptr;
  if (!port) return title + " \u2014 TNC: not open";
  std::string state = port->LinkStatus();
  return title + " \u2014 TNC " + port->Kind() + ": " + (state.empty() ? "ok" : state);
}

}  // namespace zolt
