#pragma once
// A fixed-width text row: it always reads back at its width, a shorter text
// assigned to it is padded with blanks and a longer one is cut. Columns count
// from 1, as on the screens and in the files.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Text.h"

namespace zolt {

// A station's key, the first nine columns of its rows, as one word and a
// character: compared in two steps, without a text built for it.
struct RowKey {
  std::uint64_t head = 0x2020202020202020ULL;
  char ninth = ' ';
  bool operator==(const RowKey&) const = default;
  // The key of a text: its first nine characters, padded with blanks.
  static RowKey Of(std::string_view text) {
    char k[9];
    for (std::size_t i = 0; i < 9; ++i) k[i] = i < text.size() ? text[i] : ' ';
    RowKey key;
    std::memcpy(&key.head, k, 8);
    key.ninth = k[8];
    return key;
  }
};

// A row's text put together from its parts in place: what goes beyond the
// width is cut, as the row cuts a longer text, and nothing is allocated for
// the lines that build a row each.
template <int W>
class RowText {
 public:
  RowText& operator<<(std::string_view s) {
    std::size_t n = std::min(s.size(), static_cast<std::size_t>(W) - size_);
    std::memcpy(b_ + size_, s.data(), n);
    size_ += n;
    return *this;
  }
  RowText& operator<<(char c) {
    if (size_ < static_cast<std::size_t>(W)) b_[size_++] = c;
    return *this;
  }
  // `s` cut or padded with blanks to `width` characters.
  RowText& Fitted(std::string_view s, std::size_t width) {
    *this << s.substr(0, width);
    for (std::size_t i = s.size(); i < width; ++i) *this << ' ';
    return *this;
  }
  operator std::string_view() const { return {b_, size_}; }  // NOLINT: passed where rows take texts

 private:
  char b_[W];
  std::size_t size_ = 0;
};

template <int W>
class Row {
  static_assert(W >= 9, "a row holds at least a station key");

 public:
  static constexpr int WIDTH = W;
  Row() : Row(Fitted{}, std::string(W, ' ')) {}
  Row(std::string_view text) : Row(Fitted{}, FitWidth(text, W)) {}  // NOLINT: rows are assigned from text everywhere
  Row(const Row& o) : b_(o.b_), changes_(nullptr) { b_.text = new std::string(*o.b_.text); }
  // A row is never empty: a moved-from row still reads back as its text.
  Row(Row&& o) : Row(static_cast<const Row&>(o)) {}
  ~Row() { delete b_.text; }
  Row& operator=(const Row& o) {
    if (this != &o) {
      b_.text->assign(*o.b_.text);
      SetKey(o.b_.key);
    }
    return *this;
  }
  Row& operator=(Row&& o) noexcept {
    swap(*this, o);
    return *this;
  }
  Row& operator=(std::string_view text) {
    // In place: the row's own storage is reused (the text may be part of it).
    b_.text->assign(text.data(), std::min<std::size_t>(text.size(), W));
    b_.text->resize(W, ' ');
    Rekey();
    return *this;
  }
  const std::string& str() const { return *b_.text; }
  operator const std::string&() const { return *b_.text; }  // NOLINT
  operator std::string_view() const { return *b_.text; }    // NOLINT
  char At(int col) const { return col >= 1 && col <= W ? (*b_.text)[static_cast<std::size_t>(col - 1)] : ' '; }
  std::string Cols(int start, int length = -1) const { return Mid(*b_.text, start, length); }
  void PutAt(int start, int maxLength, std::string_view text) {
    zolt::PutAt(*b_.text, start, maxLength, text);
    if (start <= 9) Rekey();
  }
  void Clear() {
    b_.text->assign(W, ' ');
    Rekey();
  }
  std::string Trimmed() const { return TrimRight(*b_.text); }
  bool operator==(const Row& o) const { return *b_.text == *o.b_.text; }
  bool Blank() const { return TrimRightView(*b_.text).empty(); }

  // The first nine columns (a station's key), kept beside the row: a table
  // is searched for a key without reaching into each row's text.
  bool KeyIs(const RowKey& key) const { return b_.key == key; }

  // Two rows trade texts by their handles: the texts stay where they are, so
  // moving a table's rows costs a few words a row.
  friend void swap(Row& a, Row& b) noexcept {
    if (!(a.b_.key == b.b_.key)) {
      a.Counted();
      b.Counted();
    }
    std::swap(a.b_, b.b_);
  }

  const RowKey& Key() const { return b_.key; }
  // A table's rows count each change to their keys in the table's counter,
  // so that the table knows when its index no longer holds. The counter
  // belongs to the row's place: a copy of the row counts nowhere.
  void CountKeyChangesIn(std::uint64_t* counter) { changes_ = counter; }

 private:
  // A plain record, so handles move as words: the row owns `text`.
  struct Body {
    std::string* text;
    RowKey key;
  };
  struct Fitted {};  // the text is already at the row's width
  Row(Fitted, std::string&& text) : b_{new std::string(std::move(text)), {}} { Rekey(); }
  void Rekey() { SetKey(RowKey::Of(*b_.text)); }
  void SetKey(const RowKey& key) {
    if (!(key == b_.key)) Counted();
    b_.key = key;
  }
  void Counted() {
    if (changes_ != nullptr) ++*changes_;
  }

  Body b_;
  std::uint64_t* changes_ = nullptr;
};

}  // namespace zolt
