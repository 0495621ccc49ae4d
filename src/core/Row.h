#pragma once
// A fixed-width text row: it always reads back at its width, a shorter text
// assigned to it is padded with blanks and a longer one is cut. Columns count
// from 1, as on the screens and in the files.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Text.h"

namespace zolt {

template <int W>
class Row {
  static_assert(W >= 9, "a row holds at least a station key");

 public:
  static constexpr int WIDTH = W;
  Row() : s_(std::make_unique<std::string>(W, ' ')) { Rekey(); }
  Row(std::string_view text) : s_(std::make_unique<std::string>(FitWidth(text, W))) { Rekey(); }  // NOLINT: rows are assigned from text everywhere
  Row(const Row& o) : s_(std::make_unique<std::string>(*o.s_)), head_(o.head_), ninth_(o.ninth_) {}
  // A row is never empty: a moved-from row still reads back as its text.
  Row(Row&& o) : Row(static_cast<const Row&>(o)) {}
  Row& operator=(const Row& o) {
    if (this != &o) {
      s_->assign(*o.s_);
      head_ = o.head_;
      ninth_ = o.ninth_;
    }
    return *this;
  }
  Row& operator=(Row&& o) noexcept {
    s_.swap(o.s_);
    std::swap(head_, o.head_);
    std::swap(ninth_, o.ninth_);
    return *this;
  }
  Row& operator=(std::string_view text) {
    // In place: the row's own storage is reused (the text may be part of it).
    s_->assign(text.data(), std::min<std::size_t>(text.size(), W));
    s_->resize(W, ' ');
    Rekey();
    return *this;
  }
  const std::string& str() const { return *s_; }
  operator const std::string&() const { return *s_; }  // NOLINT
  operator std::string_view() const { return *s_; }    // NOLINT
  char At(int col) const { return col >= 1 && col <= W ? (*s_)[static_cast<std::size_t>(col - 1)] : ' '; }
  std::string Cols(int start, int length = -1) const { return Mid(*s_, start, length); }
  void PutAt(int start, int maxLength, std::string_view text) {
    zolt::PutAt(*s_, start, maxLength, text);
    if (start <= 9) Rekey();
  }
  void Clear() {
    s_->assign(W, ' ');
    Rekey();
  }
  std::string Trimmed() const { return TrimRight(*s_); }
  bool operator==(const Row& o) const { return *s_ == *o.s_; }
  bool Blank() const { return TrimRightView(*s_).empty(); }

  // The first nine columns (a station's key), kept beside the row: a table
  // is searched for a key without reaching into each row's text.
  bool KeyIs(std::uint64_t head, char ninth) const { return head_ == head && ninth_ == ninth; }

  // Rows first+1 .. last move up to first .. last-1 and row `first` goes to
  // `last`. The texts stay where they are: only their handles change places,
  // so dropping the oldest station of a full table costs a pointer per row.
  template <class Table>
  static void Rotate(Table& rows, std::size_t first, std::size_t last) {
    std::string* held = rows[first].s_.release();
    std::uint64_t heldHead = rows[first].head_;
    char heldNinth = rows[first].ninth_;
    for (std::size_t i = first; i < last; ++i) {
      rows[i].s_.reset(rows[i + 1].s_.release());
      rows[i].head_ = rows[i + 1].head_;
      rows[i].ninth_ = rows[i + 1].ninth_;
    }
    rows[last].s_.reset(held);
    rows[last].head_ = heldHead;
    rows[last].ninth_ = heldNinth;
  }

 private:
  void Rekey() {
    std::memcpy(&head_, s_->data(), 8);
    ninth_ = (*s_)[8];
  }

  std::unique_ptr<std::string> s_;
  std::uint64_t head_ = 0;
  char ninth_ = ' ';
};

}  // namespace zolt
