#pragma once
// The index from a station key to what a table knows of it, in one flat
// array of cells found by probing from the key's hash. A full table takes a
// new station for every one it drops: the cell of the key that left is
// emptied and the new key's cell filled in place, with nothing allocated or
// freed, so the index costs the same whether the table holds 80 stations or
// 50,000 and whether they come once or again and again.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Row.h"

namespace zolt {

template <class V>
class KeyIndex {
 public:
  // Empties the index and makes room for `keys` keys, at most half the cells
  // in use, so that a probe ends within a few cells.
  void Reset(std::size_t keys) {
    std::size_t cells = 16;
    while (cells < 2 * keys) cells *= 2;
    cells_.assign(cells, Cell{});
    mask_ = cells - 1;
    shift_ = 64;
    for (std::size_t c = cells; c > 1; c /= 2) --shift_;
    used_ = 0;
  }

  std::size_t size() const { return used_; }

  // The value of `key`, or null.
  V* Find(const RowKey& key) {
    if (cells_.empty()) return nullptr;
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      Cell& c = cells_[i];
      if (!c.used) return nullptr;
      if (c.key == key) return &c.value;
    }
  }

  // The value of `key`, and whether it was added just now (with `value`).
  std::pair<V*, bool> TryEmplace(const RowKey& key, const V& value) {
    if (2 * (used_ + 1) > cells_.size()) Grow();
    std::size_t i = Home(key);
    for (; cells_[i].used; i = (i + 1) & mask_)
      if (cells_[i].key == key) return {&cells_[i].value, false};
    cells_[i] = Cell{key, value, true};
    ++used_;
    return {&cells_[i].value, true};
  }

  // Takes `key` out. The cells after it in its run move back into the gap
  // where their own probes would pass it, so that no probe stops short at a
  // hole and no marker of a removed key is left to lengthen the runs.
  void Erase(const RowKey& key) {
    if (cells_.empty()) return;
    std::size_t gap = Home(key);
    for (;; gap = (gap + 1) & mask_) {
      if (!cells_[gap].used) return;
      if (cells_[gap].key == key) break;
    }
    for (std::size_t j = (gap + 1) & mask_; cells_[j].used; j = (j + 1) & mask_) {
      // A cell may fill the gap when the gap lies on its way from its home.
      std::size_t home = Home(cells_[j].key);
      if (((j - home) & mask_) >= ((j - gap) & mask_)) {
        cells_[gap] = cells_[j];
        gap = j;
      }
    }
    cells_[gap].used = false;
    --used_;
  }

 private:
  struct Cell {
    RowKey key;
    V value{};
    bool used = false;
  };

  // The multiply spreads every column of the key into the top bits.
  std::size_t Home(const RowKey& key) const {
    std::uint64_t h = (key.head + static_cast<unsigned char>(key.ninth) * 0x100000001B3ULL) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    return static_cast<std::size_t>(h >> shift_);
  }

  void Grow() {
    std::vector<Cell> old = std::move(cells_);
    Reset(old.empty() ? 8 : old.size());
    for (const Cell& c : old)
      if (c.used) TryEmplace(c.key, c.value);
  }

  std::vector<Cell> cells_;
  std::size_t mask_ = 0;
  int shift_ = 64;
  std::size_t used_ = 0;
};

}  // namespace zolt
