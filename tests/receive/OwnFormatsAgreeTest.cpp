// A packet in the station's own formats gives the same rows whether today's
// formats are read as well or not. Two stations hear the same traffic, one
// reading only the older formats, one reading today's too, and after every
// line the older station reads, their tables must hold the same rows. The
// traffic is the project's capture (the afternoon of scenarios/capture.zs,
// and its log with every destination taken) and a table of reports of the
// own formats that share their first character with today's.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ReceiveRig.h"
#include "core/Tables.h"
#include "core/TablesDump.h"

using zolt::testing::ReceiveRig;

namespace zolt {
namespace {

const std::string SCENARIOS = std::string(ZOLT_TEST_DIR) + "/scenarios/";

// The tables' rows: PositList to OutMessages in the dump.
std::string Rows(Station& st) {
  std::string dump = DumpTables(st);
  std::size_t from = dump.find("# PositList"), to = dump.find("# transmit");
  return dump.substr(from, to - from);
}

struct TwoStations {
  ReceiveRig own, both;
  int compared = 0;
  TwoStations() { both.st.rx.modern = true; }

  void Beacons(bool only) { own.st.beaconsOnly = both.st.beaconsOnly = only; }
  void Wait(double seconds) {
    for (ReceiveRig* r : {&own, &both}) {
      r->hp.Advance(seconds);
      UpdateDtg(r->st);
    }
  }
  // A line the older station does not take (destination, length) is left
  // out: what today's formats do with it is theirs alone.
  void Hear(const std::string& line) {
    own.st.rx.accepted = false;
    own.Line(line);
    if (!own.st.rx.accepted) return;
    both.Line(line);
    ++compared;
    ASSERT_EQ(Rows(own.st), Rows(both.st)) << "after " << line;
    ASSERT_EQ(own.Sent(), both.Sent()) << "after " << line;
  }
};

// The text of a script's quoted argument, its escapes undone.
std::string Unquote(const std::string& s) {
  std::string out;
  std::size_t i = s.find('"') + 1, end = s.rfind('"');
  for (; i < end; ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    char e = s[++i];
    if (e == 'r') out += '\r';
    else if (e == 'n') out += '\n';
    else if (e == 't') out += '\t';
    else if (e == 'x') {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else out += e;
  }
  return out;
}

std::vector<std::string> Split(const std::string& bytes, char at) {
  std::vector<std::string> out;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line, at)) {
    std::size_t lead = 0;
    // As the monitor-line reader takes them: leading control characters go.
    while (lead < line.size() && static_cast<unsigned char>(line[lead]) < 32) ++lead;
    out.push_back(line.substr(lead));
  }
  return out;
}

TEST(OwnFormatsAgree, TheCaptureAfternoonGivesTheSameRows) {
  // capture.zs is played with today's formats and with the older ones
  // (capture@modern=off): the traffic is the same.
  TwoStations s;
  std::ifstream in(SCENARIOS + "capture.zs");
  ASSERT_TRUE(in);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("wait ", 0) == 0) s.Wait(std::stod(line.substr(5)));
    else if (line == "set bcns 0") s.Beacons(false);
    else if (line.rfind("tnc ", 0) == 0)
      for (const std::string& l : Split(Unquote(line), '\r')) {
        s.Hear(l);
        if (::testing::Test::HasFatalFailure()) return;
      }
  }
  EXPECT_GT(s.compared, 500);
}

TEST(OwnFormatsAgree, TheCaptureLogWithEveryDestinationGivesTheSameRows) {
  TwoStations s;
  s.Beacons(false);
  std::ifstream in(SCENARIOS + "capture.log", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const std::string& l : Split(bytes, '\r')) {
    s.Hear(l);
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(s.compared, 500);
}

TEST(OwnFormatsAgree, OwnReportsThatLookLikeTodaysGiveTheSameRows) {
  // Each heard first (the comment becomes the station's text) and again.
  const char* lines[] = {
      "N0ABC>BEACON:@221155/3840.00N/07650.00W>090/045/Mobile two",
      "N0ABC-1>BEACON:!3840.00N/07650.00W>090/045/Mobile three",
      "N0ABC-2>BEACON:@221155/3840.00N/07650.00W>090/045 Mobile",
      "N0ABC-3>BEACON:@221155/3840.00N/07650.00W_180/010g015t068",
      "N0ABC-4>BEACON:!3840.00N/07650.00W-home",
      "N0ABC-5>BEACON:!3840.00N/07650.00W#",
      "N0ABC-6>ZOLT:@221155/3840.0 N/07650.0 W>vague",
      "N0ABC-7>ZOLT:z221155/3840.00N/07650.00W>zulu",
      "N0ABC-8>BEACON:LEADER   *221155/3840.00N/07650.00W>090/045/object",
      "N0ABC-9>BEACON:[FM18lv]grid",
      // Not positions to the older station: beacon texts in both.
      "N0ABD>BEACON:!3859.1",
      "N0ABD-1>BEACON:@151200/38xx.11N/07629.50W>malformed digits",
      "N0ABD-2>BEACON:`not Mic-E to this destination",
      "N0ABD-3>BEACON:_ not a weather report",
      "N0ABD-4>BEACON:}no header",
  };
  TwoStations s;
  for (const char* l : lines) {
    s.Hear(l);
    s.Wait(60);
    s.Hear(l);
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_EQ(s.compared, 2 * static_cast<int>(std::size(lines)));
}

}  // namespace
}  // namespace zolt
