#pragma once
// The bulletin board screen (Y): the bulletins, announcements and weather
// service messages heard, newest first, and the own bulletins being sent.
#include "core/Station.h"

namespace zolt {

void ShowBulletinScreen(Station& st);
// The board on screen drawn again when a bulletin came, went or was sent
// since it was drawn.
void RefreshBulletinScreen(Station& st);

}  // namespace zolt
