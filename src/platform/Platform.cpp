#include "platform/Platform.h"

#include <iostream>

namespace zolt {

void Platform::ReportBusyLoop(const std::string& text) {
  // Once is enough: the loop goes on and may meet the same fault again.
  if (busyLoopReported_) return;
  busyLoopReported_ = true;
  std::cerr << "zolt: " << text << std::endl;
}

}  // namespace zolt
