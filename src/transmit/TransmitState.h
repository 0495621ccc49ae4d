#pragma once
// Transmit scheduler, TNC control and message state.
namespace zolt {

struct TransmitState {};

}  // namespace zolt
