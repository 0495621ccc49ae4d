#pragma once
// The bulletin board screen (Y): the bulletins, announcements and weather
// service messages heard, newest first, and the own bulletins being sent.
#include "core/Station.h"

namespace zolt {

void ShowBulletinScreen(Station& st);

}  // namespace zolt
