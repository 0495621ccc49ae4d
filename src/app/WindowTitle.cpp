/*
 * Builds the title afresh on each call from the own call and the link states of the TNC and the
 * feed.
 */
#include "app/WindowTitle.h"

#include "platform/Serial.h"
#include "platform/Text.h"

namespace zolt {

std::string WindowTitle(Station& st) {
  std::string call = TrimRight(st.myCall);
  std::string title = call.empty() ? "ZOLT" : "ZOLT " + call;
  SerialPort* port = st.tncPresent ? st.io().Port(1) : nullptr;
  std::string state = port ? port->LinkStatus() : std::string();
  // An empty link status reads as "ok"; a null port gives "not open".
  title += port ? " \u2014 TNC " + port->Kind() + ": " + (state.empty() ? "ok" : state) : " \u2014 TNC: not open";
  // The internet feed beside the TNC has its own state.
  if (SerialPort* feed = st.feed.open ? st.io().Port(FEED_CHANNEL) : nullptr) title += " \u2014 feed: " + feed->LinkStatus();
  return title;
}

}  // namespace zolt
