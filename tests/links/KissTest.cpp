/*
 * Checks KISS framing in both directions: exact bytes from the encoder, and frames or fault texts
 * from the decoder. Decoding goes through DecodeAll, which runs each stream through two decoders,
 * whole and byte by byte, and expects the same payloads and faults from both. The last test joins
 * encoder and decoder over every byte value.
 */
#include "links/Kiss.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zolt;

namespace {

// Takes ints so that 0 and values above 0x7F can be listed directly; a string literal would end at
// the first 0.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// The first byte of a frame is port times 16 plus command, so port 13 with command 0x0B gives
// 0xDB, which needs an escape like any payload byte.
TEST(Kiss, EncodesWithEscapesAndThePortInTheHighNibble) {
  struct Case { int port, command; std::string payload, bytes; };
  const Case cases[] = {
      {0, KISS_DATA, "AB", B({0xC0, 0x00, 'A', 'B', 0xC0})},
      {0, KISS_DATA, B({0xC0, 0xDB, 0xDC, 0xDD}), B({0xC0, 0x00, 0xDB, 0xDC, 0xDB, 0xDD, 0xDC, 0xDD, 0xC0})},
      {1, KISS_TXDELAY, B({30}), B({0xC0, 0x11, 30, 0xC0})},
      {12, KISS_DATA, "x", B({0xC0, 0xDB, 0xDC, 'x', 0xC0})},  // the command byte 0xC0 is escaped too
      {13, 0x0B, B({0}), B({0xC0, 0xDB, 0xDD, 0, 0xC0})},   // and 0xDB
  };
  for (const Case& c : cases) EXPECT_EQ(KissEncode(c.port, c.command, c.payload), c.bytes);
}

// Every frame the decoder gives for a stream, fed in one piece and byte by byte.
std::vector<KissFrame> DecodeAll(const std::string& stream, std::size_t max = 330) {
  // `b` keeps its state between one-byte feeds, so an escape and its second byte reach it in
  // separate calls.
  std::vector<KissFrame> whole, pieces;
  KissDecoder a(max), b(max);
  a.Feed(stream, whole);
  for (char c : stream) b.Feed(std::string_view(&c, 1), pieces);
  EXPECT_EQ(whole.size(), pieces.size());
  // A differing count is reported but does not stop the test, so the shorter length keeps the
  // index inside both lists.
  for (std::size_t i = 0; i < std::min(whole.size(), pieces.size()); ++i) {
    EXPECT_EQ(whole[i].payload, pieces[i].payload);
    EXPECT_EQ(whole[i].fault, pieces[i].fault);
  }
  return whole;
}

TEST(Kiss, DecodesFramesInAnyPieces) {
  std::string stream = B({0xC0, 0xC0, 0x00, 'A', 0xDB, 0xDC, 'B', 0xDB, 0xDD, 0xC0}) +  // keep-alive FEND, escapes
                       B({0x20, 'p', '2', 0xC0}) +                                        // port 2, shared FEND
                       B({0xC0, 0xDB, 0xDC, 'z', 0xC0});                                  // port 12
  auto frames = DecodeAll(stream);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].payload, B({'A', 0xC0, 'B', 0xDB}));
  EXPECT_EQ(frames[0].port, 0);
  EXPECT_EQ(frames[1].port, 2);
  EXPECT_EQ(frames[1].command, KISS_DATA);
  EXPECT_EQ(frames[1].payload, "p2");
  EXPECT_EQ(frames[2].port, 12);
  EXPECT_EQ(frames[2].payload, "z");
  for (const KissFrame& f : frames) EXPECT_EQ(f.fault, "");
}

TEST(Kiss, ReportsBrokenFramingAndRecovers) {
  struct Case { std::string stream; const char* fault; };
  const Case cases[] = {
      {B({0xC0, 0x00, 'a', 0xDB, 0xC0}), "lone FESC at the end of a frame"},
      {B({0xC0, 0x00, 'a', 0xDB, 'q', 'b', 0xC0}), "escape of a byte that needs none"},
      {B({0xC0, 0x00}) + std::string(11, 'x') + B({0xC0}), "frame too long"},
      {"\r\ncmd:" + B({0xC0}), "bytes outside a frame"},
  };
  // The sound frame has no opening FEND of its own: the one that closes the broken frame must also
  // open it.
  for (const Case& c : cases) {
    // A sound frame after the broken one comes through whole.
    auto frames = DecodeAll(c.stream + B({0x00, 'o', 'k', 0xC0}), 10);
    ASSERT_EQ(frames.size(), 2u) << c.fault;
    EXPECT_EQ(frames[0].fault, c.fault);
    EXPECT_EQ(frames[0].payload, "");  // nothing of a broken frame is handed on
    EXPECT_EQ(frames[1].fault, "");
    EXPECT_EQ(frames[1].payload, "ok");
  }
  // Exactly the longest payload is sound.
  auto frames = DecodeAll(B({0xC0, 0x00}) + std::string(10, 'x') + B({0xC0}), 10);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].fault, "");
}

TEST(Kiss, EncoderAndDecoderAgreeOnEveryByte) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  for (int port : {0, 5, 12, 15}) {
    // The limit of 300 leaves room for all 256 bytes. Port 12 makes the command byte 0xC0, so that
    // is escaped as well.
    auto frames = DecodeAll(KissEncode(port, KISS_DATA, all), 300);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].port, port);
    EXPECT_EQ(frames[0].payload, all);
  }
}

}  // namespace
