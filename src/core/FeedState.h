#pragma once
// The internet feed beside the TNC, and the gateway between the two: what
// the settings asked for, the lines of the feed not yet whole, where each
// station was heard last, and the gateway's own record of what it heard and
// passed on.
#include <string>
#include <unordered_map>

#include "gateway/GatewayState.h"
#include "gateway/Igate.h"

namespace zolt {

// The feed's partial line is kept to this length: the servers carry no longer line.
constexpr std::size_t MAX_FEED_PARTIAL = 1024;
// Where stations were heard is forgotten past this many calls (the tables hold fewer).
constexpr std::size_t MAX_HEARD_WHERE = 200000;

struct FeedState {
  bool open = false;          // a feed runs beside the TNC
  IgateMode igate = IgateMode::Off;
  DigiMode digi = DigiMode::Off;
  bool sendOwn = false;       // own packets go to the feed as well as the air
  RadioGateOptions toRadio;   // the header of what the gateway sends on the air
  std::string partial;        // the feed's line still arriving
  long linesRead = 0;         // whole lines read from the feed
  bool frameRefusalTold = false;  // the operator knows the TNC sends no whole frames
  bool fromFeed = false;      // the line in reception came from the feed
  // The last way each call (station or object) was heard; Both when one
  // packet came both ways.
  std::unordered_map<std::string, HeardVia> heardWhere;
  // One packet heard both ways within 30 s is taken once: by the way it came first.
  DupeWindow radioLines, feedLines;
  GatewayState gw;
};

}  // namespace zolt
