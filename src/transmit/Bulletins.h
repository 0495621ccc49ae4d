#pragma once
// Bulletins and announcements: the board of those heard, and the own ones
// sent on a slow fixed repeat without acknowledgements.
#include <string_view>

#include "core/Station.h"

namespace zolt {

// "BLN" and up to six characters, or a weather service's "NWS…" / "SKY…".
bool IsBulletinAddressee(std::string_view addressee);
// Bulletin, announcement or weather service, by the addressee.
BulletinKind BulletinKindOf(std::string_view addressee);
// A bulletin heard from `from`: a new one (or a new text under the same
// id) goes to the top of the board and shows on row 24; a repeat of one on
// the board only renews it. True when it was new.
bool TakeBulletin(Station& st, std::string_view from, std::string_view addressee, std::string_view text);
// Moves the bulletin clock, drops rows not heard for the "bulletin.keep"
// seconds, and sends the own bulletins that are due.
void BulletinPass(Station& st);
// ctrl-Y: asks for an id and a text and starts sending that bulletin.
void ComposeBulletin(Station& st);

}  // namespace zolt
