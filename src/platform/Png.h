#pragma once
// Indexed images written as palette PNG files.
#include <cstdint>
#include <string>

namespace zolt {

struct Rgb;

// Writes width x height pixels, one palette index per byte, with the first
// `colours` entries of the palette (2 or 16: packed 1 or 4 bits per pixel).
// The file holds no time or text chunks, so equal pictures give equal files.
bool WriteIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height, const Rgb* palette,
                     int colours);
// The same picture as the bytes of a PNG file; empty when it cannot be made.
std::string EncodeIndexedPng(const uint8_t* pixels, int width, int height, const Rgb* palette, int colours);

}  // namespace zolt
