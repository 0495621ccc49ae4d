#pragma once
// The texts in which the network devices tell the operator how their link
// stands.
#include <string>
#include <string_view>

#include "links/NetLink.h"

namespace zolt {

// "connecting to HOST:PORT", "retry in 20 s", or `upText` while up.
std::string DescribeLink(const NetLink& link, std::string_view upText);
// "gpsd HOST:PORT closed by the server, retry in 5 s"
std::string LostNotice(std::string_view device, const NetLink& link, std::string_view why);

}  // namespace zolt
