#pragma once
// The questions a new station is asked when it starts without a
// configuration file, and the periods of the second port's device (alt-S).
#include <string>

#include "core/Station.h"

namespace zolt {

void SetupQuestions(Station& st);
void SetDevicePeriods(Station& st);

// The own call as the tables hold it: upper case, padded to 9; "NOCALL"
// when fewer than 3 characters were typed.
std::string SetupCall(const std::string& answer);

}  // namespace zolt
