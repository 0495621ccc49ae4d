#include "links/Ax25.h"

#include <gtest/gtest.h>

#include <string>

using namespace zolt;

namespace {

// "82 A0 ..." to bytes; text in quotes is taken as it stands: 'hi'.
std::string Bytes(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') { ++i; continue; }
    if (hex[i] == '\'') {
      std::size_t end = hex.find('\'', i + 1);
      out += hex.substr(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    i += 2;
  }
  return out;
}

// Hand-assembled addresses, seven bytes each (six shifted characters, SSID byte).
constexpr const char* APRS_DEST = "82 A0 A4 A6 40 40 E0";    // APRS, command bit
constexpr const char* N0CALL_SRC = "9C 60 86 82 98 98 60";  // N0CALL
constexpr const char* N0CALL_LAST = "9C 60 86 82 98 98 61";
constexpr const char* UI_TEXT = "03 F0";

std::string Frame(std::initializer_list<const char*> parts) {
  std::string s;
  for (const char* p : parts) s += Bytes(p);
  return s;
}

TEST(Ax25, DecodesTheTextFormOfUiFrames) {
  struct Case { std::string frame; const char* text; };
  const Case cases[] = {
      {Frame({APRS_DEST, N0CALL_LAST, UI_TEXT, "'!3850.00N/07620.00W#'"}), "N0CALL>APRS:!3850.00N/07620.00W#"},
      // SSIDs on every address; the repeated bit of the first digipeater only.
      {Frame({"82 A0 A4 A6 40 40 E6", "9C 60 86 82 98 98 7E", "AE 92 88 8A 62 40 E2", "AE 92 88 8A 64 40 63",
              UI_TEXT, "'hi'"}),
       "N0CALL-15>APRS-3,WIDE1-1*,WIDE2-1:hi"},
      // Both repeated: only the last one carries the mark.
      {Frame({APRS_DEST, N0CALL_SRC, "A4 8A 98 82 B2 40 E0", "AE 92 88 8A 40 40 E1", UI_TEXT, "'x'"}),
       "N0CALL>APRS,RELAY,WIDE*:x"},
      // The poll bit does not make a UI frame another kind; a closing line end is dropped.
      {Frame({APRS_DEST, N0CALL_LAST, "13 F0", "'>status' 0D 0A"}), "N0CALL>APRS:>status"},
      // Short calls are padded with shifted blanks; an empty text is still a frame.
      {Frame({"A8 40 40 40 40 40 E0", "84 40 40 40 40 40 61", UI_TEXT}), "B>T:"},
  };
  for (const Case& c : cases) {
    Ax25Decoded d = DecodeAx25(c.frame);
    EXPECT_EQ(d.kind, Ax25Decoded::Kind::Text) << c.text << " " << d.fault;
    EXPECT_EQ(d.text, c.text);
  }
}

TEST(Ax25, IgnoresFramesThatAreNotText) {
  const std::string cases[] = {
      Frame({APRS_DEST, N0CALL_LAST, "3F"}),              // SABM: a connection attempt
      Frame({APRS_DEST, N0CALL_LAST, "00 F0 'info'"}),    // an I frame
      Frame({APRS_DEST, N0CALL_LAST, "03 CF 'netrom'"}),  // UI of another protocol
      Frame({APRS_DEST, N0CALL_LAST, "03"}),              // UI without PID
  };
  for (const std::string& f : cases) EXPECT_EQ(DecodeAx25(f).kind, Ax25Decoded::Kind::Ignored);
}

TEST(Ax25, RefusesFramesThatCannotBeAx25) {
  struct Case { std::string frame; const char* fault; };
  const std::string tenDigis = [] {
    std::string s = Frame({APRS_DEST, N0CALL_SRC});
    for (int i = 0; i < 8; ++i) s += Bytes("AE 92 88 8A 40 40 60");
    return s + Bytes("AE 92 88 8A 40 40 61") + Bytes(UI_TEXT);  // an eleventh address
  }();
  const Case cases[] = {
      {Bytes("82 A0 A4"), "truncated address"},
      {Frame({APRS_DEST, N0CALL_SRC, UI_TEXT}), "truncated address"},  // no end-of-address bit
      {Frame({"82 A0 A4 A6 40 40 E1", UI_TEXT, "'x'"}), "truncated address"},  // only one address
      {tenDigis, "truncated address"},
      {Frame({"82 A0 A4 A6 40 40 E0", "9C 60 C2 82 98 98 61", UI_TEXT}), "address is not a call sign"},  // 'a'
      {Frame({"82 A0 A4 A6 40 40 E0", "9C 61 86 82 98 98 61", UI_TEXT}), "address is not a call sign"},  // odd byte
      {Frame({"82 40 A4 A6 40 40 E0", N0CALL_LAST, UI_TEXT}), "address is not a call sign"},  // blank inside
      {Frame({"40 40 40 40 40 40 E0", N0CALL_LAST, UI_TEXT}), "address is not a call sign"},  // empty call
      {Frame({"82 A0 A4 A6 40 5C E0", N0CALL_LAST, UI_TEXT}), "address is not a call sign"},  // '.'
      {Frame({APRS_DEST, N0CALL_LAST, UI_TEXT, "'a' 0D 'b'"}), "CR or NUL in the text"},
      {Frame({APRS_DEST, N0CALL_LAST, UI_TEXT, "'a' 00 'b'"}), "CR or NUL in the text"},
      {Frame({APRS_DEST, N0CALL_LAST, UI_TEXT}) + std::string(AX25_MAX_FRAME - 16 + 1, 'x'), "frame too long"},
  };
  for (const Case& c : cases) {
    Ax25Decoded d = DecodeAx25(c.frame);
    EXPECT_EQ(d.kind, Ax25Decoded::Kind::Broken) << c.fault;
    EXPECT_EQ(d.fault, c.fault);
  }
}

TEST(Ax25, EncodesTheTextForm) {
  struct Case { const char* text; std::string frame; };
  const Case cases[] = {
      {"N0CALL>APRS:hi", Frame({APRS_DEST, N0CALL_LAST, UI_TEXT, "'hi'"})},
      {"n0call-15>aprs-3,WIDE1-1,WIDE2-2:x",
       Frame({"82 A0 A4 A6 40 40 E6", "9C 60 86 82 98 98 7E", "AE 92 88 8A 62 40 62", "AE 92 88 8A 64 40 65",
              UI_TEXT, "'x'"})},
      // A repeated mark on a later digipeater marks those before it as well.
      {"N0CALL>ZOLT,RELAY,WIDE*:x",
       Frame({"B4 9E 98 A8 40 40 E0", N0CALL_SRC, "A4 8A 98 82 B2 40 E0", "AE 92 88 8A 40 40 E1", UI_TEXT, "'x'"})},
      {"N0CALL>APRS::", Frame({APRS_DEST, N0CALL_LAST, UI_TEXT, "':'"})},
  };
  for (const Case& c : cases) {
    std::string fault;
    auto f = EncodeAx25(c.text, &fault);
    ASSERT_TRUE(f) << c.text << " " << fault;
    EXPECT_EQ(*f, c.frame) << c.text;
  }
}

TEST(Ax25, RefusesTextWithoutAValidHeader) {
  const char* cases[] = {
      "no header at all", "N0CALL:APRS>x", "N0CALL>:x", ">APRS:x", "TOOLONGCALL>APRS:x", "N0CALL>APRS-16:x",
      "N0CALL>APRS-:x", "N0CALL>AP.RS:x", "N0CALL>APRS,,WIDE:x", "N0CALL>APRS,A,B,C,D,E,F,G,H,I:x",
  };
  for (const char* text : cases) EXPECT_FALSE(EncodeAx25(text)) << text;
  EXPECT_FALSE(EncodeAx25("N0CALL>APRS:" + std::string(AX25_MAX_INFO + 1, 'x')));
  EXPECT_TRUE(EncodeAx25("N0CALL>APRS,A,B,C,D,E,F,G,H:x"));  // eight digipeaters is the most
}

TEST(Ax25, RoundTripsWhatItEncodes) {
  const char* cases[] = {
      "W3ABC-9>APZOLT,WIDE1-1,WIDE2-2:=3850.00N/07620.00W>moving",
      "N0CALL>ZOLT,RELAY*,WIDE:@221530z3850.00N/07620.00W_",
      "KB1XYZ>APRS,K1ABC-1,WIDE2*:`c3Vl k/]\"4W}",
  };
  for (const char* text : cases) {
    auto f = EncodeAx25(text);
    ASSERT_TRUE(f) << text;
    EXPECT_EQ(DecodeAx25(*f).text, text);
  }
}

}  // namespace
