#pragma once
// Per-line receive state and decoder outputs, shared by the monitor-line reader, the decoders and classification.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "core/Row.h"

namespace zolt {
using StationRow = Row<80>;
}

namespace zolt {

struct ReceiveState {
  std::string rxBuffer;     // bytes read from the TNC port, not yet cut into lines
  // Bytes at the front of rxBuffer already cut off as lines: a burst's lines
  // are taken one after another without moving the rest each time.
  std::size_t rxTaken = 0;
  std::string monitorLine;  // the line being processed
  int lineLength = 0;
  std::string fromCall;
  int fromLength = 0;
  std::string destPrefix;
  int headerEnd = 0;
  std::string rxStatus;     // four-character tag shown at row 25, column 1
  bool accepted = false;
  std::string stationKey;   // call padded to 9 plus a blank
  StationRow decodedPosit;  // the row a position decoder built; blank when none
  // Digits the sender blanked in that position (0 to 4, today's formats),
  // which its row keeps beside the text: the text holds the middle of the
  // area they leave open.
  int decodedAmbiguity = 0;

  // Today's packet formats are decoded (the "modern" setting); off, the
  // station reads exactly the older formats.
  bool modern = true;
  int innerDepth = 0;        // a third-party packet being unwrapped

  // --- Classification of one packet.
  std::string stationId;     // the sender's call padded to 9
  std::string infoText;      // the packet text after the header colon
  std::string infoType;      // its first character ("$" once a bare fix is recognised)
  bool sameText = false;     // the sender's stored text already ends with this one
  std::string positComment;  // comment of a position report
  int commentStart = 0;      // where the comment begins in the packet text
  std::string commentPrefix;
  bool dgpsShown = false;    // the DGPS banner has been lit
  // A link's notice keeps the status line for a while so that it can be
  // read: traffic written there meanwhile is not shown, and notices that
  // come meanwhile wait their turn.
  bool noticeHeld = false;
  float noticeShownAt = 0;  // seconds since midnight
  std::string noticeShown;
  std::deque<std::string> waitingNotices;

  // --- NMEA and satellite-navigation decoding.
  int nmeaBase = 0;         // column just before the "$"
  int fieldPos = 0;         // column of the next field
  std::string fixTimeTag = "*******";
  std::string fixPosText;
  std::string fixCourse;
  std::string fixExtra;
  std::string fixComment;
  bool fixBad = false;
  bool fixSeen = false;
  bool fixComplete = false;
  StationRow pendingRow;    // GGA/GLL fix waiting for a VTG sentence
  int pendingIndex = 0;
  std::string satLatText;   // "/DDMM.mmN" from the last LAT line, empty before one
  std::string satLonText;   // "/DDDMM.mmW" from the last LON line
};

// Drops the bytes already taken from the TNC buffer (before it is read
// whole, added to or handed to another reader).
inline void DropTakenBytes(ReceiveState& rx) {
  rx.rxBuffer.erase(0, rx.rxTaken);
  rx.rxTaken = 0;
}

}  // namespace zolt
