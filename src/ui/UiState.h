#pragma once
// State of the operator's screens: list paging, markers, prompts.
namespace zolt {

struct UiState {};

}  // namespace zolt
