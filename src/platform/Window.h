#pragma once
// The operator's backend: an SDL2 window showing the framebuffer, the host
// keyboard mapped to key texts, the tone queue played as audio, and real
// serial devices. Returns null with `error` set when no window can be opened.
#include <memory>
#include <string>

#include "platform/Platform.h"

namespace zolt {

std::unique_ptr<Platform> CreateWindowPlatform(std::string& error);

}  // namespace zolt
