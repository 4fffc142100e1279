// Whether a saved window position can be used: the window must come up where the user can
// reach its title bar with the mouse, or it would stay lost on every later run.
#pragma once

namespace sorvane {

// A rectangle in screen pixels, right and bottom exclusive.
struct ScreenBox {
  long left = 0, top = 0, right = 0, bottom = 0;
};

// True when enough of WINDOW's title bar (the top CAPTIONHEIGHT pixels) lies inside MONITOR
// to take hold of: at least half its height, and a width of four caption heights or the whole
// window, whichever is less.
bool TitleBarReachable(const ScreenBox& window, const ScreenBox& monitor, int captionHeight);

}  // namespace sorvane
