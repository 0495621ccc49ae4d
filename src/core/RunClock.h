#pragma once
// A clock of the seconds the station has run, across midnight: ages and
// repeats that may span a day count on it rather than on the time of day.
namespace zolt {

struct RunClock {
  double seconds = 0;
  float lastSeen = -1;  // time of day at the previous reading

  // Moves on to `timeOfDay` (seconds since midnight) and gives the run time.
  double Advance(float timeOfDay) {
    if (lastSeen >= 0) {
      double step = timeOfDay - lastSeen;
      if (step < 0) step += 86400;  // past midnight
      seconds += step;
    }
    lastSeen = timeOfDay;
    return seconds;
  }
};

}  // namespace zolt
