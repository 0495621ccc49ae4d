#include "harness/TncLinesFeed.h"

#include <algorithm>
#include <string_view>

namespace zolt {

bool TncLinesFeed::Open(const std::string& path) {
  auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*file) return false;
  file_ = std::move(file);
  lines_.clear();
  at_ = 0;
  last_ = '\r';
  Read();
  return true;
}

// The file is read a stretch at a time as the station takes its lines, so
// a large file costs neither its size in memory nor a long load before the
// first line. Lines end in CR, however the file ends them; empty lines are
// left out.
void TncLinesFeed::Read() {
  constexpr std::size_t CHUNK = 64 * 1024;
  lines_.erase(0, at_);
  at_ = 0;
  const std::size_t at = lines_.size();
  lines_.resize(at + CHUNK);
  file_->read(lines_.data() + at, static_cast<std::streamsize>(CHUNK));
  const auto got = static_cast<std::size_t>(std::max<std::streamsize>(0, file_->gcount()));
  std::string_view fresh(lines_.data() + at, got);
  std::size_t n = at;
  if (got > 0 && !(fresh.front() == '\n' && last_ == '\r') && fresh.find('\r') == std::string_view::npos &&
      fresh.find("\n\n") == std::string_view::npos) {
    // The usual stretch: one LF after each line, changed where it stands.
    char* p = lines_.data() + at;
    for (std::size_t i = 0; i < got; ++i) p[i] = p[i] == '\n' ? '\r' : p[i];
    n = at + got;
    last_ = p[got - 1];
  } else {
    for (std::size_t i = at; i < at + got; ++i) {  // rewritten in place: it never grows
      char ch = lines_[i];
      bool end = ch == '\n' || ch == '\r';
      if (end && last_ == '\r') continue;
      last_ = end ? '\r' : ch;
      lines_[n++] = last_;
    }
  }
  lines_.resize(n);
  if (got < CHUNK) {
    if (last_ != '\r') lines_ += '\r';
    file_.reset();
  }
}

bool TncLinesFeed::Feed(std::string& pending) {
  // Half the port's buffer, cut after a line end.
  constexpr std::size_t BLOCK = 4096;
  if (file_ && lines_.size() - at_ < 2 * BLOCK) Read();
  if (at_ >= lines_.size()) return false;
  if (!pending.empty()) return true;
  std::size_t end = lines_.size();
  if (end - at_ > BLOCK) {
    std::size_t cr = lines_.rfind('\r', at_ + BLOCK - 1);
    if (cr != std::string::npos && cr >= at_) end = cr + 1;
    else if (std::size_t next = lines_.find('\r', at_); next != std::string::npos) end = next + 1;
  }
  pending.append(lines_, at_, end - at_);
  at_ = end;
  return true;
}

}  // namespace zolt
