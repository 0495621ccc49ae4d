#pragma once
// Transmit scheduler, TNC control and message state.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Row.h"

namespace zolt {

constexpr int MAIL_ROWS = 24;  // rows 1..23 used as a ring
constexpr int MAIL_RING = 23;
using MailRow = Row<80>;

// Ceilings of the decaying periods, in seconds.
constexpr float BEACON_CEILING = 900;
constexpr float POSIT_CEILING = 750;
constexpr float OBJECT_CEILING = 600;
constexpr float MESSAGE_CEILING = 750;

// A station heard using the reply-ack form ("{MM}" or "{MM}AA"): the own
// numbered lines to it carry, after their number, the number of its latest
// message taken ("{N}MM"), which acknowledges that message once more.
struct ReplyAckPeer {
  std::string call;    // padded to 9, as a line's addressee
  std::string lastId;  // its latest message number taken, empty before one
};
// The most such stations remembered; a new one pushes out the one heard longest ago.
constexpr std::size_t MAX_REPLY_ACK_PEERS = 32;

struct TransmitState {
  // The own packets go out in today's formats (the "modern-tx" setting):
  // "=" or "@...z" positions, ";" objects, "::" messages and an "APZ"
  // destination. On, as the "modern" setting that it follows by default.
  bool modernTx = true;
  // Messages heard between other stations, and the hourly time ticks.
  std::array<MailRow, MAIL_ROWS> MailLog{};
  int mailIndex = 0;         // row written last, 0 = none yet
  bool messagesShown = false;  // the incoming part of the message window is on screen
  float windowTop = 0;       // pixel row of the top of the message window

  // The decaying periods of the own beacon and position report (seconds of
  // the day; a due time below the clock means the packet is due).
  float beaconNextTx = 0, beaconTxPeriod = 120;
  float positNextTx = 0, positTxPeriod = 30;
  // Soonest object and message due times, read only by the ToGo box.
  float objectsNextTx = 0, messagesNextTx = 0;
  bool objectsPending = false, messagesPending = false;
  float lastTransmitCheck = 0;  // clock at the previous transmitter pass
  int pendingQueries = 0;       // "?ZOLT?" queries still to send
  float hfFactor = 1;           // 2 on HF: slower channel, longer waits
  std::string lastPositSent;    // last own report handed to the TNC
  std::string pendingTncBeacon; // "BT ..." command for the next beacon round trip
  int messageNumber = 0;        // last number given to an outgoing message (1..9)
  std::vector<ReplyAckPeer> replyAckPeers;  // latest heard last

  // The uniform source of the query answer delays; seeded per run.
  uint64_t randomState = 12345;

  // First line of the TNC terminal: the monitor line that reported a
  // connection, empty when the operator opened the terminal.
  std::string terminalBanner;
};

}  // namespace zolt
