#pragma once
// Transmit scheduler, TNC control and message state.
#include <array>

#include "core/Row.h"

namespace zolt {

constexpr int MAIL_ROWS = 24;  // rows 1..23 used as a ring
constexpr int MAIL_RING = 23;
using MailRow = Row<80>;

struct TransmitState {
  // Messages heard between other stations, and the hourly time ticks.
  std::array<MailRow, MAIL_ROWS> MailLog{};
  int mailIndex = 0;         // row written last, 0 = none yet
  bool messagesShown = false;  // the incoming part of the message window is on screen
  float windowTop = 0;       // pixel row of the top of the message window
  float positNextTx = 0;     // when the own position report is next due
  float positTxPeriod = 8;   // its present period, seconds
  float beaconNextTx = 0;    // when the own beacon is next due
  float beaconTxPeriod = 8;
};

}  // namespace zolt
