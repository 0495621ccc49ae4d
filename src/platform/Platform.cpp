#include "platform/Platform.h"

#include <unistd.h>

#include <iostream>

namespace zolt {

void Platform::ReportBusyLoop(const std::string& text) {
  // Once is enough: the loop goes on and may meet the same fault again.
  if (busyLoopReported_) return;
  busyLoopReported_ = true;
  std::cerr << "zolt: " << text << std::endl;
}

std::string Platform::MapMaker() const {
  std::string dir = ExecutableDirectory();
  if (dir.empty()) return {};
  std::string tool = dir + "/makemaps";
  if (::access(tool.c_str(), X_OK) != 0 || FindOnPath("gmt").empty()) return {};
  return tool;
}

}  // namespace zolt
