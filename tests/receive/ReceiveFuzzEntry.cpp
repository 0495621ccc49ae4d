/*
 * Turns a byte string into a station's switches and port traffic, then runs the main loop over it
 * on a headless platform. Each chunk is delivered to a port and followed by three turns; every
 * turn checks the table counts and row widths before the virtual clock moves on. Switches, traffic
 * and starting clock all come from the input bytes, so a kept input can be replayed.
 */
#include "ReceiveFuzzEntry.h"

#include "app/DemoStation.h"
#include "core/Facade.h"
#include "app/MainLoop.h"
#include "core/TablesDump.h"
#include "map/MapFiles.h"
#include "map/MapView.h"
#include "platform/Headless.h"
#include "../FuzzSupport.h"

namespace zolt {

namespace {

bool Bit(uint8_t b, int n) { return (b >> n) & 1; }

using fuzzing::Check;

void CheckTables(Station& st) {
  Check(st.positCount >= 0 && st.positCount < MAX_POSITS);
  Check(st.latestCount >= 0 && st.latestCount < MAX_LATEST);
  Check(st.allIndex >= 0 && st.allIndex < MAX_ALL);
  Check(st.inCount >= 0 && st.inCount < MAX_IN_MESSAGES && st.inCount + st.outCount <= 22);
  Check(st.tx.mailIndex >= 0 && st.tx.mailIndex <= MAIL_RING);
  // Both indexes may be -1 and may equal the count, so they are held against the count and not
  // against the table size.
  Check(st.positIndex >= -1 && st.positIndex <= st.positCount);
  Check(st.latestIndex >= -1 && st.latestIndex <= st.latestCount);
  for (const StationRow& r : st.PositList) Check(r.str().size() == 80);
  for (const LatestRow& r : st.LatestList) Check(r.str().size() == LATEST_WIDTH);
}

void Turns(Station& st, HeadlessPlatform& hp, int n) {
  for (int i = 0; i < n; ++i) {
    MainLoopTurn(st);
    CheckTables(st);
    hp.Advance(0.4);
  }
}

}  // namespace

void RunReceiveFuzzInput(const uint8_t* data, std::size_t size) {
  HeadlessPlatform hp;
  uint8_t a = size > 0 ? data[0] : 0, b = size > 1 ? data[1] : 0;
  // Twenty seconds before a month ends: a chunk advances the clock by at least 3 x 0.4 = 1.2 s, so
  // 17 chunks cross midnight into a new day and month.
  if (Bit(b, 4)) hp.SetClock(1, 31, 2024, 23, 59, 40);
  else hp.SetClock(6, 30, 2024, 12, 0, 0);
  // The bundled maps: a moved alarm station centres the map on it.
  hp.files.SetFallbackRoot(ZOLT_DATA_DIR);
  Station st(hp);
  BuildOwnStation(st, "N0ZLT");
  SetDisplayConstantsForScreen(st);
  ReadMapList(st);
  st.beaconsOnly = !Bit(a, 0);
  st.aeaTnc = Bit(a, 1);
  st.singlePortMode = Bit(a, 2);
  st.hspMode = Bit(a, 3);
  st.gpsEnabled = Bit(a, 4);
  // GPS wins when both bits are set, because either one opens port 2, at its own speed.
  st.satnavEnabled = Bit(a, 5) && !Bit(a, 4);
  st.showRawLines = Bit(a, 6);
  st.positFilter = Bit(a, 7);
  st.transmitEnabled = !Bit(b, 0);
  st.cwEnabled = Bit(b, 1);
  st.hooked = Bit(b, 2);
  st.utcOffset = Bit(b, 3) ? 0 : -5;
  if (Bit(b, 5)) st.tncBaud = "1200";
  st.map.bordersShown = Bit(b, 6);
  st.beepsOff = Bit(b, 7);
  st.auxRefreshPeriod = 1;
  st.alarmRow = 1;
  if (st.gpsEnabled || st.satnavEnabled) OpenPort(st, 2, st.satnavEnabled ? "COM2:600,N,8,1" : "COM2:4800,N,8,1");
  // Two own messages waiting for their acknowledgements.
  st.OutMessages[1].line = "KA1BCD   :first{1";
  st.OutMessages[2].line = "KA1BCD   :second{2";
  st.outCount = 2;

  std::size_t i = 2;
  while (i < size) {
    uint8_t c = data[i++];
    // Gives 1 to 128 bytes, cut to what is left: 0x07 delivers four bytes to port 2. A length byte
    // at the very end delivers an empty string.
    std::size_t n = std::min<std::size_t>((c >> 1) + 1, size - i);
    hp.Deliver(Bit(c, 0) ? 2 : 1, std::string(reinterpret_cast<const char*>(data + i), n));
    i += n;
    Turns(st, hp, 3);
  }
  Turns(st, hp, 8);
  Check(!DumpTables(st, TablesDetail::All).empty());
}

}  // namespace zolt
