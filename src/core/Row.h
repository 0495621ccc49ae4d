#pragma once
// A fixed-width text row: it always reads back at its width, a shorter text
// assigned to it is padded with blanks and a longer one is cut. Columns count
// from 1, as on the screens and in the files.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace zolt {

template <int W>
class Row {
 public:
  static constexpr int WIDTH = W;
  Row() : s_(W, ' ') {}
  Row(std::string_view text) : s_(FitWidth(text, W)) {}  // NOLINT: rows are assigned from text everywhere
  Row& operator=(std::string_view text) {
    // In place: the row's own storage is reused (the text may be part of it).
    s_.assign(text.data(), std::min<std::size_t>(text.size(), W));
    s_.resize(W, ' ');
    return *this;
  }
  const std::string& str() const { return s_; }
  operator const std::string&() const { return s_; }  // NOLINT
  operator std::string_view() const { return s_; }    // NOLINT
  char At(int col) const { return col >= 1 && col <= W ? s_[static_cast<std::size_t>(col - 1)] : ' '; }
  std::string Cols(int start, int length = -1) const { return Mid(s_, start, length); }
  void PutAt(int start, int maxLength, std::string_view text) { zolt::PutAt(s_, start, maxLength, text); }
  void Clear() { s_.assign(W, ' '); }
  std::string Trimmed() const { return TrimRight(s_); }
  bool operator==(const Row& o) const { return s_ == o.s_; }

 private:
  std::string s_;
};

}  // namespace zolt
