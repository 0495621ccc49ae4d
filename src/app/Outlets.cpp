/*
 * Starts the event stream, then the web server; when one fails, the other is still tried.
 */
#include "app/Outlets.h"

#include <iostream>
#include <string>

#include "export/EventStream.h"
#include "web/WebServer.h"

namespace zolt {

void StartOutlets(Station& st) {
  using Start = bool (*)(Station&, std::string&);
  for (Start start : {static_cast<Start>(StartEventStream), static_cast<Start>(StartWebServer)}) {
    std::string error;
    if (start(st, error)) continue;
    std::cerr << "zolt: " << error << "\n";
    // The first notice stands, even one left by the configuration.
    if (st.ui.startNotice.empty()) st.ui.startNotice = error;
  }
}

}  // namespace zolt
