#pragma once
// What the fuzz entries share: a broken promise stops the run at once (the
// fuzzer keeps the input), and a scratch station directory of their own.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace zolt::fuzzing {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A directory for this process alone, made on the first call.
inline std::filesystem::path ScratchDirectory(const std::string& name) {
  std::filesystem::path d = std::filesystem::temp_directory_path() / ("zolt-" + name + "-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  return d;
}

}  // namespace zolt::fuzzing
