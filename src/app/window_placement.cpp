// Reachability of a saved window position.
#include "app/window_placement.h"

#include <algorithm>

namespace sorvane {

bool TitleBarReachable(const ScreenBox& window, const ScreenBox& monitor, int captionHeight) {
  // A caption height of zero or less counts as one pixel, so the title bar is never empty.
  if (captionHeight <= 0) captionHeight = 1;
  const long width = window.right - window.left;
  if (width <= 0 || window.bottom <= window.top) return false;
  const long barBottom = std::min(window.bottom, window.top + captionHeight);
  const long seenWidth = std::min(window.right, monitor.right) - std::max(window.left, monitor.left);
  const long seenHeight = std::min(barBottom, monitor.bottom) - std::max(window.top, monitor.top);
  // Caption 20, window from 0 to 800, monitor from 700: the seen width of 100 meets the lesser of
  // 800 and 80, so the window is reachable.
  return seenHeight * 2 >= barBottom - window.top &&
         seenWidth >= std::min<long>(width, 4L * captionHeight);
}

}  // namespace sorvane
