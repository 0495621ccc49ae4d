// The station tables' ring and key index: after every kind of change to the
// rows, a search finds what a search row by row from row 0 would find.
#include "core/RowTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "core/Station.h"
#include "core/Tables.h"
#include "platform/Headless.h"

namespace zolt {
namespace {

using Table = RowTable<PositRow>;

std::string Key(int n) { return FitWidth("K" + std::to_string(n), 9); }

int Scan(const Table& t, const RowKey& key, int last) {
  for (int i = 0; i <= last; ++i)
    if (t[static_cast<std::size_t>(i)].KeyIs(key)) return i;
  return -1;
}

// Every key held, a blank key and keys never written, searched up to every
// last row.
void ExpectIndexAgrees(Table& t, const std::string& after) {
  SCOPED_TRACE(after);
  std::vector<RowKey> keys = {RowKey::Of(""), RowKey::Of(Key(-1)), RowKey::Of(Key(99999))};
  for (std::size_t i = 0; i < t.size(); ++i) keys.push_back(t[i].Key());
  for (int last : {0, static_cast<int>(t.size()) / 2, static_cast<int>(t.size()) - 1})
    for (const RowKey& k : keys) ASSERT_EQ(t.Find(k, last), Scan(t, k, last)) << "last row " << last;
}

TEST(RowTable, SearchesAgreeWithARowByRowSearchAfterEveryKindOfChange) {
  struct Change {
    const char* what;
    std::function<void(Table&)> apply;
  };
  int fresh = 1000;
  const Change changes[] = {
      {"a row written through the table", [&](Table& t) { t.Write(3, Key(++fresh)); }},
      {"a row written in place", [&](Table& t) { t[5] = Key(++fresh); }},
      {"key columns edited in place", [](Table& t) { t[7].PutAt(2, 3, "ZZZ"); }},
      {"columns after the key edited", [](Table& t) { t[7].PutAt(20, 3, "ZZZ"); }},
      {"the oldest dropped", [](Table& t) { t.DropOldest(); }},
      {"a row deleted from the middle", [](Table& t) { DropRow(t, 4, static_cast<int>(t.size()) - 3); }},
      {"two rows swapped, as the sort does", [](Table& t) { swap(t[2], t[9]); }},
      {"a row copied over another", [](Table& t) { t[6] = t[8]; }},
      {"a key written twice", [](Table& t) { t.Write(10, t[11].str()); }},
      {"a row cleared", [](Table& t) { t[12].Clear(); }},
      {"the table grown", [](Table& t) { t.resize(t.size() + 10); }},
      {"the table copied", [](Table& t) { t = Table(t); }},
  };
  for (const Change& c : changes) {
    Table t(40);
    for (int i = 0; i < 40; ++i) t.Write(static_cast<std::size_t>(i), Key(i));
    t.DropOldest();  // the ring starts off row 1
    ExpectIndexAgrees(t, std::string("set-up before ") + c.what);
    c.apply(t);
    ExpectIndexAgrees(t, c.what);
    c.apply(t);
    ExpectIndexAgrees(t, std::string(c.what) + ", twice");
  }
}

// A long run of mixed changes on a small table, checked after each.
TEST(RowTable, AMixedRunKeepsTheIndexTrue) {
  Table t(30);
  std::mt19937 rng(7);
  for (int step = 0; step < 3000; ++step) {
    std::size_t i = rng() % t.size(), j = rng() % t.size();
    switch (rng() % 6) {
      case 0: t.Write(i, Key(static_cast<int>(rng() % 50))); break;
      case 1: t[i] = Key(static_cast<int>(rng() % 50)); break;
      case 2: t.DropOldest(); break;
      case 3: swap(t[i], t[j]); break;
      case 4: DropRow(t, 1 + static_cast<int>(rng() % 20), 25); break;
      default: t[i].PutAt(1 + static_cast<int>(rng() % 9), 1, "Q"); break;
    }
    for (int k = -1; k < 50; ++k) {
      RowKey key = RowKey::Of(Key(k));
      ASSERT_EQ(t.Find(key, 28), Scan(t, key, 28)) << "step " << step << " key " << k;
    }
  }
}

// Dropping the oldest station of a full table of 50,000 rows moves no row:
// the rows keep their order of arrival and every station is found.
TEST(RowTable, AFullLargeTableDropsItsOldestInArrivalOrder) {
  HeadlessPlatform hp;
  Station st(hp);
  SizeStationTables(st, 50000);
  for (int i = 1; i <= 50100; ++i) AddPosit(st, StationKey("S" + std::to_string(i)));
  EXPECT_EQ(st.positCount, 49999);
  EXPECT_EQ(st.PositList[1].Cols(1, 9), FitWidth("S102", 9));
  EXPECT_EQ(st.PositList[49999].Cols(1, 9), FitWidth("S50100", 9));
  EXPECT_EQ(FindPosit(st, StationKey("S101")), -1);
  EXPECT_EQ(FindPosit(st, StationKey("S102")), 1);
  EXPECT_EQ(FindPosit(st, StationKey("S30000")), 30000 - 101);
}

}  // namespace
}  // namespace zolt
