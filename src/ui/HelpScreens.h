#pragma once
// The program's own manual: three help pages and the information page that
// H cycles through, the notes on TNCs that are not TAPR-compatible, the
// notes shown before the VIA path is changed, and the packet view.
#include "core/Station.h"

namespace zolt {

void ShowHelpPage(Station& st);  // the page after the one on display
// PgDn and PgUp on a help page or the information screen, with today's
// keys (the "modern" setting): the next or the previous page, in a ring.
// False elsewhere, where the keys zoom the map or page a list.
bool TurnHelpPage(Station& st, bool forward);
void ShowHelpPage1(Station& st);
void ShowHelpPage2(Station& st);
void ShowHelpPage3(Station& st);
void ShowInfoScreen(Station& st);
void ShowTncNotes(Station& st);
void ShowViaNotes(Station& st);
void StartPacketView(Station& st);

// Free room in the station tables, in bytes of row text: the figure the
// help pages show as free memory.
long FreeTableBytes(const Station& st);

}  // namespace zolt
