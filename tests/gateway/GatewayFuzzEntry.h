#pragma once
// One run of the gateway's rules over arbitrary lines, as a hostile feed or
// a noisy channel would give them, shared by the fuzzer and the corpus
// regression test.
#include <cstddef>
#include <cstdint>

namespace zolt {

// Each line ("SRC>DEST,PATH:info", LF-separated) is heard on the radio when
// it begins with "R", from the feed otherwise (that first byte dropped);
// every line moves the clock by one second. Traps when the gateway sends on
// the air anything that is not a third-party packet of the own call under
// the rate limit, when its tables grow past their bounds, or when a line
// to the feed lacks the gateway's q construct.
void RunGatewayFuzzInput(const uint8_t* data, std::size_t size);

}  // namespace zolt
