/*
 * Feeds arbitrary bytes to the weather, Doppler and NWS readers and checks that the rows they
 * write keep their column layout. Byte 0 sets the station's switches and the rest is cut into
 * pieces at 0xFF. For the two instruments each piece is delivered to port 2, read once and
 * checked, all on one station, so bytes left waiting by one read meet the next piece. For NWS the
 * first piece must add the stations before the later pieces can fill their rows with observations.
 */
#include "DeviceFuzzEntry.h"

#include <string>
#include <vector>

#include "core/Facade.h"
#include "core/Tables.h"
#include "devices/DirectionFinding.h"
#include "devices/Weather.h"
#include "platform/Headless.h"
#include "../FuzzSupport.h"

namespace zolt {

namespace {

using fuzzing::Check;

// An empty string is no number, so a field cut short fails as well.
bool Digits(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

// Accepts 072, -11 and " -5", but not "5" or "- 5". The size test comes first so that the index
// and substr calls stay in range.
bool Temperature(const std::string& s) {
  return s.size() == 3 && (Digits(s) || (s[0] == '-' && Digits(s.substr(1))) || (s[0] == ' ' && s[1] == '-' && Digits(s.substr(2))));
}

void CheckRows(const Station& st) {
  Check(st.positCount >= 0 && st.positCount <= MAX_POSITS);
  Check(st.latestCount >= 0 && st.latestCount <= MAX_LATEST);
  for (const StationRow& r : st.PositList) Check(r.str().size() == 80);
  for (const LatestRow& r : st.LatestList) Check(r.str().size() == LATEST_WIDTH);
}

// A weather-station report: wind, temperature and rain are numbers.
void CheckWeatherRow(const StationRow& r) {
  // Only a row with _ in column 44 is a weather report. In _180/012/T072/R291/P291 the direction
  // starts at column 45, the speed at 49, the temperature at 54 and the two rain numbers at 59 and
  // 64.
  if (r.At(44) != '_') return;
  Check(Digits(r.Cols(45, 3)) && r.At(48) == '/' && Digits(r.Cols(49, 3)) && r.Cols(52, 2) == "/T");
  Check(Temperature(r.Cols(54, 3)));
  Check(r.Cols(57, 5) == "/None" || (r.Cols(57, 2) == "/R" && Digits(r.Cols(59, 3)) && Digits(r.Cols(64, 3))));
}

void CheckBearingRow(const StationRow& r) {
  if (r.At(44) != '\\') return;
  std::string b = r.Cols(53, 3), q = r.Cols(57, 3);
  // Digits has to come before stoi, which throws on text that is no number.
  Check(Digits(b) && std::stoi(b) <= 360 && Digits(q) && r.At(52) == '/' && r.At(56) == '/');
  Check(q[0] <= '8' && q[1] == '0' && q[2] <= '8');
}

void CheckNwsRow(const StationRow& r) {
  std::string w = r.Cols(45);
  // These two texts stand for a station without usable numbers, so there is nothing more to check.
  // Other rows must match the offsets of 270/008/T072/D058/P143/NWS data.
  if (w.rfind("NWS in ", 0) == 0 || w.rfind("NWS Wx garbled...", 0) == 0) return;
  Check(Digits(w.substr(0, 3)) && w[3] == '/' && Digits(w.substr(4, 3)) && w.substr(7, 2) == "/T");
  Check(Temperature(w.substr(9, 3)) && w.substr(12, 2) == "/D" && Temperature(w.substr(14, 3)));
  Check(w.substr(17, 2) == "/P" && Digits(w.substr(19, 3)) && w.substr(22, 9) == "/NWS data");
  Check(Digits(r.Cols(21, 4)));
}

// The result has one piece more than there are 0xFF bytes, empty ones included, so pieces[0]
// exists even for empty input.
std::vector<std::string> Pieces(const uint8_t* data, std::size_t size) {
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF) out.emplace_back();
    else out.back() += static_cast<char>(data[i]);
  }
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '\n') out.emplace_back();
    else if (c != '\r') out.back() += c;
  }
  return out;
}

}  // namespace

namespace {

// A station at the demo position, its switches from byte 0.
struct FuzzStation {
  // Declared before st, which is built from it; members are constructed in this order.
  HeadlessPlatform hp;
  Station st{hp};
  explicit FuzzStation(uint8_t switches) {
    hp.SetClock(6, 15, 2024, 12, 0, 0);
    UpdateDtg(st);
    st.PositList[0] = "N0ZLT     " + st.dtgField + st.timeTag + "/3858.50N/07629.50W>123/045/Own";
    st.rainGauge = switches & 4;
    st.gpsEnabled = switches & 8;
    st.auxRefreshPeriod = static_cast<float>(switches >> 4);
  }
};

// Each piece arrives on the second port before one read of the instrument.
void RunInstrument(const uint8_t* data, std::size_t size, void (*read)(Station&)) {
  // Without a first byte there are no switches, and size - 1 would wrap around.
  if (size == 0) return;
  FuzzStation f(data[0]);
  OpenPort(f.st, 2, "COM2:2400,N,8,1");
  for (const std::string& p : Pieces(data + 1, size - 1)) {
    f.hp.Deliver(2, p);
    read(f.st);
    CheckRows(f.st);
    CheckWeatherRow(f.st.PositList[0]);
    CheckBearingRow(f.st.PositList[0]);
  }
}

}  // namespace

void RunWeatherFuzzInput(const uint8_t* data, std::size_t size) { RunInstrument(data, size, ReadWeatherStation); }

void RunDopplerFuzzInput(const uint8_t* data, std::size_t size) { RunInstrument(data, size, ReadDirectionFinder); }

void RunNwsFuzzInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return;
  FuzzStation f(data[0]);
  Station& st = f.st;
  std::vector<std::string> pieces = Pieces(data + 1, size - 1);
  for (const std::string& line : Lines(pieces[0])) {
    NwsPosition p;
    if (ParseNwsPosition(line, p)) AddNwsStation(st, p);
    CheckRows(st);
  }
  // One NwsFields serves all observation lines, so whatever a line leaves in it is still there for
  // the next.
  NwsFields fields;
  for (std::size_t i = 1; i < pieces.size(); ++i)
    for (const std::string& line : Lines(pieces[i])) ApplyNwsObservation(st, line, 1, fields);
  CheckRows(st);
  for (int i = 1; i <= st.positCount; ++i) CheckNwsRow(st.PositList[static_cast<std::size_t>(i)]);
}

}  // namespace zolt
