/*
 * Gives a station its own position and status rows for a call, then opens the TNC's port and
 * starts the transmit timers. UpdateDtg runs first because both rows carry the time fields.
 */
#include "app/DemoStation.h"

#include "core/Facade.h"
#include "core/Tables.h"
#include "transmit/Housekeeping.h"
#include "transmit/PacketTexts.h"

namespace zolt {

void BuildOwnStation(Station& st, const std::string& call) {
  UpdateDtg(st);
  std::string call9 = FitWidth(UpperCase(call), 9);
  st.PositList[0] = call9 + " " + st.dtgField + st.timeTag + "/0000.00N/00000.00W/Default Posit";
  st.myCall = TrimRight(call9);
  st.LatestList[0] = call9 + " " + st.dtgField + st.timeTag + "/ZOLT " + VERSION_TEXT + " on line.";
  st.unprotoPath = DefaultPath(st);
  st.tncPresent = true;
  st.tncType = "TNC";
  st.fileContext = st.tncPort;
  OpenPort(st, 1, st.tncPort + st.tncBaud + ",N,8,1,CS0,DS0,CD0");
  // The fourth character is the port's digit: "COM2:" gives 764, another port 1020.
  st.modemControlPort = Mid(st.tncPort, 4, 1) == "2" ? 764 : 1020;
  StartTransmitTimers(st);
}

}  // namespace zolt
