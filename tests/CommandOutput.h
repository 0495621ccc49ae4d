#pragma once
// What a shell command prints, for tests that run the station's tools or a
// partner program and read its answer.
#include <cstdio>
#include <string>

namespace zolt::test {

// Everything the command writes to its standard output (nothing when it
// cannot be started); its exit status is not looked at.
inline std::string Output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

}  // namespace zolt::test
