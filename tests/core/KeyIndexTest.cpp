// The flat key index: after any run of additions and removals it finds
// exactly the keys a plain map holds, with their values, at every fullness
// up to the most it is made for and beyond.
#include "core/KeyIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>

namespace zolt {
namespace {

RowKey Key(int n) { return RowKey::Of("K" + std::to_string(n)); }

std::tuple<std::uint64_t, char> Order(const RowKey& k) { return {k.head, k.ninth}; }
struct ByOrder {
  bool operator()(const RowKey& a, const RowKey& b) const { return Order(a) < Order(b); }
};

TEST(KeyIndex, AgreesWithAPlainMapThroughMixedAdditionsAndRemovals) {
  struct Case {
    const char* what;
    std::size_t room;  // what Reset is told
    int keys;          // how many different keys come and go
    int steps;
  };
  const Case cases[] = {
      {"never reset: it makes room itself", 0, 40, 4000},
      {"a table's 82 rows, keys of a busier channel", 82, 300, 20000},
      {"as full as it is made for", 82, 82, 20000},
      {"more keys than it was made for: it grows", 20, 200, 20000},
      {"large", 5000, 6000, 60000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyIndex<int> index;
    if (c.room > 0) index.Reset(c.room);
    std::map<RowKey, int, ByOrder> plain;
    std::mt19937 rng(11);
    for (int step = 0; step < c.steps; ++step) {
      RowKey k = Key(static_cast<int>(rng() % static_cast<unsigned>(c.keys)));
      if (rng() % 2 == 0) {
        auto [value, added] = index.TryEmplace(k, step);
        auto [it, plainAdded] = plain.try_emplace(k, step);
        ASSERT_EQ(added, plainAdded) << "step " << step;
        ASSERT_EQ(*value, it->second) << "step " << step;
        ++*value;
        ++it->second;
      } else {
        index.Erase(k);
        plain.erase(k);
      }
      ASSERT_EQ(index.size(), plain.size()) << "step " << step;
      if (step % 97 == 0 || step == c.steps - 1) {
        for (int n = -1; n <= c.keys; ++n) {
          const int* v = index.Find(Key(n));
          auto it = plain.find(Key(n));
          ASSERT_EQ(v != nullptr, it != plain.end()) << "step " << step << " key " << n;
          if (v) ASSERT_EQ(*v, it->second) << "step " << step << " key " << n;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zolt
