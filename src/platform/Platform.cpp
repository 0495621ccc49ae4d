#include "platform/Platform.h"

#include <unistd.h>

#include <ctime>
#include <iostream>

namespace zolt {

void Platform::ReportBusyLoop(const std::string& text) {
  // Once is enough: the loop goes on and may meet the same fault again.
  if (busyLoopReported_) return;
  busyLoopReported_ = true;
  std::cerr << "zolt: " << text << std::endl;
}

double Platform::ZoneOffsetHours() const {
  tzset();  // TZ as it is now, not as it was at the first look
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return static_cast<double>(local.tm_gmtoff) / 3600;
}

std::string Platform::MapMaker() const {
  std::string dir = ExecutableDirectory();
  if (dir.empty()) return {};
  std::string tool = dir + "/makemaps";
  if (::access(tool.c_str(), X_OK) != 0 || FindOnPath("gmt").empty()) return {};
  return tool;
}

}  // namespace zolt
