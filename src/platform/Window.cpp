#include "platform/Window.h"

namespace zolt {

std::unique_ptr<Platform> CreateWindowPlatform(std::string& error) {
  error = "this build has no window backend";
  return nullptr;
}

}  // namespace zolt
