// The global application record.
#include "app/app_state.h"

namespace sorvane {

AppState g_app;

void ResetAppState() { g_app = AppState(); }

}  // namespace sorvane
