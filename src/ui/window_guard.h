// The edge of a window procedure: no exception crosses it into the system's dispatch code, and
// none passes silently. What stopped one is recorded: sent to the debugger output
// (OutputDebugString), kept as the last error, and handed to the listener the main window
// sets (it shows the text on its status label).
#pragma once

#include <windows.h>

#include <exception>
#include <new>
#include <string>

namespace sorvane {

// Records "WHERE: WHAT".
void RecordWindowError(const char* where, const char* what);

// The last text recorded; "" when none was.
std::string LastWindowError();
void ClearWindowError();

// Called with every recorded text; null for none.
using WindowErrorListener = void (*)(const std::string& text);
void SetWindowErrorListener(WindowErrorListener listener);

// Runs HANDLER and returns what it returns; when it throws, records the error under WHERE and
// returns FALLBACK.
template <typename Result, typename Handler>
Result GuardedCall(const char* where, Result fallback, Handler&& handler) noexcept {
  try {
    return handler();
  } catch (const std::bad_alloc&) {
    RecordWindowError(where, "out of memory");
  } catch (const std::exception& e) {
    RecordWindowError(where, e.what());
  } catch (...) {
    RecordWindowError(where, "unknown error");
  }
  return fallback;
}

}  // namespace sorvane
