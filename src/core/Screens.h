#pragma once
// The screens the station can show. Every part of the program asks which
// one is up (reception rewrites a LATEST row in place, the transmitters
// replot only on the map, the keys page only the lists), so the screen is a
// value of its own kind rather than a text compared with spellings of it.
#include <array>
#include <string_view>

namespace zolt {

enum class ScreenId {
  Other,       // start-up and the backup directory
  None,        // a track replay that has cleared the screen: the map is drawn again under it
  Map,
  Posits,      // the POSITS list
  Latest,      // the LATEST list
  Digis,       // the DIGIPEATERS list
  WhenHeard,   // the WHEN HEARD grid
  All,         // the ALL and ONLY FROM lists
  Help1,
  Help2,
  Help3,
  Info,
  Via,         // the notes on digipeater paths
  Mail,        // the mail log read with R
  MailWindow,  // the mail screen cleared for the message window
  Bulletins,   // the bulletin board (Y)
  Thread,      // the messages with one call (V)
};

// The names the screens go by in the tables dump.
constexpr std::string_view ScreenName(ScreenId s) {
  constexpr std::array<std::string_view, 17> names = {"OTHR",  "none",  "MAP",   "POSITS", "LSL",
                                                      "LSD",   "LSW",   "ALL",   "HELP1",  "HELP2",
                                                      "HELP3", "INFO",  "VIA",   "MAIL",   "mail",  "BLN",   "THRD"};
  return names[static_cast<std::size_t>(s)];
}

// The LATEST, DIGIPEATERS and WHEN HEARD lists: one paging state, and the
// rows of one table (LatestList) under the row marker.
constexpr bool SharesLatestPaging(ScreenId s) { return s == ScreenId::Latest || s == ScreenId::Digis || s == ScreenId::WhenHeard; }

// A screen with the row marker and the paging keys.
constexpr bool IsListScreen(ScreenId s) { return s == ScreenId::Posits || SharesLatestPaging(s); }

}  // namespace zolt
