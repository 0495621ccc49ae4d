#pragma once
// NMEA sentences for tests that play a GPS: "$", the body, its checksum.
#include <cstdio>
#include <string>

namespace zolt::test {

inline std::string NmeaSentence(const std::string& body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
  return "$" + body + tail;
}

}  // namespace zolt::test
