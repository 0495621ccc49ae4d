#pragma once
// One run of today's packet decoder over arbitrary bytes, shared by the
// fuzzer and the corpus regression test.
#include <cstddef>
#include <cstdint>

namespace zolt {

// The bytes up to the first line feed are the destination, the rest the
// packet text. The text is decoded on its own, then heard as a monitor line
// by a station with today's formats on (both with only beacons and with
// every packet processed). Traps when a table count leaves its range or a
// decoded position lies outside the earth.
void RunAprsFuzzInput(const uint8_t* data, std::size_t size);

}  // namespace zolt
