// The millisecond clock and calendar time (virtual in the headless backend).
#pragma once

#include <cstdint>

namespace platform {

uint32_t GetTickCount();
int64_t CalendarTime();

// Pumps window messages until the clock reaches `deadline`, sleeping in the waits between.
void PumpMessagesUntil(uint32_t deadline);

}  // namespace platform
