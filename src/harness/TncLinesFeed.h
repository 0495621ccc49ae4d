#pragma once
// "tnclines FILE": the file's lines arrive on a serial line as a TNC prints
// them, a block at a time whenever the station has read the one before, as
// a serial line with flow control would hand them over.
#include <fstream>
#include <memory>
#include <string>

namespace zolt {

class TncLinesFeed {
 public:
  // False when the file cannot be read.
  bool Open(const std::string& path);
  // Hands the next block to `pending` once the station has taken the last
  // one; false when the whole file is in.
  bool Feed(std::string& pending);

 private:
  void Read();

  std::unique_ptr<std::ifstream> file_;  // while there is more of it
  std::string lines_;                    // read and not yet handed over, each ending in CR
  std::size_t at_ = 0;
  char last_ = '\r';  // the last character kept: a line end after it is an empty line
};

}  // namespace zolt
