// The own packets in today's formats, on request.
#include <gtest/gtest.h>

#include "app/DemoStation.h"
#include "core/Settings.h"
#include "platform/Headless.h"
#include "receive/AprsClassify.h"
#include "transmit/PacketTexts.h"

using namespace zolt;

namespace {

// Row 0 is the station's own report and row 1 an object it placed. The rows stay in the old column
// layout; the choice of format is made when a packet text is built from them.
struct Rig {
  HeadlessPlatform hp;
  Station st{hp};
  Rig() {
    hp.SetClock(6, 15, 2024, 12, 0, 0);
    BuildOwnStation(st, "N0ZLT");
    st.PositList[0].PutAt(18, 63, "z151200/3858.50N/07629.50W-090/010Field station");
    st.positCount = 1;
    st.PositList[1] = "AID-1     151200 +151159/3856.00N/07635.00WaFirst aid";
  }
};

}  // namespace

TEST(ModernPacketTexts, OnRequestTheOwnPacketsSpeakTodaysFormats) {
  // The object's "+" in the table goes out as "*", after a name padded to nine columns. With an
  // offset of -5 its time 151159 is sent unshifted, marked "/" for local instead of "z".
  struct Case {
    bool modern;
    float utcOffset;
    char type;
    const char *position, *object, *message, *destination;
  } cases[] = {
      {false, 0, 'z', "z151200/3858.50N/07629.50W-090/010Field station", "AID-1    *151159/3856.00N/07635.00WaFirst aid",
       "W3XYZ    :hello{3", "ZOLT"},
      // A UTC clock: time-stamped "@...z" reports and objects.
      {true, 0, 'z', "@151200z3858.50N/07629.50W-090/010Field station", ";AID-1    *151159z3856.00N/07635.00WaFirst aid",
       ":W3XYZ    :hello{3", "APZ403"},
      // A local clock: no time on the position, local time on the object.
      {true, -5, '@', "=3858.50N/07629.50W-090/010Field station", ";AID-1    *151159/3856.00N/07635.00WaFirst aid",
       ":W3XYZ    :hello{3", "APZ403"},
  };
  for (const Case& c : cases) {
    Rig r;
    r.st.tx.modernTx = c.modern;
    r.st.utcOffset = c.utcOffset;
    // Column 18 holds the report type. In the old format it is sent as it stands, while today's
    // formats pick their own lead character.
    r.st.PositList[0].PutAt(18, 1, std::string(1, c.type));
    std::string position = c.position;
    if (!c.modern) position[0] = c.type;
    EXPECT_EQ(PositionPacket(r.st), position);
    EXPECT_EQ(ObjectPacket(r.st, 1), c.object);
    EXPECT_EQ(MessagePacket(r.st, "W3XYZ    :hello{3"), c.message);
    EXPECT_EQ(DestinationCallOfOwnPackets(r.st), c.destination);
    // Column 18 onwards of the own row in the latest list is the old beacon text.
    EXPECT_EQ(BeaconPacket(r.st), c.modern ? ">ZOLT 4.03 on line." : r.st.LatestList[0].Trimmed().substr(17));
  }
}

// What the station sends follows what it reads unless modern-tx is given;
// a new station's path follows what it sends, and HF goes direct.
TEST(ModernPacketTexts, TheTransmitFormatsAndNewPathFollowTheReceptionSwitch) {
  struct Case {
    const char* modern;  // nullptr: not given
    const char* modernTx;
    bool hf;
    bool sendsToday;
    const char* path;
  };
  const Case cases[] = {
      {nullptr, nullptr, false, true, "WIDE1-1,WIDE2-1"}, {"off", nullptr, false, false, "RELAY"},
      {"on", "off", false, false, "RELAY"},              {"off", "on", false, true, "WIDE1-1,WIDE2-1"},
      {nullptr, nullptr, true, true, "NONE"},             {"off", nullptr, true, false, "NONE"},
  };
  for (const Case& c : cases) {
    HeadlessPlatform hp;
    Station st{hp};
    if (c.modern) SetSetting(st, "modern", c.modern);
    if (c.modernTx) SetSetting(st, "modern-tx", c.modernTx);
    ApplyFormatSettings(st);
    st.hfMode = c.hf;
    SCOPED_TRACE(std::string(c.modern ? c.modern : "-") + "/" + (c.modernTx ? c.modernTx : "-"));
    EXPECT_EQ(st.tx.modernTx, c.sendsToday);
    EXPECT_EQ(DefaultPath(st), c.path);
  }
}

// The beacon a text TNC keeps sending after the station has quit: in the
// older formats the first 26 characters of the report; in today's the whole
// position without time or messaging, never a cut course or a control
// character from the row.
TEST(ModernPacketTexts, TheTncBeaconLeftAtQuitIsAWholePosition) {
  using namespace std::string_literals;
  struct Case {
    bool modern;
    std::string ownTail;  // the own row from column 18
    const char* beacon;
  } cases[] = {
      {false, "@151200/3858.50N/07629.50W-090/010Field station", "BT @151200/3858.50N/07629.50W/ZOLT off. TNC only"},
      {true, "@151200/3858.50N/07629.50W-090/010Field station", "BT !3858.50N/07629.50W-ZOLT off. TNC only"},
      {true, "z151200/3858.50N/07629.50W>", "BT !3858.50N/07629.50W>ZOLT off. TNC only"},
      // A row whose symbol column holds a control character.
      {true, "@151200/3858.50N/07629.50W\0/00/x"s, "BT !3858.50N/07629.50W/ZOLT off. TNC only"},
  };
  for (const Case& c : cases) {
    Rig r;
    r.st.tx.modernTx = c.modern;
    r.st.PositList[0].PutAt(18, 63, c.ownTail);
    SCOPED_TRACE(c.beacon);
    EXPECT_EQ(TncBeaconCommand(r.st, PositionPacket(r.st)), c.beacon);
  }
}
