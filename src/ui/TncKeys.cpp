/*
 * Runs the operator's small TNC commands: setting the WIDE alias, a ping, a weather query and a
 * change of the VIA path. The last three show a notice or notes and pass the work on. SetWideAlias
 * talks to the TNC itself, switching it to command mode and back to converse mode.
 */
#include "ui/TncKeys.h"

#include "core/Facade.h"
#include "transmit/Housekeeping.h"
#include "transmit/PacketTexts.h"
#include "transmit/TncControl.h"
#include "transmit/TncLink.h"
#include "ui/HelpScreens.h"
#include "core/TextRows.h"

namespace zolt {

void SetWideAlias(Station& st) {
  ClearScreen(st);
  Print(st, "");
  Print(st, "");
  for (const char* line : {
           " Setting your alias to WIDE makes this station a wide-area digipeater.  The",
           " alias stays WIDE for the rest of this run, and after you quit as well, as long",
           " as ctrl-I (Tab) is never pressed.  Your own symbol on the map turns green.",
           "",
           " Only a station on a high, well situated site should do this.  Too many WIDE",
           " digipeaters repeat every packet many times over and choke the whole network,",
           " so that nobody decodes anything.",
           "",
           " Agree with the coordinators of your local network before you set it.  Since",
           " ctrl-I and every start-up reset the alias to RELAY, use shift-F1 again at every",
           " start and before you quit, so that your TNC keeps digipeating as WIDE when ZOLT",
           " is not running.",
       })
    Print(st, line);
  float h = RowHeight(st);
  DrawBox(st, 0, 0, 639, 21 * h, 11);
  PrintAt(st, 18, 2, "PROCEED (Y/N) WITH SETTING THIS STATION TO ALIAS OF WIDE? (N)");
  // Any other answer, including Enter or the timeout, leaves the alias alone.
  if (ReadKeyAnswer(st) == "Y") {
    PrintAt(st, 18, 62, "Y");
    PrintAt(st, 20, 2, "YOU ARE NOW WIDE!  To change back from WIDE, please TALK to TNC using Ctrl-T");
    PrintAt(st, 21, 2, "and set MYA RELAY, or hit ctrl-I to re-initialize your TNC.");
    // The order matters: MYA is understood only in command mode, and each reply is read before the
    // next line goes out. Without the closing conv, later packets would be taken as commands.
    WriteTnc(st, std::string(1, COMMAND_MODE));
    ReadTncAnswer(st);
    WriteTncLine(st, "MYA WIDE");
    ReadTncAnswer(st);
    WriteTncLine(st, "conv");
    ReadTncAnswer(st);
    PrintAt(st, 1, 60, Spaces(21));
    // Row 0 is the own station. Columns 45 to 80 are rewritten, so the symbol in column 44 stays.
    st.PositList[0].PutAt(45, 36, FitWidth("WIDE area ZOLT digi (manually set) ", 36));
  }
  DrawBox(st, 0, 0, 639, 21 * h, 14);
}

void PingDigis(Station& st) {
  ShowSendingToTnc(st);
  // The notice appears either way, but the ping goes out only with transmitting enabled.
  if (st.transmitEnabled) TransmitLine(st, PingPacket(st));
}

void WeatherQuery(Station& st) {
  ShowSendingToTnc(st);
  TransmitLine(st, WEATHER_QUERY);
}

void ViaPathKey(Station& st) {
  ShowViaNotes(st);
  ChangeViaPath(st);
}

}  // namespace zolt
