/*
 * Puts a link's state into words for the operator, taking the remaining wait from the link at the
 * moment of the call.
 */
#include "links/NetStatus.h"

#include <cmath>

namespace zolt {

namespace {
// Rounds up, so 4.2 shows as "5 s" and a wait not yet over never reads "0 s".
std::string Seconds(double s) { return std::to_string(static_cast<long>(std::ceil(s))) + " s"; }
}  // namespace

std::string DescribeLink(const NetLink& link, std::string_view upText) {
  switch (link.State()) {
    case LinkState::Up: return std::string(upText);
    case LinkState::Connecting: return "connecting to " + link.Where();
    case LinkState::Waiting: break;
  }
  return "down, retry in " + Seconds(link.RetryIn());
}

std::string LostNotice(std::string_view device, const NetLink& link, std::string_view why) {
  return std::string(device) + " " + link.Where() + " " + std::string(why) + ", retry in " + Seconds(link.RetryIn());
}

}  // namespace zolt
