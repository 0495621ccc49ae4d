// Build-time generator of the compiled-in console glyphs.
//
//   zolt_fontgen FONT14.psf.gz FONT8.psf.gz OUT.cpp
//
// Reads two gzip-compressed PC Screen Fonts (version 1 or 2) that carry a
// Unicode table, and writes a C++ source with two tables of 256 glyphs
// indexed by the screen's character codes (code page 437): 8x14 for the
// 350-line screen and 8x8 for the 200-line screens. Each code is mapped to
// its Unicode character and looked up in the font's own Unicode table, so
// the glyph order inside the font file does not matter. A character the font
// lacks shows the font's replacement glyph, or a blank if it has none.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Code page 437: the character each screen code stands for. The codes below
// 32 are the PC's picture characters, as the screen shows them.
const uint16_t CP437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Look-alikes tried when a font lacks the exact character.
const std::map<uint32_t, std::vector<uint32_t>> ALTERNATIVES = {
    {0x00DF, {0x03B2}},          // sharp s / beta
    {0x00B5, {0x03BC}},          // micro / mu
    {0x03C6, {0x03D5, 0x00F8}},  // phi
    {0x03B5, {0x2208}},          // epsilon / element of
    {0x2219, {0x00B7, 0x2022}},  // bullet operator
    {0x00A0, {0x0020}},          // no-break space
    {0x03A9, {0x2126}},          // omega / ohm
    {0x25BA, {0x25B6, 0x25B8}},  // right-pointing pointer / triangle
    {0x25C4, {0x25C0, 0x25C2}},  // left-pointing pointer / triangle
};

struct Font {
  int height = 0, width = 0;
  std::size_t bytesPerGlyph = 0;
  std::vector<uint8_t> glyphs;
  std::map<uint32_t, std::size_t> byChar;  // Unicode character -> glyph
};

bool ReadGzip(const char* path, std::vector<uint8_t>& out) {
  gzFile f = gzopen(path, "rb");
  if (!f) return false;
  uint8_t buf[16384];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  bool ok = n == 0;
  gzclose(f);
  return ok;
}

uint32_t Le32(const std::vector<uint8_t>& d, std::size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

// Version 1: 4-byte header, 256 or 512 glyphs of one byte per row, then a
// table of 16-bit characters per glyph, 0xFFFE starting a sequence and
// 0xFFFF ending the glyph's list.
bool ParsePsf1(const std::vector<uint8_t>& d, Font& font, std::string& error) {
  int mode = d[2];
  font.height = d[3];
  font.width = 8;
  font.bytesPerGlyph = static_cast<std::size_t>(font.height);
  std::size_t count = mode & 1 ? 512 : 256;
  std::size_t end = 4 + count * font.bytesPerGlyph;
  if (d.size() < end) return error = "truncated glyphs", false;
  if (!(mode & 2)) return error = "no Unicode table", false;
  font.glyphs.assign(d.begin() + 4, d.begin() + static_cast<std::ptrdiff_t>(end));
  std::size_t at = end;
  for (std::size_t g = 0; g < count; ++g) {
    bool inSequence = false;
    for (;;) {
      if (at + 2 > d.size()) return error = "truncated Unicode table", false;
      uint32_t u = d[at] | d[at + 1] << 8;
      at += 2;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) inSequence = true;
      else if (!inSequence) font.byChar.emplace(u, g);
    }
  }
  return true;
}

// Version 2: 32-byte header with the glyph geometry, then a UTF-8 table,
// 0xFE starting a sequence and 0xFF ending the glyph's list.
bool ParsePsf2(const std::vector<uint8_t>& d, Font& font, std::string& error) {
  if (d.size() < 32) return error = "truncated header", false;
  uint32_t headerSize = Le32(d, 8), flags = Le32(d, 12), count = Le32(d, 16), bytes = Le32(d, 20);
  font.height = static_cast<int>(Le32(d, 24));
  font.width = static_cast<int>(Le32(d, 28));
  if (font.width != 8) return error = "glyphs are not 8 pixels wide", false;
  font.bytesPerGlyph = bytes;
  std::size_t end = headerSize + static_cast<std::size_t>(count) * bytes;
  if (d.size() < end || count > 65536) return error = "truncated glyphs", false;
  if (!(flags & 1)) return error = "no Unicode table", false;
  font.glyphs.assign(d.begin() + headerSize, d.begin() + static_cast<std::ptrdiff_t>(end));
  std::size_t at = end;
  for (std::size_t g = 0; g < count; ++g) {
    bool inSequence = false;
    for (;;) {
      if (at >= d.size()) return error = "truncated Unicode table", false;
      uint8_t b = d[at];
      if (b == 0xFF) { ++at; break; }
      if (b == 0xFE) { inSequence = true; ++at; continue; }
      int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
      uint32_t u = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
      ++at;
      for (int k = 0; k < extra && at < d.size(); ++k) u = u << 6 | (d[at++] & 0x3F);
      if (!inSequence) font.byChar.emplace(u, g);
    }
  }
  return true;
}

bool LoadFont(const char* path, int height, Font& font) {
  std::vector<uint8_t> d;
  std::string error;
  if (!ReadGzip(path, d)) error = "cannot read";
  else if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) ParsePsf1(d, font, error);
  else if (d.size() >= 4 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86) ParsePsf2(d, font, error);
  else error = "not a PC screen font";
  if (error.empty() && font.height != height) error = "glyphs are " + std::to_string(font.height) + " rows high";
  if (!error.empty()) {
    std::fprintf(stderr, "zolt_fontgen: %s: %s\n", path, error.c_str());
    return false;
  }
  return true;
}

const uint8_t* Glyph(const Font& font, uint32_t u) {
  auto it = font.byChar.find(u);
  if (it != font.byChar.end()) return &font.glyphs[it->second * font.bytesPerGlyph];
  auto alt = ALTERNATIVES.find(u);
  if (alt != ALTERNATIVES.end())
    for (uint32_t a : alt->second)
      if ((it = font.byChar.find(a)) != font.byChar.end()) return &font.glyphs[it->second * font.bytesPerGlyph];
  return nullptr;
}

void WriteTable(FILE* out, const Font& font, const char* name, const char* source) {
  std::fprintf(out, "// From %s.\nconst uint8_t %s[256][%d] = {\n", source, name, font.height);
  const uint8_t* replacement = Glyph(font, 0xFFFD);
  for (int code = 0; code < 256; ++code) {
    const uint8_t* g = code == 0 ? nullptr : Glyph(font, CP437[code]);
    bool lacking = !g && code != 0 && CP437[code] != 0x00A0;
    if (lacking) g = replacement;
    std::fprintf(out, "    {");
    for (int r = 0; r < font.height; ++r) std::fprintf(out, "%s0x%02X", r ? ", " : "", g ? g[r] : 0);
    std::fprintf(out, "},  // %d U+%04X%s\n", code, CP437[code], lacking ? " not in the font" : "");
  }
  std::fprintf(out, "};\n\n");
}

const char* BaseName(const char* path) {
  const char* b = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/') b = p + 1;
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: zolt_fontgen FONT14.psf.gz FONT8.psf.gz OUT.cpp\n");
    return 2;
  }
  Font f14, f8;
  if (!LoadFont(argv[1], 14, f14) || !LoadFont(argv[2], 8, f8)) return 1;
  std::string tmp = std::string(argv[3]) + ".tmp";
  FILE* out = std::fopen(tmp.c_str(), "w");
  if (!out) {
    std::fprintf(stderr, "zolt_fontgen: cannot write %s\n", tmp.c_str());
    return 1;
  }
  std::fprintf(out, "// Generated by zolt_fontgen from the console fonts; do not edit.\n");
  std::fprintf(out, "#include \"platform/Font.h\"\n\nnamespace zolt {\n\n");
  WriteTable(out, f14, "FONT_8X14", BaseName(argv[1]));
  WriteTable(out, f8, "FONT_8X8", BaseName(argv[2]));
  std::fprintf(out, "}  // namespace zolt\n");
  bool ok = std::fclose(out) == 0;
  if (!ok || std::rename(tmp.c_str(), argv[3]) != 0) {
    std::fprintf(stderr, "zolt_fontgen: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
