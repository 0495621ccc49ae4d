/*
 * Opens the SDL window in builds that have it, else returns null with the reason.
 */
#include "platform/Window.h"

#ifdef ZOLT_HAVE_WINDOW
#include "platform/SdlWindow.h"
#endif

namespace zolt {

std::unique_ptr<Platform> CreateWindowPlatform(std::string& error) {
#ifdef ZOLT_HAVE_WINDOW
  return SdlPlatform::Create(error);
#else
  error = "this build has no window backend";
  return nullptr;
#endif
}

}  // namespace zolt
