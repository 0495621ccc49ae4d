#pragma once
// What the fuzz entries share: a broken promise stops the run at once (the
// fuzzer keeps the input), and a scratch station directory of their own.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <source_location>
#include <string>

namespace zolt::fuzzing {

// Names the broken rule's file and line first, so that a replayed corpus
// input says which promise it breaks.
inline void Check(bool ok, std::source_location where = std::source_location::current()) {
  if (ok) return;
  std::fprintf(stderr, "%s:%u: check failed\n", where.file_name(), static_cast<unsigned>(where.line()));
  __builtin_trap();
}

// A directory for this process alone, made on the first call.
inline std::filesystem::path ScratchDirectory(const std::string& name) {
  std::filesystem::path d = std::filesystem::temp_directory_path() / ("zolt-" + name + "-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  return d;
}

}  // namespace zolt::fuzzing
