// Running the calling thread below the program's other threads, for work done in the
// background (building search indexes) that must never make the window wait for the machine.
#pragma once

namespace sorvane {

// Lowers the calling thread's priority; false when the system refused.
bool LowerThisThreadsPriority();

}  // namespace sorvane
