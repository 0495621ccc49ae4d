/*
 * Turns a buffer of palette indices into a palette PNG, in a file or in a string. Both entry
 * points fill a PngWrite through Prepare, which must succeed before Encode makes the libpng calls
 * that produce the output. A libpng error jumps back into Encode, which then returns false, and
 * the PngWrite destructor releases whatever had been created.
 */
#include "platform/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Screen.h"

namespace zolt {

namespace {

// libpng requires that an error handler never returns; the jump lands at the setjmp in Encode.
void PngError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void PngWarning(png_structp, png_const_charp) {}

// Everything libpng touches across the long jump lives here, outside the
// function that calls setjmp.
struct PngWrite {
  FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_color> palette;
  std::vector<png_bytep> rows;
  std::string* memory = nullptr;  // written here instead of the file when set
  ~PngWrite() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (file) std::fclose(file);
  }
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

bool Prepare(PngWrite& w, const uint8_t* pixels, int width, int height, const Rgb* palette, int colours) {
  if (width <= 0 || height <= 0 || colours < 1 || colours > 256) return false;
  for (int i = 0; i < colours; ++i) w.palette.push_back({palette[i].r, palette[i].g, palette[i].b});
  // The rows point into the caller's pixels instead of copying them, so the buffer must stay valid
  // until Encode is done.
  for (int y = 0; y < height; ++y)
    w.rows.push_back(const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width)));
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!w.png) return false;
  w.info = png_create_info_struct(w.png);
  return w.info != nullptr;
}

// The smallest palette depth that holds every index: 16 colours fit in 4 bits, 17 need 8.
int Depth(int colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

bool Encode(PngWrite& w, int width, int height, int depth) {
  if (setjmp(png_jmpbuf(w.png))) return false;
  if (w.memory)
    png_set_write_fn(w.png, w.memory, AppendBytes, nullptr);
  else
    png_init_io(w.png, w.file);
  png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(w.png, w.info, w.palette.data(), static_cast<int>(w.palette.size()));
  png_write_info(w.png, w.info);
  png_set_packing(w.png);  // rows are given one index per byte
  png_write_image(w.png, w.rows.data());
  png_write_end(w.png, nullptr);
  return true;
}

}  // namespace

bool WriteIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height, const Rgb* palette,
                     int colours) {
  PngWrite w;
  if (!Prepare(w, pixels, width, height, palette, colours)) return false;
  w.file = std::fopen(path.c_str(), "wb");
  if (!w.file) return false;
  bool ok = Encode(w, width, height, Depth(colours));
  // Closed here, not in the destructor, because buffered bytes may fail to reach the disk only at
  // fclose. Clearing w.file prevents a second close, and fclose stands before ok so that it runs
  // even after a failed Encode.
  FILE* f = w.file;
  w.file = nullptr;
  return std::fclose(f) == 0 && ok;
}

std::string EncodeIndexedPng(const uint8_t* pixels, int width, int height, const Rgb* palette, int colours) {
  PngWrite w;
  std::string out;
  w.memory = &out;
  // Bytes already appended before a failure are dropped.
  if (!Prepare(w, pixels, width, height, palette, colours) || !Encode(w, width, height, Depth(colours))) return {};
  return out;
}

}  // namespace zolt
