// A redraw reuses what it worked out before (the values read from each
// station row, the drawn map). Whatever changed in between, the screen must
// be exactly the one a redraw from nothing draws.
#include <functional>
#include <memory>
#include <utility>

#include "map/Plot.h"
#include "MapFixture.h"

using namespace zolt;
using namespace zolt::maptest;

namespace {

// A row near 39N 78W: call, last heard, type, report time, symbol, rest.
std::string StationRowAt(const std::string& call, const std::string& heard, char type, const std::string& lat,
                         const std::string& lon, char symbol, const std::string& rest) {
  return FitWidth(call, 9) + " " + heard + " " + std::string(1, type) + "151130/" + lat + "/" + lon +
         std::string(1, symbol) + rest;
}

struct Screenful {
  std::vector<uint8_t> pixels;
  std::string text;
  bool operator==(const Screenful&) const = default;
};

// One scene per case, each on a station of its own.
struct Scene : MapFixture {
  void TestBody() override {}
  void Build() {
    MapFixture::SetUp();
    PutAllFixtureMaps();
    // Moving stations with vectors, a DF bearing, a weather station, an
    // object and stations heard hours ago, with circles of several sizes.
    AddStation(StationRowAt("W3CAR", "151150", 'z', "3905.00N", "07805.00W", '>', "045/030/Mobile"));
    AddStation(StationRowAt("W3DF", "151130", '@', "3855.00N", "07750.00W", '\\', "000/000/090/005 DF"));
    AddStation(StationRowAt("W3WX", "150800", '@', "3910.00N", "07815.00W", '_', "180/005g010t050"));
    AddStation(StationRowAt("OBJECT", "151100", '*', "3850.00N", "07810.00W", 'o', "Big circle"));
    AddStation(StationRowAt("W3OLD", "150600", '!', "3902.00N", "07758.00W", '/', "Heard long ago"));
    AddStation(StationRowAt("W3DIGI", "151155", '@', "3858.00N", "07803.00W", '#', "WIDE2-2 digi"));
    AddStation(StationRowAt("W3SHIP", "151140", '@', "3857.00N", "07812.00W", 's', "270/012/Sailing"));
    View(39, 78, 64);
  }
  StationRow& Row(int i) { return st.PositList[static_cast<std::size_t>(i)]; }
  Screenful Shown() { return {st.io().screen.Pixels(), st.io().screen.TextDump()}; }
  Screenful Redraw() {
    SelectMap(st);
    return Shown();
  }
  // The same redraw with everything kept from earlier redraws forgotten.
  Screenful RedrawFromNothing() {
    st.map.plotRows.clear();
    st.map.drawn = DrawnMapMemo{};
    return Redraw();
  }
};

}  // namespace

TEST(RedrawReuse, EveryChangeShowsAsAFreshRedrawShowsIt) {
  struct Case { const char* what; std::function<void(Scene&)> change; };
  const Case cases[] = {
      {"a row rewritten in place", [](Scene& s) { s.Row(2) = StationRowAt("W3DF", "151158", '@', "3904.00N", "07802.00W", '\\', "000/000/180/008 DF"); }},
      {"two rows swapped", [](Scene& s) { std::swap(s.Row(1), s.Row(4)); }},
      {"a row deleted, the rest moved up",
       [](Scene& s) {
         for (int i = 1; i < s.st.positCount; ++i) s.Row(i) = s.Row(i + 1);
         s.Row(s.st.positCount--).Clear();
       }},
      {"a row added", [](Scene& s) { s.AddStation(StationRowAt("W3NEW", "151200", '@', "3901.00N", "07801.00W", '-', "New")); }},
      {"one column of a row changed", [](Scene& s) { s.Row(5).PutAt(44, 1, ">"); }},
      {"a row marked", [](Scene& s) { s.st.PositList[3].marked = true; s.st.map.filterOn = true, s.st.map.filterSymbol = '>'; }},
      {"the clock three hours on", [](Scene& s) { s.hp.SetClock(6, 15, 2024, 15, 0, 0); }},
      {"another UTC offset", [](Scene& s) { s.st.utcOffset = 0; }},
      {"dead reckoning and DF lines off", [](Scene& s) { s.st.deadReckoning = false, s.st.dfDisplay = false; }},
      {"headings and calls off", [](Scene& s) { s.st.map.heading = false, s.st.map.call = false; }},
      {"the view panned", [](Scene& s) { s.st.mapView.centreLon += 0.05f; }},
      {"the view zoomed", [](Scene& s) { s.st.mapView.range = 32; }},
      {"water and roads off", [](Scene& s) { s.st.map.water = false, s.st.map.road = false; }},
      {"dim", [](Scene& s) { s.st.map.dim = true; }},
      {"labels off", [](Scene& s) { s.st.map.label = false; }},
      {"the map's lines read again, changed",
       [](Scene& s) {
         MapSlot& slot = s.st.map.slots[static_cast<std::size_t>(s.st.map.currentSlot)];
         slot.ys[2] = static_cast<int16_t>(slot.ys[2] + 20);
         slot.labelName[1] = "Towson";
       }},
      {"a listed map's centre moved", [](Scene& s) { s.st.map.MapList[3].lat += 0.2f; }},
      {"the track memory filled", [](Scene& s) { s.st.map.trackCount = 60; }},
      {"other screen colours", [](Scene& s) { SetColor(s.st, 14, 1); }},
      {"the 200-line screen",
       [](Scene& s) {
         ASSERT_TRUE(Scr(s.st).SetMode(ScreenMode::Cga200x16));
         SetDisplayConstantsForScreen(s.st);
       }},
      {"the map borders shown", [](Scene& s) { s.st.map.bordersShown = true; }},
  };
  for (const Case& c : cases) {
    auto s = std::make_unique<Scene>();
    s->Build();
    Screenful before = s->Redraw();
    c.change(*s);
    // The redraw erases the cursor where it was: the same place for both.
    const float cursorX = s->st.mapView.cursorX, cursorY = s->st.mapView.cursorY;
    Screenful reused = s->Redraw();
    s->st.mapView.cursorX = cursorX, s->st.mapView.cursorY = cursorY;
    Screenful fresh = s->RedrawFromNothing();
    EXPECT_FALSE(reused == before) << c.what << ": the change shows";
    EXPECT_TRUE(reused == fresh) << c.what;
  }
}
