#pragma once
// A station table: row 0, the own station, and the station rows behind it
// kept in a ring, so that a full table drops its oldest station by moving
// where row 1 starts rather than moving every row; and an index from the
// station key to the row, so that a search costs the same at 50,000 rows as
// at 80. Rows are read and written by number as in any array; the rows
// count the changes to their keys, and an index that missed one is built
// again at the next search.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "core/KeyIndex.h"
#include "core/Row.h"

namespace zolt {

template <class R>
class RowTable {
 public:
  // Rows in logical order, as an array's iterators are.
  template <class T, class Table>
  class Iter {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = R;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    Iter() = default;
    Iter(Table* t, difference_type i) : t_(t), i_(i) {}
    reference operator*() const { return (*t_)[static_cast<std::size_t>(i_)]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }
    Iter& operator++() { ++i_; return *this; }
    Iter operator++(int) { Iter o = *this; ++i_; return o; }
    Iter& operator--() { --i_; return *this; }
    Iter operator--(int) { Iter o = *this; --i_; return o; }
    Iter& operator+=(difference_type n) { i_ += n; return *this; }
    Iter& operator-=(difference_type n) { i_ -= n; return *this; }
    friend Iter operator+(Iter a, difference_type n) { return a += n; }
    friend Iter operator+(difference_type n, Iter a) { return a += n; }
    friend Iter operator-(Iter a, difference_type n) { return a -= n; }
    friend difference_type operator-(const Iter& a, const Iter& b) { return a.i_ - b.i_; }
    friend bool operator==(const Iter& a, const Iter& b) { return a.i_ == b.i_; }
    friend auto operator<=>(const Iter& a, const Iter& b) { return a.i_ <=> b.i_; }

   private:
    Table* t_ = nullptr;
    difference_type i_ = 0;
  };
  using iterator = Iter<R, RowTable>;
  using const_iterator = Iter<const R, const RowTable>;
  using value_type = R;

  explicit RowTable(std::size_t rows) { resize(rows); }
  RowTable(const RowTable& o) : own_(o.own_), ring_(o.ring_), head_(o.head_) { Attach(); }
  RowTable& operator=(const RowTable& o) {
    if (this != &o) {
      own_ = o.own_;
      ring_ = o.ring_;
      head_ = o.head_;
      Attach();
    }
    return *this;
  }

  std::size_t size() const { return ring_.size() + 1; }
  R& operator[](std::size_t i) { return i == 0 ? own_ : ring_[Slot(i)]; }
  const R& operator[](std::size_t i) const { return i == 0 ? own_ : ring_[Slot(i)]; }
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, static_cast<std::ptrdiff_t>(size())}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, static_cast<std::ptrdiff_t>(size())}; }

  // Rows 0 .. rows-1; the rows held keep their numbers.
  void resize(std::size_t rows) {
    std::vector<R> linear;
    linear.reserve(rows > 0 ? rows - 1 : 0);
    for (std::size_t i = 1; i < size() && i < rows; ++i) linear.push_back((*this)[i]);
    linear.resize(rows > 1 ? rows - 1 : 1);
    ring_ = std::move(linear);
    head_ = 0;
    Attach();
  }

  // Row i takes a text (or a whole record), with the index kept up to date.
  template <class Value>
  void Write(std::size_t i, const Value& value) {
    R& row = (*this)[i];
    const RowKey old = row.Key();
    const std::uint64_t before = changes_;
    row = value;
    if (indexed_ == before && !(old == row.Key())) {
      Forget(old, SlotId(i));
      Note(row.Key(), SlotId(i));
      indexed_ = changes_;
    }
  }

  // Row 1, the oldest station, leaves: the rows after it move down one by
  // where row 1 starts, and its record, blanked, becomes the last row.
  void DropOldest() {
    head_ = head_ + 1 == ring_.size() ? 0 : head_ + 1;
    static const R blank;  // one blank record, not one made and freed per drop
    Write(size() - 1, blank);
  }

  // The first row 0 .. last whose key is `key`, or -1.
  int Find(const RowKey& key, int last) {
    if (indexed_ != changes_) Rebuild();
    const Entry* e = index_.Find(key);
    if (e == nullptr) return -1;
    if (e->rows == 1 && e->slot != NO_SLOT) {
      int row = RowOfSlot(e->slot);
      return row <= last ? row : -1;
    }
    // Rows that share a key (blank rows, a key written twice): the first.
    for (int i = 0; i <= last && i < static_cast<int>(size()); ++i)
      if ((*this)[static_cast<std::size_t>(i)].KeyIs(key)) return i;
    return -1;
  }

 private:
  static constexpr std::uint32_t NO_SLOT = 0xFFFFFFFFu;
  struct Entry {
    std::uint32_t slot;  // 0 row 0, s + 1 ring slot s; NO_SLOT when more rows share the key
    std::uint32_t rows;  // how many rows hold the key
  };

  std::size_t Slot(std::size_t i) const {
    std::size_t s = head_ + i - 1;
    return s >= ring_.size() ? s - ring_.size() : s;
  }
  std::uint32_t SlotId(std::size_t i) const { return i == 0 ? 0 : static_cast<std::uint32_t>(Slot(i) + 1); }
  int RowOfSlot(std::uint32_t id) const {
    if (id == 0) return 0;
    std::size_t s = id - 1;
    return static_cast<int>((s >= head_ ? s - head_ : s + ring_.size() - head_) + 1);
  }
  void Attach() {
    own_.CountKeyChangesIn(&changes_);
    for (R& r : ring_) r.CountKeyChangesIn(&changes_);
    ++changes_;  // the index is built again at the next search
  }
  void Note(const RowKey& key, std::uint32_t slot) {
    auto [e, added] = index_.TryEmplace(key, Entry{slot, 1});
    if (!added && e->rows++ > 0) e->slot = NO_SLOT;
  }
  void Forget(const RowKey& key, std::uint32_t slot) {
    Entry* e = index_.Find(key);
    if (e == nullptr) return;
    if (--e->rows == 0) index_.Erase(key);
    else if (e->slot == slot) e->slot = NO_SLOT;
  }
  void Rebuild() {
    index_.Reset(size());
    for (std::size_t i = 0; i < size(); ++i) Note((*this)[i].Key(), SlotId(i));
    indexed_ = changes_;
  }

  R own_;
  std::vector<R> ring_;
  std::size_t head_ = 0;
  std::uint64_t changes_ = 0;      // changes to the rows' keys, counted by the rows
  std::uint64_t indexed_ = ~0ULL;  // changes_ when the index last held
  KeyIndex<Entry> index_;
};

}  // namespace zolt
