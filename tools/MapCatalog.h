/*
 * Holds the fixed tables from which maps and their labels are made: hand-placed squares, nested
 * sets about one point, US state codes, and two name filters for countries. Each table is a
 * constant static inside its function, built on the first call and handed out by reference where
 * it is returned, so callers share one copy that lives until the program ends. Nothing here reads
 * files or checks its rows, so a bad row passes straight on to whoever reads the table. The two
 * name functions compare whole strings exactly, and the skip test needs a name before it is
 * shortened.
 */
#pragma once
// The maps the station ships with: which areas, at what size, from which
// source. The US states are sized from their own outlines (see makemaps.cpp);
// everything else is placed here by hand.
#include <string>
#include <vector>

namespace makemaps {

// Rows fill this struct by position, so the field order here must match the order of values in the
// table. The text pointers refer to string literals, which makes a copied AreaSpec valid for the
// whole run.
struct AreaSpec {
  // The stem before .MAP may have at most eight characters, a limit that NAMERICA and WASHBALT
  // already reach.
  const char* file;    // 8.3 name in MAPS
  const char* title;   // written into the map file and the map list comment
  // Longitude counts positive to the west, so Tokyo at 139.75 east is written -139.75. The sign
  // must be flipped before it goes into anything that takes degrees east, such as the -R region of
  // gmt coast.
  double lat, lonWest; // centre, degrees north / west
  // Divide by 60 for degrees of latitude: USA.MAP with 1100 reaches 18.33 degrees either way from
  // 37.5, about 19.17 to 55.83 north.
  double range;        // half the side of the square, minutes of arc
  // Chosen row by row, since position does not decide it. MEXICO.MAP is centred at 23.5 north,
  // reaches 35.5 and has it set, while CANADA.MAP reaches down to 36 north and leaves it off.
  bool usDetail;       // add the US county lines
};

inline const std::vector<AreaSpec>& HandPlacedAreas() {
  // No square passes a pole, but some touch one: NAMERICA.MAP is centred at 50 north and 2400
  // minutes is 40 degrees, so its top edge lies exactly at 90. Raising that range or moving the
  // centre north would put the edge beyond the pole.
  static const std::vector<AreaSpec> areas = {
      {"WORLD.MAP", "World", 0, 0, 5400, false},
      {"ASIA.MAP", "Asia", 40, -95, 2700, false},
      {"NAMERICA.MAP", "North America", 50, 100, 2400, true},
      {"AFRICA.MAP", "Africa", 2, -18, 2400, false},
      {"SAMERICA.MAP", "South America", -22, 60, 2100, false},
      {"EUROPE.MAP", "Europe", 53, -15, 1500, false},
      {"OCEANIA.MAP", "Australia and New Zealand", -30, -145, 1500, false},
      {"CANADA.MAP", "Canada", 61, 96, 1500, false},
      {"SEASIA.MAP", "Southeast Asia", 8, -115, 1300, false},
      {"CHINA.MAP", "China", 35, -104, 1200, false},
      {"AUSTRAL.MAP", "Australia", -26, -134, 1200, false},
      {"BRAZIL.MAP", "Brazil", -14, 52, 1200, false},
      {"SCONE.MAP", "Southern South America", -40, 66, 1200, false},
      {"USA.MAP", "United States (48 states)", 37.5, 96, 1100, true},
      {"MIDEAST.MAP", "Middle East", 29, -45, 900, false},
      {"INDIA.MAP", "India", 22, -80, 900, false},
      {"CAMERICA.MAP", "Central America and Caribbean", 17, 80, 900, true},
      {"MEXICO.MAP", "Mexico", 23.5, 102, 720, true},
      {"SCANDIN.MAP", "Scandinavia", 63, -15, 720, false},
      {"JAPAN.MAP", "Japan", 36, -137, 600, false},
      {"SAFRICA.MAP", "Southern Africa", -29, -25, 540, false},
      {"NEWZEAL.MAP", "New Zealand", -41, -173, 480, false},
      {"BRITISLE.MAP", "British Isles", 54.5, 4, 420, false},
      {"ITALY.MAP", "Italy", 42, -12.5, 420, false},
      {"CARIB.MAP", "Greater Antilles", 19.5, 73, 420, true},
      {"FRANCE.MAP", "France", 46.5, -2.5, 360, false},
      {"IBERIA.MAP", "Spain and Portugal", 40, 4, 360, false},
      {"GERMANY.MAP", "Germany", 51, -10.5, 300, false},
      {"BENELUX.MAP", "Benelux", 51.5, -5, 150, false},
      {"ALPS.MAP", "The Alps", 46.3, -9.8, 300, false},
      {"SYDNEY.MAP", "Sydney", -33.85, -151.1, 44, false},
      {"TOKYO.MAP", "Tokyo Bay", 35.45, -139.75, 44, false},
      // Dense regions, finer than the states around them.
      {"NECORR.MAP", "Northeast corridor", 40.7, 74, 160, true},
      {"CHESBAY.MAP", "Chesapeake Bay", 38.5, 76.25, 84, true},
      {"SOCAL.MAP", "Southern California", 33.7, 117.8, 84, true},
      {"SFLORIDA.MAP", "South Florida", 26.1, 80.6, 84, true},
      {"PUGET.MAP", "Puget Sound", 47.6, 122.5, 44, true},
      {"WASHBALT.MAP", "Washington and Baltimore", 39.1, 76.85, 44, true},
      {"CHICAGO.MAP", "Chicago", 41.85, 87.8, 44, true},
      {"BAYAREA.MAP", "San Francisco Bay Area", 37.7, 122.2, 44, true},
      {"LOSANGEL.MAP", "Los Angeles", 34.0, 118.2, 44, true},
      {"NYC.MAP", "New York City", 40.72, 73.95, 44, true},
      {"BOSTON.MAP", "Boston", 42.3, 71.1, 44, true},
  };
  return areas;
}

// Nested squares about one point, one for each power-of-two view range
// from the smallest to the largest, each made for its own range.
struct NestedSpec {
  // Two letters and a four-digit view make six characters, which leaves room for two more in an
  // 8.3 name.
  const char* prefix;  // file names: the prefix and the view range, "CB0008.MAP"
  const char* title;
  double lat, lonWest;
  // Both ends belong to the set and should be powers of two, or doubling from the smallest will
  // not land on the largest. The unit differs from AreaSpec::range: 8 statute miles is only about
  // 6.95 minutes of latitude.
  int smallestView, largestView;  // statute miles
};

// The one set runs 8, 16, 32, 64, 128, which gives five maps named CB0008.MAP to CB0128.MAP.
inline const std::vector<NestedSpec>& NestedSets() {
  // The demo station's own waters, down to the creeks of Annapolis.
  static const std::vector<NestedSpec> sets = {{"CB", "Annapolis", 38.975, 76.49, 8, 128}};
  return sets;
}

// US states and territories by FIPS code: map file stem and label text.
struct StateInfo {
  // Kept as two-digit text because the leading zero is part of the code: "01" is Alabama, and a
  // number turned back into text as "1" would match no row.
  const char* fips;
  const char* postal;
  // The limit is kept by hand in the table. "N. Hampshire" fills all 12 characters, and
  // Massachusetts, with 13 letters, has to be written "Mass."
  const char* label;  // at most 12 characters
};

inline const std::vector<StateInfo>& StateTable() {
  // The codes have gaps, so a row's position is not its code: the third row is "04", not "03".
  // Find a state by comparing fips, and be ready for no match, because Puerto Rico is the only
  // territory listed besides the states and D.C.
  static const std::vector<StateInfo> states = {
      {"01", "AL", "Alabama"},      {"02", "AK", "Alaska"},       {"04", "AZ", "Arizona"},
      {"05", "AR", "Arkansas"},     {"06", "CA", "California"},   {"08", "CO", "Colorado"},
      {"09", "CT", "Connecticut"},  {"10", "DE", "Delaware"},     {"11", "DC", "D.C."},
      {"12", "FL", "Florida"},      {"13", "GA", "Georgia"},      {"15", "HI", "Hawaii"},
      {"16", "ID", "Idaho"},        {"17", "IL", "Illinois"},     {"18", "IN", "Indiana"},
      {"19", "IA", "Iowa"},         {"20", "KS", "Kansas"},       {"21", "KY", "Kentucky"},
      {"22", "LA", "Louisiana"},    {"23", "ME", "Maine"},        {"24", "MD", "Maryland"},
      {"25", "MA", "Mass."},        {"26", "MI", "Michigan"},     {"27", "MN", "Minnesota"},
      {"28", "MS", "Mississippi"},  {"29", "MO", "Missouri"},     {"30", "MT", "Montana"},
      {"31", "NE", "Nebraska"},     {"32", "NV", "Nevada"},       {"33", "NH", "N. Hampshire"},
      {"34", "NJ", "New Jersey"},   {"35", "NM", "New Mexico"},   {"36", "NY", "New York"},
      {"37", "NC", "N. Carolina"},  {"38", "ND", "North Dakota"}, {"39", "OH", "Ohio"},
      {"40", "OK", "Oklahoma"},     {"41", "OR", "Oregon"},       {"42", "PA", "Pennsylvania"},
      {"44", "RI", "Rhode Island"}, {"45", "SC", "S. Carolina"},  {"46", "SD", "South Dakota"},
      {"47", "TN", "Tennessee"},    {"48", "TX", "Texas"},        {"49", "UT", "Utah"},
      {"50", "VT", "Vermont"},      {"51", "VA", "Virginia"},     {"53", "WA", "Washington"},
      {"54", "WV", "W. Virginia"},  {"55", "WI", "Wisconsin"},    {"56", "WY", "Wyoming"},
      {"72", "PR", "Puerto Rico"},
  };
  return states;
}

// Short forms of country and state names longer than a label allows.
inline std::string ShortCountryName(const std::string& name) {
  // One place can need several rows, because its name arrives in long and in abbreviated
  // spellings: "Democratic Republic of the Congo" and "Dem. Rep. Congo" both give "DR Congo".
  // Short forms are returned without a length check, so a new one must itself stay within 12
  // characters.
  static const std::vector<std::pair<std::string, std::string>> table = {
      {"United States", "USA"},
      {"Democratic Republic of the Congo", "DR Congo"},
      {"Central African Republic", "C. Afr. Rep."},
      {"Equatorial Guinea", "Eq. Guinea"},
      {"Western Sahara", "W. Sahara"},
      {"Saint Helena, Ascension and Tristan da Cunha", "St. Helena"},
      {"French Southern Territories", "Kerguelen"},
      {"Brunei Darussalam", "Brunei"},
      {"Democratic People's Republic of Korea", "North Korea"},
      {"Republic of Korea", "South Korea"},
      {"Lao People's Democratic Republic", "Laos"},
      {"Russian Federation", "Russia"},
      {"Bosnia and Herzegovina", "Bosnia-Herz."},
      {"Czech Republic", "Czechia"},
      {"Faroe Islands", "Faroes"},
      {"North Macedonia", "N. Macedonia"},
      {"Svalbard and Jan Mayen", "Svalbard"},
      {"Holy See (Vatican City State)", ""},
      {"Dominican Republic", "Dominican R."},
      {"Cayman Islands", "Cayman Is."},
      {"Northern Mariana Islands", "N. Marianas"},
      {"Falkland Islands (Malvinas)", "Falklands"},
      {"South Georgia and the South Sandwich Islands", "S. Georgia"},
      {"United States Minor Outlying Islands", ""},
      {"Heard Island and McDonald Islands", "Heard I."},
      {"British Indian Ocean Territory", "Chagos Is."},
      {"Cocos (Keeling) Islands", "Cocos Is."},
      {"Saint Vincent and the Grenadines", "St. Vincent"},
      {"Saint Martin (French part)", "St. Martin"},
      {"Bonaire, Sint Eustatius and Saba", "Bonaire"},
      {"Saint Barthelemy", "St. Barts"},
      {"Christmas Island", "Christmas I."},
      {"Norfolk Island", "Norfolk I."},
      {"Bouvet Island", "Bouvet I."},
      {"Aland Islands", "Aland"},
      {"Virgin Islands", "US Virgin Is"},
      {"Turks and Caicos", "Turks-Caicos"},
      {"Australian Capital Territory", "A.C.T."},
      {"New South Wales", "N.S.W."},
      {"Northern Territory", "N. Territory"},
      {"South Australia", "S. Australia"},
      {"Western Australia", "W. Australia"},
      {"British Columbia", "Brit. Col."},
      {"New Brunswick", "N. Brunswick"},
      {"Newfoundland and Labrador", "Newfoundland"},
      {"Northwest Territories", "N.W.T."},
      {"Prince Edward Island", "P.E.I."},
      {"United States of America", "USA"},
      {"United Kingdom", "UK"},
      {"Dem. Rep. Congo", "DR Congo"},
      {"Central African Rep.", "C. Afr. Rep."},
      {"Bosnia and Herz.", "Bosnia-Herz."},
      {"United Arab Emirates", "UAE"},
      {"Papua New Guinea", "Papua N.G."},
      {"Dominican Rep.", "Dominican R."},
      {"Trinidad and Tobago", "Trinidad"},
      {"Turks and Caicos Is.", "Turks-Caicos"},
      {"Fr. S. Antarctic Lands", "Kerguelen"},
      {"S. Geo. and the Is.", "S. Georgia"},
      {"Antigua and Barb.", "Antigua"},
      {"St. Vin. and Gren.", "St. Vincent"},
      {"Guinea-Bissau", "Guinea-Biss."},
      {"Liechtenstein", "Liechtenst."},
      {"Cote d'Ivoire", "Ivory Coast"},
      {"New Caledonia", "N. Caledonia"},
      {"St. Pierre and Miquelon", "St. Pierre"},
      {"U.S. Virgin Is.", "US Virgin Is"},
      {"British Virgin Is.", "BVI"},
      {"Heard I. and McDonald Is.", "Heard I."},
      {"Br. Indian Ocean Ter.", "Chagos Is."},
      {"Wallis and Futuna Is.", "Wallis"},
      {"Sao Tome and Principe", "Sao Tome"},
      {"St. Kitts and Nevis", "St. Kitts"},
      {"Solomon Is.", "Solomon Is."},
      {"Marshall Is.", "Marshall Is."},
      {"N. Mariana Is.", "N. Marianas"},
      {"American Samoa", "Am. Samoa"},
      {"Falkland Is.", "Falklands"},
      {"Fr. Polynesia", "Polynesia"},
  };
  // The whole name has to match, including case and punctuation. A prefix test would let the first
  // row, "United States", also catch "United States Minor Outlying Islands", which has a row of
  // its own.
  for (const auto& [longName, shortName] : table)
    if (name == longName) return shortName;
  // Names without a row are cut to their first 12 bytes, and shorter ones, even an empty one, come
  // back whole. "Saudi Arabia" just fits, while "Massachusetts" would turn into "Massachusett", so
  // a name that reads badly when cut needs a row above.
  return name.substr(0, 12);
}

// Natural Earth pieces that are no country to label on a station map.
inline bool SkipCountryLabel(const std::string& name) {
  // These are full spellings, so test a name here before ShortCountryName changes it. "Clipperton
  // I." has 13 characters and would be cut to "Clipperton I", which no longer matches and would be
  // labelled.
  static const std::vector<std::string> skip = {
      "Siachen Glacier", "Cyprus U.N. Buffer Zone", "USNB Guantanamo Bay", "U.S. Minor Outlying Is.",
      "Indian Ocean Ter.", "Ashmore and Cartier Is.", "Bajo Nuevo Bank", "Serranilla Bank",
      "Scarborough Reef", "Spratly Is.", "Coral Sea Is.", "Clipperton I.", "Baikonur", "Akrotiri", "Dhekelia",
  };
  // A plain scan with exact comparison is enough for so short a list; a name spelled differently
  // from its entry is not skipped.
  for (const auto& s : skip)
    if (name == s) return true;
  return false;
}

}  // namespace makemaps
