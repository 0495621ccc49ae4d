// The alerts through reception: the ring around the own position, the
// watched calls and the weather service's bulletins for the own area, each
// once per appearance and each with its own tone; and the rules they use.
#include "receive/Alerts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ReceiveRig.h"
#include "core/Settings.h"

using namespace zolt;
using zolt::testing::ReceiveRig;

namespace {

struct AlertRig : ReceiveRig {
  int minute = 0;
  AlertRig() {
    st.rx.modern = true;
    st.PositList[0].PutAt(26, 8, "3830.00N");
    st.PositList[0].PutAt(35, 9, "07615.00W");
  }
  // How often the alert of `kind` sounded: its first note in the tone log.
  int Sounded(AlertKind kind) {
    const AlertNote& first = AlertTone(kind).front();
    int n = 0;
    for (const ToneRecord& t : hp.Tones()) n += t.frequency == first.frequency && t.ticks == first.ticks;
    return n;
  }
  // A position north of the own one, `minutes` of latitude away (a minute
  // is 1.15 statute miles), a minute of the clock after the last line.
  void At(const std::string& call, double minutes) {
    char lat[16];
    std::snprintf(lat, sizeof lat, "%07.2fN", 3830.00 + minutes);
    Later(1);
    Line(call + ">APRS,WIDE2-1:!" + lat + "/07615.00W>mobile");
  }
  void Later(int minutes) {
    minute += minutes;
    hp.SetClock(6, 15, 2024, 12 + minute / 60, minute % 60, 0);
  }
  std::string StatusLine() { return TrimRight(hp.screen.TextRow(25)); }
};

}  // namespace

TEST(Alerts, AMobileCrossingTheRingAlertsOnceAsItComesIn) {
  AlertRig r;
  SetSetting(r.st, "alert.ring", "5");
  r.At("W1MOB-9", 9);  // 10.4 miles
  r.At("W1MOB-9", 5);  // 5.8
  EXPECT_EQ(r.Sounded(AlertKind::Ring), 0);
  r.At("W1MOB-9", 3);  // 3.5: inside
  EXPECT_EQ(r.Sounded(AlertKind::Ring), 1);
  EXPECT_EQ(r.StatusLine(), "Ring W1MOB-9 3.5 mi N (ring 5 mi)");
  r.At("W1MOB-9", 1);
  r.At("W1MOB-9", 4.5);  // 5.2: out, but not by a tenth of the ring
  r.At("W1MOB-9", 3);
  EXPECT_EQ(r.Sounded(AlertKind::Ring), 1);
  r.At("W1MOB-9", 8);  // well out: the next time in alerts again
  r.At("W1MOB-9", 2);
  EXPECT_EQ(r.Sounded(AlertKind::Ring), 2);
  // A new station heard first inside the ring alerts at once; an object
  // placed there by another station, and the own call, do not.
  r.At("K2NEW", -2);
  EXPECT_EQ(r.Sounded(AlertKind::Ring), 3);
  EXPECT_EQ(r.StatusLine(), "Ring K2NEW 2.3 mi S (ring 5 mi)");
  r.Later(1);
  r.Line("K3OBJ>APRS:;CAR      *151201z3831.00N/07615.00W>parked");
  r.At("N0ZLT", 1);
  EXPECT_EQ(r.Sounded(AlertKind::Ring), 3);
  // Switched off, or with beeps off, no tone; the switch also keeps it off the status line.
  r.st.alerts.ringOff = true;
  r.At("K4OFF", 1);
  r.st.alerts.ringOff = false;
  r.st.beepsOff = true;
  r.At("K5QUIET", 1);
  EXPECT_EQ(r.Sounded(AlertKind::Ring), 3);
  EXPECT_EQ(r.StatusLine().substr(0, 10), "Ring K5QUI");
  EXPECT_EQ(r.st.alerts.sounded, 4);
}

TEST(Alerts, NothingIsAskedOrTheOlderFormatsAreReadNothingSounds) {
  for (bool modern : {true, false}) {
    AlertRig r;
    r.st.rx.modern = modern;
    if (!modern) {
      SetSetting(r.st, "alert.ring", "5");
      SetSetting(r.st, "alert.watch", "W1MOB-*");
      SetSetting(r.st, "alert.nws", "*");
    }
    r.At("W1MOB-9", 1);
    r.Later(1);
    r.Line("WXSVR>APRS::NWS-WARN :191830z,SVR_TSTORM,MO_Z048>051,{AB12");
    EXPECT_EQ(r.st.alerts.sounded, 0) << modern;
    EXPECT_TRUE(r.st.alerts.tracks.empty()) << modern;
  }
}

TEST(Alerts, AWatchedCallAlertsOncePerAppearance) {
  AlertRig r;
  SetSetting(r.st, "alert.watch", "K1WAT, w2ssid-*");
  r.Later(1);
  r.Line("K1WAT>APRS:>on the air");
  EXPECT_EQ(r.Sounded(AlertKind::Watch), 1);
  EXPECT_EQ(r.StatusLine(), "Watch K1WAT heard");
  // Watchers outside the station hear of it too.
  r.st.events.listening = true;
  r.Later(40);
  r.Line("K1WAT>APRS:>after a break");
  const std::vector<StationEvent>& events = r.st.events.pending;
  auto alert = std::find_if(events.begin(), events.end(), [](const StationEvent& e) { return e.kind == EventKind::Alert; });
  ASSERT_NE(alert, events.end());
  EXPECT_EQ(alert->status, "watch");
  EXPECT_EQ(alert->call, "K1WAT");
  EXPECT_EQ(alert->text, "Watch K1WAT heard");
  r.st.events.listening = false;
  for (int i = 0; i < 5; ++i) r.At("K1WAT", 20 + i);  // heard every minute: the same appearance
  EXPECT_EQ(r.Sounded(AlertKind::Watch), 2);
  r.Later(31);  // silent for longer than alert.gone (30 minutes)
  r.Line("K1WAT>APRS:>back again");
  EXPECT_EQ(r.Sounded(AlertKind::Watch), 3);
  // "-*" takes any SSID or none; a bare call only itself.
  for (const char* call : {"W2SSID-7", "W2SSID", "K1WAT-1", "W2SSIDX"}) {
    r.Later(1);
    r.Line(std::string(call) + ">APRS:>hello");
  }
  EXPECT_EQ(r.Sounded(AlertKind::Watch), 5);
  // Across midnight the appearance goes on.
  r.hp.SetClock(6, 15, 2024, 23, 59, 0);
  r.Line("W2SSID-7>APRS:>late");
  r.hp.SetClock(6, 16, 2024, 0, 1, 0);
  r.Line("W2SSID-7>APRS:>later");
  EXPECT_EQ(r.Sounded(AlertKind::Watch), 6);  // the 23:59 line came after a long silence
  r.st.alerts.watchOff = true;
  r.hp.SetClock(6, 16, 2024, 2, 0, 0);
  r.Line("K1WAT>APRS:>switched off");
  EXPECT_EQ(r.Sounded(AlertKind::Watch), 6);
}

TEST(Alerts, AWatchOnMovingWaitsForTheStationToMove) {
  AlertRig r;
  SetSetting(r.st, "alert.watch", "K1WAT");
  SetSetting(r.st, "alert.watch.when", "moving");
  r.Later(1);
  r.Line("K1WAT>APRS:>parked");
  r.At("K1WAT", 20);
  r.At("K1WAT", 20);  // the same place
  EXPECT_EQ(r.Sounded(AlertKind::Watch), 0);
  r.At("K1WAT", 21);
  EXPECT_EQ(r.StatusLine(), "Watch K1WAT moving");
  r.At("K1WAT", 22);
  r.At("K1WAT", 23);
  EXPECT_EQ(r.Sounded(AlertKind::Watch), 1);
}

TEST(Alerts, WeatherBulletinsForTheOwnAreaOnly) {
  AlertRig r;
  SetSetting(r.st, "alert.nws", "MOZ050, ks_c015");
  const char* lines[] = {
      "WXSVR>APRS::NWS-WARN :191830z,SVR_TSTORM,MO_Z048>051,{AB12",   // own zone in a run
      "WXSVR>APRS::NWS-WARN :191830z,SVR_TSTORM,MO_Z048>051,{AB12",   // the same again
      "WXSVR>APRS::NWS-ADVIS:191900z,WIND,IL_Z001,Z002,{AB13",        // elsewhere
      "WXSVR>APRS::SKYMOZ   :Damaging winds and hail expected{AB14",  // a detail text names no area
      "WXSVR>APRS::NWS-TOR  :192000z,TORNADO,KS_C013,C015,{AB15",      // own county, continued
  };
  for (const char* l : lines) {
    r.Later(1);
    r.Line(l);
  }
  EXPECT_EQ(r.Sounded(AlertKind::Nws), 2);
  EXPECT_EQ(r.StatusLine(), "NWS! NWS-TOR WXSVR: 192000z,TORNADO,KS_C013,C015,");
  EXPECT_EQ(r.st.bulletins.board.size(), 4u);  // the board takes them all
}

TEST(Alerts, TheAreasABulletinNames) {
  struct Case {
    const char* text;
    std::vector<std::string> areas;
  } cases[] = {
      {"191830z,SVR_TSTORM,MO_Z048>050,Z060", {"MO_Z048", "MO_Z049", "MO_Z050", "MO_Z060"}},
      {"191830z,WINTER_STORM,MEZ007>008,014", {"ME_Z007", "ME_Z008", "ME_Z014"}},
      {"092010z,THUNDERSTORM,AR_ASHLEY,AR_CHICOT", {"AR_ASHLEY", "AR_CHICOT"}},
      {"092010z,HI_WIND,KS_C001,MO_Z002", {"KS_C001", "MO_Z002"}},  // the type is no area
      {"KS_C001,C003", {"KS_C001", "KS_C003"}},                    // no time: every field
      {"221300z,SVRTSM,VA_Z025 Severe thunderstorm warning until 1400", {"VA_Z025"}},  // a text after the area
      {"191830z,FLOOD,Z001,123,MO_Z9,MO_Z12345", {}},              // nothing to continue, broken codes
      {"191830z,FLOOD,TX_Z999>001", {}},                           // a run backwards
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(NwsAreas(c.text), c.areas) << c.text;
  // A run is cut short, and one bulletin names a bounded number of areas.
  EXPECT_EQ(NwsAreas("191830z,X,TX_Z000>999").size(), 100u);
  std::string many = "191830z,X";
  for (int i = 0; i < 50; ++i) many += ",TX_Z000>099";
  EXPECT_EQ(NwsAreas(many).size(), 400u);

  const std::string warn = "191830z,SVR_TSTORM,MO_Z048>050";
  EXPECT_TRUE(NwsForOwnArea({"MO_Z049"}, warn));
  EXPECT_TRUE(NwsForOwnArea({"MOZ049"}, warn));
  EXPECT_TRUE(NwsForOwnArea({"KS", "MO"}, warn));
  EXPECT_TRUE(NwsForOwnArea({"*"}, "no areas at all"));
  EXPECT_FALSE(NwsForOwnArea({"MO_Z051"}, warn));
  EXPECT_FALSE(NwsForOwnArea({"MO_C049"}, warn));
  EXPECT_FALSE(NwsForOwnArea({"M"}, warn));
  EXPECT_FALSE(NwsForOwnArea({}, warn));
}

TEST(Alerts, DistancesAndWatchPatterns) {
  EXPECT_NEAR(StatuteMiles(38.5f, 76.25f, 39.5f, 76.25f), 69.09, 0.05);
  EXPECT_NEAR(StatuteMiles(0, 0, 0, 180), 12437, 1);
  EXPECT_EQ(StatuteMiles(38.5f, 76.25f, 38.5f, 76.25f), 0);
  std::vector<std::string> watch = {"K1WAT", "W2SSID-*"};
  EXPECT_TRUE(WatchedCall(watch, "k1wat"));
  EXPECT_FALSE(WatchedCall(watch, "K1WAT-2"));
  EXPECT_TRUE(WatchedCall(watch, "W2SSID-15"));
  EXPECT_FALSE(WatchedCall({"-*"}, "-5"));
}

TEST(Alerts, FollowedStationsAreBounded) {
  AlertRig r;
  SetSetting(r.st, "alert.ring", "50");
  for (int i = 0; i < 700; ++i) {
    r.Later(0);
    r.Line("W" + std::to_string(i) + "AB>APRS:!3831.00N/07615.00W>");
  }
  EXPECT_EQ(r.st.alerts.tracks.size(), MAX_ALERT_TRACKS);
}

TEST(Alerts, CtrlKSwitchesOneAlertOffAndOnForTheSession) {
  AlertRig r;
  SetSetting(r.st, "alert.ring", "5");
  r.hp.PressKey("R");
  AlertsKey(r.st);
  EXPECT_TRUE(r.st.alerts.ringOff);
  EXPECT_EQ(r.StatusLine(), "Alerts: R Ring OFF, W Watch unset, N NWS unset,");
  r.At("W1MOB", 1);
  EXPECT_EQ(r.Sounded(AlertKind::Ring), 0);
  r.Later(1);
  r.hp.PressKey("R");
  AlertsKey(r.st);
  EXPECT_FALSE(r.st.alerts.ringOff);
  EXPECT_EQ(Setting(r.st, "alert.ring"), "5");  // the setting stays
  r.hp.PressKey("\r");  // any other key switches nothing
  AlertsKey(r.st);
  EXPECT_FALSE(r.st.alerts.ringOff || r.st.alerts.watchOff || r.st.alerts.nwsOff);
  // Reading the older formats the key does nothing.
  r.st.rx.modern = false;
  r.hp.PressKey("R");
  AlertsKey(r.st);
  EXPECT_FALSE(r.st.alerts.ringOff);
}
