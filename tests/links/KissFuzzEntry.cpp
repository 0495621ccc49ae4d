/*
 * Runs arbitrary bytes through the KISS decoder in pieces and checks what each frame says about
 * itself. A sound frame goes on through the AX.25 decoder, and one whose text form is short enough
 * is encoded, framed and decoded again to compare. One decoder serves the whole stream, so a frame
 * or escape cut between two pieces still has to come out right.
 */
#include "KissFuzzEntry.h"

#include <string>
#include <string_view>
#include <vector>

#include "links/Ax25.h"
#include "links/Kiss.h"
#include "../FuzzSupport.h"

namespace zolt {

namespace {

using fuzzing::Check;

void CheckFrame(const KissFrame& f) {
  if (!f.fault.empty()) {
    Check(f.payload.empty());
    return;
  }
  Check(f.payload.size() <= AX25_MAX_FRAME);
  Check(f.port >= 0 && f.port <= 15 && f.command >= 0 && f.command <= 15);
  Ax25Decoded d = DecodeAx25(f.payload);
  if (d.kind != Ax25Decoded::Kind::Text) {
    Check(d.text.empty());
    return;
  }
  Check(d.text.find('\r') == std::string::npos && d.text.find('\0') == std::string::npos);
  std::size_t colon = d.text.find(':');
  Check(colon != std::string::npos);
  if (d.text.size() - colon - 1 > AX25_MAX_INFO) return;  // longer than this station sends
  auto again = EncodeAx25(d.text);
  Check(again.has_value());
  Check(DecodeAx25(*again).text == d.text);
  // And once more through the framing.
  std::vector<KissFrame> back;
  KissDecoder decoder(AX25_MAX_FRAME);
  // KISS_DATA takes the place of the frame's own command here, so the comparison covers port and
  // payload but not the command.
  decoder.Feed(KissEncode(f.port, KISS_DATA, *again), back);
  Check(back.size() == 1 && back[0].fault.empty() && back[0].payload == *again && back[0].port == f.port);
}

}  // namespace

void RunKissFuzzInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // Adding 1 keeps the step above zero, without which the loop would not end.
  std::size_t piece = static_cast<std::size_t>(data[0]) + 1;
  std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  KissDecoder decoder(AX25_MAX_FRAME);
  std::vector<KissFrame> frames;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    decoder.Feed(stream.substr(at, piece), frames);
    for (const KissFrame& f : frames) CheckFrame(f);
    frames.clear();
  }
  // The whole stream as the payload of one frame, to reach the AX.25
  // decoder with every kind of address.
  CheckFrame(KissFrame{0, KISS_DATA, std::string(stream.substr(0, AX25_MAX_FRAME)), {}});
}

}  // namespace zolt
