#pragma once
// The TNC's set-up: initialisation for the TAPR and AEA command sets on VHF
// and HF, the path query, the terminals to the TNC and to the second port,
// the path change, and the settings given back to the TNC at quit.
#include <string>
#include <string_view>

#include "core/Station.h"

namespace zolt {

void InitializeTnc(Station& st);
// Asks the TNC (already in command mode) for its path; unprotoPath becomes
// the text after "VIA" in its answer. An answer without "VIA" (nothing came,
// or garbage) leaves unprotoPath as it was.
void ReadTncPath(Station& st);
// ctrl-T: which terminal.
void TalkToPort(Station& st);
void PrepareTncTerminal(Station& st);
// The plain terminal to the TNC; nothing else runs until Esc or the idle
// time-out (240 s on VHF, 360 s on HF).
void TalkToTnc(Station& st);
void TalkToAuxPort(Station& st);
void ShowResumed(Station& st);
// The TNC's side of ctrl-V once the notes are on the screen: ask the TNC for
// its path, let the operator type a new one, keep what the TNC accepted and
// show it on the control panel.
void ChangeViaPath(Station& st);
// The TNC's side of a confirmed quit: its own beacon every so many minutes
// (asked on screen; a KISS TNC keeps none, and the screen says so), never
// via a gateway, then the operator's RESTORE.TNC lines (open on channel 3
// when `restoreOpen`) and line feeds back on. The TNC is left in command mode.
void RestoreTncAtQuit(Station& st, bool restoreOpen);

// Prints bytes from a port at the text cursor as a terminal does: CR starts
// a new row, the rows above row 25 scroll, Char(29) moves the cursor left.
void TerminalPrint(Station& st, std::string_view bytes);

}  // namespace zolt
