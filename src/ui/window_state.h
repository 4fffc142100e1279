// The per-window record of a control or dialog: made when the window is created, its address
// kept in the window's extra bytes (at INDEX: 0 for a control's own bytes, DWLP_USER for a
// dialog), handed back and deleted exactly once when the window goes.
#pragma once

#include <windows.h>

#include <memory>

namespace sorvane {

// The record of WINDOW; null before it was made and after the window let it go.
template <typename State>
State* WindowStateOf(HWND window, int index = 0) {
  return reinterpret_cast<State*>(GetWindowLongPtrA(window, index));
}

// The window takes STATE over; returns its address.
template <typename State>
State* AttachWindowState(HWND window, std::unique_ptr<State> state, int index = 0) {
  SetWindowLongPtrA(window, index, reinterpret_cast<LONG_PTR>(state.get()));
  return state.release();
}

// Takes the record off the window, so that later messages find none; the returned owner
// deletes it.
template <typename State>
std::unique_ptr<State> DetachWindowState(HWND window, int index = 0) {
  std::unique_ptr<State> state(WindowStateOf<State>(window, index));
  SetWindowLongPtrA(window, index, 0);
  return state;
}

}  // namespace sorvane
