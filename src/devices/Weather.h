#pragma once
// The weather station on the second port, the typed weather report, the
// weather read-out of text row 1, and the National Weather Service files:
// station positions ("NWSposns.dat") and hourly observations ("NWSDATA.TXT").
#include <string>
#include <string_view>

#include "core/Station.h"

namespace zolt {

constexpr int WX_RECORD_LENGTH = 15;

// 0-9 for "0"-"9", 10-15 for "A"-"F", 0 for anything else (lower case and
// an empty text included).
int HexDigitValue(std::string_view character);

// The readings of one 15-character record.
struct WeatherReading {
  int direction = 0;    // degrees, 0 to 337
  int speed = 0;        // miles per hour
  int temperature = 0;  // degrees Fahrenheit, -56 to 199
  int rain = 0;         // the station's rain counter, hundredths of an inch
};
WeatherReading DecodeWeatherRecord(std::string_view record);
// The position-report tail from column 44 for a reading: "_ddd/sss/Tttt",
// the rain fields ("/None" without a gauge) and "/U-II(auto)", padded to 37.
std::string WeatherStationReport(const WeatherReading& r, bool rainGauge, float rainReference);
// Three characters: 5 gives "005", -5 gives "-05", 1234 gives "234".
std::string ThreeDigits(int n);

// Main loop: reads the newest record waiting on channel 2 into the own row.
void ReadWeatherStation(Station& st);
// The change of the hour: the rain of the new hour counts from here.
void StartRainHour(Station& st);
// alt-E: the operator types wind, temperature, dew point, rain and pressure.
void EnterWeatherReport(Station& st);
// Text row 1 from column 17: the weather of PositList row `row`.
void RefreshWeatherDisplay(Station& st, int row);

// shift-F6: the NWS stations within the map range around the cursor go into
// the station tables as weather objects.
void LoadNwsPositions(Station& st);
// alt-N: the observations of an NWS hourly file go into those stations' rows.
void LoadNwsData(Station& st);

// One line of the positions file, checked: identifier, latitude "DDMM" and
// longitude "DDDMM" (right-aligned in 5). False for a line that is too short
// or holds anything but digits where the position stands.
struct NwsPosition {
  std::string id, lat, lon, name;
};
bool ParseNwsPosition(std::string_view line, NwsPosition& out);

// The fields of one observation line; `fields` carries the pressure,
// temperature and dew-point texts over from the line before, as the file
// format allows a line to leave them out.
struct NwsFields {
  std::string pres, temp, dew;
};
enum class NwsObservation { Unreadable, Garbled, Good };
// The loaders' work for one line: a station in range goes into the tables;
// an observation goes into the rows (from row `first` on) of its station.
void AddNwsStation(Station& st, const NwsPosition& p);
NwsObservation ApplyNwsObservation(Station& st, const std::string& line, int first, NwsFields& fields);
// Fills `weather` with the 33 characters written from column 45 of the row.
NwsObservation ParseNwsObservation(std::string_view line, NwsFields& fields, std::string& weather);

}  // namespace zolt
