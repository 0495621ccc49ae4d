#pragma once
// A fixed-width text row: it always reads back at its width, a shorter text
// assigned to it is padded with blanks and a longer one is cut. Columns count
// from 1, as on the screens and in the files.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace zolt {

template <int W>
class Row {
 public:
  static constexpr int WIDTH = W;
  Row() : s_(std::make_unique<std::string>(W, ' ')) {}
  Row(std::string_view text) : s_(std::make_unique<std::string>(FitWidth(text, W))) {}  // NOLINT: rows are assigned from text everywhere
  Row(const Row& o) : s_(std::make_unique<std::string>(*o.s_)) {}
  // A row is never empty: a moved-from row still reads back as its text.
  Row(Row&& o) : Row(static_cast<const Row&>(o)) {}
  Row& operator=(const Row& o) {
    if (this != &o) s_->assign(*o.s_);
    return *this;
  }
  Row& operator=(Row&& o) noexcept {
    s_.swap(o.s_);
    return *this;
  }
  Row& operator=(std::string_view text) {
    // In place: the row's own storage is reused (the text may be part of it).
    s_->assign(text.data(), std::min<std::size_t>(text.size(), W));
    s_->resize(W, ' ');
    return *this;
  }
  const std::string& str() const { return *s_; }
  operator const std::string&() const { return *s_; }  // NOLINT
  operator std::string_view() const { return *s_; }    // NOLINT
  char At(int col) const { return col >= 1 && col <= W ? (*s_)[static_cast<std::size_t>(col - 1)] : ' '; }
  std::string Cols(int start, int length = -1) const { return Mid(*s_, start, length); }
  void PutAt(int start, int maxLength, std::string_view text) { zolt::PutAt(*s_, start, maxLength, text); }
  void Clear() { s_->assign(W, ' '); }
  std::string Trimmed() const { return TrimRight(*s_); }
  bool operator==(const Row& o) const { return *s_ == *o.s_; }

  // Rows first+1 .. last move up to first .. last-1 and row `first` goes to
  // `last`. The texts stay where they are: only their handles change places,
  // so dropping the oldest station of a full table costs a pointer per row.
  template <class Table>
  static void Rotate(Table& rows, std::size_t first, std::size_t last) {
    std::string* held = rows[first].s_.release();
    for (std::size_t i = first; i < last; ++i) rows[i].s_.reset(rows[i + 1].s_.release());
    rows[last].s_.reset(held);
  }

 private:
  std::unique_ptr<std::string> s_;
};

}  // namespace zolt
