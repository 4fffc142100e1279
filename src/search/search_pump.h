// The window side's pump and clock for a search run (search_pump_win.cpp).
#pragma once

#include <cstdint>

namespace sorvane {

// Handles the window messages that wait, as the running modal loop would (so Escape reaches
// a modal dialog), and returns as soon as none is left: it never sleeps.
void PumpWaitingMessages();

// Milliseconds of a steady clock.
int64_t SearchClockMs();

}  // namespace sorvane
