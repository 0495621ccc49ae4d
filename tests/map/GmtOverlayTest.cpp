// The station's drawing of a bundled map against GMT's own drawing of the
// same shoreline, pixel by pixel: GMT draws the GSHHG shoreline over exactly
// the area the station's screen shows (a linear projection, as the
// station's), and the two pictures must share their shoreline pixels.
//
// Two figures, both within two pixels (a line simplified to half a pixel,
// its points rounded to the map's units, and the two programs' different
// rules for which pixels a line covers):
//   precision: of the station's water pixels, the share near a GMT line
//              (a station line where GMT has none would be drawn wrong);
//   recall:    of GMT's shoreline pixels, the share near a station line
//              (what the map left out: islands and creeks below its
//              resolution, detail given up to the 1500-record limit).
// Text cells that hold a character are left out of both: the station's
// labels are printed over its lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../tools/GmtSource.h"
#include "core/Facade.h"
#include "map/MapFiles.h"
#include "map/MapView.h"
#include "platform/BackgroundJob.h"
#include "platform/Headless.h"

using namespace zolt;

namespace {

constexpr int W = 640, H = 350;
using Mask = std::vector<char>;

// The station's picture of a map file at a view: water pixels, and the
// cells its text covers.
struct StationPicture {
  Mask water = Mask(W * H, 0), text = Mask(W * H, 0);
  int waterPixels = 0;
};

StationPicture DrawWithStation(const std::string& mapFile, float lat, float lonWest, float range) {
  HeadlessPlatform hp;
  hp.files.SetRoot(ZOLT_DATA_DIR);
  Station st(hp);
  hp.screen.SetMode(ScreenMode::Ega350x16);
  SetDisplayConstantsForScreen(st);
  MapListEntry& e = st.map.MapList[1];
  e = {mapFile, lat, lonWest, 2 * range};
  st.map.mapCount = 1;
  st.map.mapListRead = true;
  st.tncType = "TNC";
  st.mapView.centreLat = lat;
  st.mapView.centreLon = lonWest;
  st.mapView.range = range;
  SelectMap(st);
  StationPicture p;
  for (int row = 1; row <= 25; ++row) {
    std::string t = hp.screen.TextRow(row);
    for (int col = 0; col < 80 && col < static_cast<int>(t.size()); ++col) {
      if (t[static_cast<size_t>(col)] == ' ') continue;
      for (int y = (row - 1) * 14; y < row * 14 && y < H; ++y)
        for (int x = col * 8; x < col * 8 + 8; ++x) p.text[static_cast<size_t>(y * W + x)] = 1;
    }
  }
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (hp.screen.Pixel(x, y) == 11 && !p.text[static_cast<size_t>(y * W + x)]) {
        p.water[static_cast<size_t>(y * W + x)] = 1;
        ++p.waterPixels;
      }
  return p;
}

// GMT's picture of the shoreline over the area the station's screen shows
// at that view: its dark pixels. Empty when GMT could not draw it.
Mask DrawWithGmt(const std::filesystem::path& dir, float lat, float lonWest, float range, char resolution,
                 double minAreaKm2, int maxLevel) {
  double ppd = 10000.0 / range, xFactor = 1.37143 * std::cos(lat / 57.296);
  double lonEast = -lonWest, halfLon = 320 / (ppd * xFactor), halfLat = 175 / ppd;
  char region[160], area[64];
  std::snprintf(region, sizeof region, "-R%.7f/%.7f/%.7f/%.7f", lonEast - halfLon, lonEast + halfLon, lat - halfLat,
                lat + halfLat);
  std::snprintf(area, sizeof area, "-A%.4g/0/%d", minAreaKm2, maxLevel);
  makemaps::ProgramRun ps = makemaps::RunProgram({"gmt", "pscoast", region, "-JX6.4i/3.5i", "-Xa0", "-Ya0",
                                                  "--PS_MEDIA=6.4ix3.5i", "--PS_PAGE_ORIENTATION=portrait",
                                                  "--GMT_HISTORY=false", std::string("-D") + resolution, area,
                                                  "-W0.25p,black"},
                                                 dir.string());
  if (!ps.started || ps.status != 0) return {};
  std::filesystem::path psFile = dir / "gmt.ps";
  std::ofstream(psFile, std::ios::binary) << ps.out;
  makemaps::ProgramRun conv = makemaps::RunProgram(
      {"gmt", "psconvert", psFile.string(), "-Tm", "-E100", "-F" + (dir / "gmt").string()}, dir.string());
  if (!conv.started || conv.status != 0) return {};
  // A binary PPM: "P6", width, height, maximum (with "#" comment lines
  // between them), then RGB bytes.
  std::ifstream in(dir / "gmt.ppm", std::ios::binary);
  auto item = [&in] {
    std::string t;
    while (in >> t && t[0] == '#') std::getline(in, t);
    return t;
  };
  std::string magic = item();
  int w = std::atoi(item().c_str()), h = std::atoi(item().c_str()), max = std::atoi(item().c_str());
  in.get();
  if (magic != "P6" || w != W || h != H || max != 255) return {};
  std::string rgb(static_cast<size_t>(W * H * 3), '\0');
  in.read(rgb.data(), static_cast<std::streamsize>(rgb.size()));
  Mask m(W * H, 0);
  for (size_t i = 0; i < static_cast<size_t>(W * H); ++i) {
    int sum = static_cast<unsigned char>(rgb[3 * i]) + static_cast<unsigned char>(rgb[3 * i + 1]) +
              static_cast<unsigned char>(rgb[3 * i + 2]);
    m[i] = sum < 3 * 128;
  }
  return m;
}

// The share of `from`'s pixels (outside `skip`) that have a pixel of `to`
// within `reach` pixels.
double ShareNear(const Mask& from, const Mask& to, const Mask& skip, int reach, int& counted) {
  int near = 0;
  counted = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      size_t i = static_cast<size_t>(y * W + x);
      if (!from[i] || skip[i]) continue;
      ++counted;
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy)
        for (int dx = -reach; dx <= reach && !found; ++dx) {
          int xx = x + dx, yy = y + dy;
          found = xx >= 0 && yy >= 0 && xx < W && yy < H && to[static_cast<size_t>(yy * W + xx)];
        }
      near += found;
    }
  return counted ? static_cast<double>(near) / counted : 0;
}

TEST(GmtOverlay, TheStationDrawsTheShorelineWhereGmtDoes) {
  if (FindOnPath("gmt").empty()) GTEST_SKIP() << "GMT is not installed (Debian packages gmt, gmt-gshhg-full)";
  struct Case {
    const char* map;
    float lat, lonWest, range;
    char resolution;
    double minPrecision, minRecall;
  };
  // The GMT side leaves out what the map maker leaves out for the map's
  // finest view: lakes and islands under three pixels square. Measured:
  // precision 1.0 and recall 0.997 to 0.9998 for all five. The bounds leave
  // room for another GMT or Ghostscript drawing its lines a pixel
  // differently; a map drawn a few pixels off is far below them (without
  // the projection's cos(latitude) scale the five came out at 0.31 to 0.58).
  const Case cases[] = {
      {"CB0008.MAP", 38.975f, 76.49f, 8, 'f', 0.97, 0.95},   // Annapolis: the creeks
      {"CB0032.MAP", 38.975f, 76.49f, 32, 'f', 0.97, 0.95},  // the upper Chesapeake
      {"CB0128.MAP", 38.975f, 76.49f, 128, 'h', 0.97, 0.95}, // the whole bay
      {"SYDNEY.MAP", -33.85f, -151.1f, 32, 'f', 0.97, 0.95}, // south of the equator, east of Greenwich
      {"JAPAN.MAP", 36, -137, 512, 'i', 0.97, 0.95},
  };
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zolt-gmt-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    StationPicture station = DrawWithStation(c.map, c.lat, c.lonWest, c.range);
    double tolKm = c.range / 20000.0 * 111.2 * 6;
    Mask gmt = DrawWithGmt(dir, c.lat, c.lonWest, c.range, c.resolution, tolKm * tolKm, 4);
    ASSERT_FALSE(gmt.empty()) << "GMT drew nothing";
    int stationCount = 0, gmtCount = 0;
    double precision = ShareNear(station.water, gmt, station.text, 2, stationCount);
    double recall = ShareNear(gmt, station.water, station.text, 2, gmtCount);
    std::cout << c.map << " at range " << c.range << ": precision " << precision << " of " << stationCount
              << " station pixels, recall " << recall << " of " << gmtCount << " GMT pixels\n";
    EXPECT_GT(stationCount, 500);
    EXPECT_GE(precision, c.minPrecision);
    EXPECT_GE(recall, c.minRecall);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
