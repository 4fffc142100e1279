// Recording what stopped at the edge of a window procedure.
#include "ui/window_guard.h"

namespace sorvane {

namespace {

// One user-interface thread: no lock needed.
std::string g_lastError;
WindowErrorListener g_listener = nullptr;

}  // namespace

void RecordWindowError(const char* where, const char* what) {
  try {
    g_lastError = std::string(where ? where : "?") + ": " + (what ? what : "?");
    OutputDebugStringA(("Sorvane: " + g_lastError + "\n").c_str());
    if (g_listener) g_listener(g_lastError);
  } catch (...) {
    // Out of memory while recording: nothing more can be said.
    OutputDebugStringA("Sorvane: an error could not be recorded\n");
  }
}

std::string LastWindowError() { return g_lastError; }

void ClearWindowError() { g_lastError.clear(); }

void SetWindowErrorListener(WindowErrorListener listener) { g_listener = listener; }

}  // namespace sorvane
