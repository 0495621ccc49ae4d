#pragma once
// Per-line receive state and decoder outputs, shared by the reception Parts.
#include <string>

#include "core/Row.h"

namespace zolt {
using StationRow = Row<80>;
}

namespace zolt {

struct ReceiveState {
  std::string rxBuffer;     // bytes read from the TNC port, not yet cut into lines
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
};

}  // namespace zolt
