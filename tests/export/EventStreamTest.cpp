// The event stream as a script reads it: one JSON line for every packet
// heard, every message in and out and every transmission, checked against
// the tables at the same moment.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/HeadlessScript.h"
#include "core/Settings.h"
#include "core/TablesDump.h"
#include "export/EventStream.h"
#include "export/TableData.h"
#include "platform/Headless.h"

using namespace zolt;

namespace {

struct RunRecord {
  std::vector<Json> events;
  Json stations;
  std::string dump;
};

RunRecord RunStation(const std::string& script, bool withStream) {
  std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / ("zolt-events-" + std::to_string(::getpid()) + (withStream ? "s" : "n"));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  RunRecord run;
  {
    HeadlessPlatform hp;
    hp.files.SetRoot(dir.string());
    Station st(hp);
    if (withStream) OverrideSetting(st, "events=EVENTS.JSONL");
    HeadlessScript s(st, hp);
    s.LoadText(script, "events");
    EXPECT_EQ(s.Run(), 0);
    run.stations = StationsJson(st);
    run.dump = DumpTables(st);
    // The station's watchers go with it: the file is complete.
  }
  std::ifstream in(dir / "EVENTS.JSONL");
  for (std::string line; std::getline(in, line);) run.events.push_back(Json::parse(line));
  std::filesystem::remove_all(dir);
  return run;
}

const char* SCRIPT =
    "clock 01-03-2027 12:00:00\n"
    "station N0CALL\n"
    "wait 3\n"
    "tnc \"W3ANN>BEACON,WIDE2-1:!3858.70N/07629.53W-Annapolis ARC\\r\"\n"
    "wait 1\n"
    "tnc \"W3XYZ-9>APRS:@031201z3859.71N/07632.69W>090/045mobile\\r\"\n"
    "wait 1\n"
    "tnc \"K3EOC>BEACON:>net tonight\\r\"\n"
    "wait 1\n"
    "tnc \"K3EOC>APRS::N0CALL   :hello there{7\\r\"\n"
    "wait 1\n"
    "tnc \"N0BAD>BEACON\\r\"\n"
    "wait 10\n";

}  // namespace

TEST(EventStream, PacketsAgreeWithTheTablesOfTheSameMoment) {
  RunRecord run = RunStation(SCRIPT, true);
  std::vector<Json> packets;
  for (const Json& e : run.events)
    if (e["event"] == "packet") packets.push_back(e);
  ASSERT_EQ(packets.size(), 5u) << run.dump;
  EXPECT_EQ(packets[0]["raw"], "W3ANN>BEACON,WIDE2-1:!3858.70N/07629.53W-Annapolis ARC");
  EXPECT_EQ(packets[0]["link"], "COM1");
  EXPECT_EQ(packets[3]["status"], "Msg:");
  EXPECT_TRUE(packets[2]["lat"].is_null());  // a status text stores no position
  EXPECT_EQ(packets[4]["call"], "N0BAD");
  // Each packet that stored a position names the row it went to; that row
  // in /api/stations carries the same call, position and symbol.
  int withPosition = 0;
  for (const Json& p : packets) {
    if (p["lat"].is_null()) continue;
    ++withPosition;
    const Json* found = nullptr;
    for (const Json& s : run.stations)
      if (s["call"] == p["name"]) found = &s;
    ASSERT_NE(found, nullptr) << p.dump();
    EXPECT_EQ((*found)["lat"], p["lat"]);
    EXPECT_EQ((*found)["lon"], p["lon"]);
    EXPECT_EQ((*found)["symbol"], p["symbol"]);
    // ... and the tables dump holds the row the position came from.
    EXPECT_NE(run.dump.find(p["name"].get<std::string>()), std::string::npos);
  }
  EXPECT_EQ(withPosition, 2);
  EXPECT_EQ(run.stations[1]["lat"], 38.978333);
  EXPECT_EQ(run.stations[2]["course"], 90);
}

TEST(EventStream, MessagesAndTransmissionsAreTold) {
  RunRecord run = RunStation(SCRIPT, true);
  bool messageIn = false, ack = false, query = false;
  for (const Json& e : run.events) {
    if (e["event"] == "message-in") {
      messageIn = true;
      EXPECT_EQ(e["call"], "K3EOC");
      EXPECT_EQ(e["text"], "hello there{7");
    }
    // The answer goes out in today's form (":K3EOC    :ack7").
    if (e["event"] == "transmit" && e["raw"].get<std::string>().find("K3EOC    :ack7") != std::string::npos) ack = true;
    if (e["event"] == "transmit" && e["raw"] == "?ZOLT?") query = true;
    EXPECT_EQ(e["time"].get<std::string>().substr(0, 11), "2027-01-03T") << e.dump();
  }
  EXPECT_TRUE(messageIn);
  EXPECT_TRUE(ack);
  EXPECT_TRUE(query);
}

// Without the setting there is no file, and the station's tables and
// screens are the same as with it.
TEST(EventStream, WithoutTheSettingNothingIsWrittenAndNothingDiffers) {
  RunRecord with = RunStation(SCRIPT, true), without = RunStation(SCRIPT, false);
  EXPECT_TRUE(without.events.empty());
  EXPECT_EQ(with.dump, without.dump);
}

TEST(EventStream, EveryKindOfEventHasItsFields) {
  StationEvent e;
  e.kind = EventKind::Link;
  e.link = "COM2";
  e.text = "link lost";
  e.time = "t";
  EXPECT_EQ(EventJson(e).dump(), R"({"time":"t","event":"link","link":"COM2","text":"link lost"})");
  e.kind = EventKind::Alert;
  e.status = "ring";
  e.call = "W3TWO-9";
  e.text = "Ring W3TWO-9 3.5 mi N (ring 5 mi)";
  EXPECT_EQ(EventJson(e).dump(),
            R"j({"time":"t","event":"alert","alert":"ring","call":"W3TWO-9","text":"Ring W3TWO-9 3.5 mi N (ring 5 mi)"})j");
  e.kind = EventKind::Packet;
  e.raw = "X\xFFY";
  e.hasPosition = false;
  // Any received byte ends up as valid UTF-8.
  EXPECT_NO_THROW(EventJson(e).dump());
  EXPECT_EQ(EventJson(e)["raw"], "X\xC3\xBFY");
}
