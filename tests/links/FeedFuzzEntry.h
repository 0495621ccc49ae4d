#pragma once
// One run of the internet feed's line handling over arbitrary bytes from the
// server, shared by the fuzzer and the corpus regression test.
#include <cstddef>
#include <cstdint>

namespace zolt {

// Byte 0 holds switches: 1 the station also writes (the bytes up to the
// first NUL after byte 1 are typed at the feed's TNC, the rest come from
// the server), 2 a passcode that may transmit, 4 an area asked for at the
// login, 8 ten seconds pass between pieces. Byte 1 sets the piece size (1
// to 64 bytes) the server's bytes arrive in. A stand-in server on the
// loopback sends them to a real feed port and then closes. Traps when the
// station reads anything but whole printable lines the server sent, or
// the server receives a line that is not a login, a filter or a packet of
// the logged-in call, or a packet before the server verified that call.
void RunFeedFuzzInput(const uint8_t* data, std::size_t size);

}  // namespace zolt
