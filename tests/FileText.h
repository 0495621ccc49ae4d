#pragma once
// Whole files as text, for tests that write a station's files by hand and
// read back what the station wrote.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zolt::test {

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteAll(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

}  // namespace zolt::test
