// Every symbol character drawn at known points on two sheets, compared with
// pictures checked by eye against the symbol tables. To rebuild them after a
// deliberate change, run the test with ZOLT_UPDATE_SHEETS=1 and look at them.
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "map/Symbols.h"
#include "MapFixture.h"

using namespace zolt;
using namespace zolt::maptest;

namespace {

// Characters 32..79 on the first sheet, 80..126 on the second; 8 across and
// 6 down, 80 by 58 pixels apiece, each with its character in the corner.
void DrawSheet(Station& st, int first) {
  ClearScreen(st);
  for (int i = 0; i < 48 && first + i < 127; ++i) {
    int col = i % 8, row = i / 8;
    float x = 40 + 80 * col, y = 34 + 58 * row;
    char c = static_cast<char>(first + i);
    PrintAt(st, 1 + RoundToInt((y - 30) / 14), 1 + 10 * col, std::string(1, c));
    DrawSymbol(st, c, x, y, 10);
  }
}

bool ReadPng(const std::string& path, std::vector<uint8_t>& rgb, unsigned& w, unsigned& h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(image));
  w = image.width;
  h = image.height;
  bool ok = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

int Differences(const Screen& s, const std::vector<uint8_t>& rgb, unsigned w, unsigned h) {
  if (w != 640 || h != static_cast<unsigned>(s.Height())) return -1;
  int n = 0;
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      const Rgb& p = EGA_PALETTE[static_cast<std::size_t>(s.Pixel(static_cast<int>(x), static_cast<int>(y)))];
      const uint8_t* q = &rgb[(y * w + x) * 3];
      n += p.r != q[0] || p.g != q[1] || p.b != q[2];
    }
  return n;
}

}  // namespace

TEST_F(MapFixture, SymbolSheetsMatchTheirCheckedPictures) {
  for (int first : {32, 80}) {
    DrawSheet(st, first);
    std::filesystem::path expected =
        std::filesystem::path(ZOLT_TEST_DIR) / "map" / "expected" / ("symbols_" + std::to_string(first) + ".png");
    if (std::getenv("ZOLT_UPDATE_SHEETS")) {
      std::filesystem::create_directories(expected.parent_path());
      ASSERT_TRUE(st.io().screen.WritePng(expected.string()));
      continue;
    }
    std::vector<uint8_t> rgb;
    unsigned w = 0, h = 0;
    ASSERT_TRUE(ReadPng(expected.string(), rgb, w, h)) << expected;
    int diff = Differences(st.io().screen, rgb, w, h);
    if (diff != 0) st.io().screen.WritePng("symbols_" + std::to_string(first) + ".actual.png");
    EXPECT_EQ(diff, 0) << expected << ": the drawing differs; see symbols_" << first << ".actual.png";
  }
}
