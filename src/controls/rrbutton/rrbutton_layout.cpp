// The rounded button's arithmetic: image placement, edge look and face colours.
#include "controls/rrbutton/rrbutton_layout.h"

#include <cmath>

namespace sorvane {

namespace {

// Nearest integer, halves to even (the default rounding mode).
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

uint32_t ShiftChannels(uint32_t color, int delta) {
  uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    int channel = static_cast<int>((color >> shift) & 0xFF) + delta;
    if (channel < 0) channel = 0;
    if (channel > 255) channel = 255;
    result |= static_cast<uint32_t>(channel) << shift;
  }
  return result;
}

}  // namespace

ImagePoint PlaceImage(const ImageLayout& l, int w, int h) {
  const int left = l.marginLeft;
  const int centreX = RoundHalfEven((w - l.width) / 2.0 + l.marginLeft);
  const int right = w - l.width - l.marginRight;
  const int top = l.marginTop;
  const int centreY = RoundHalfEven((h - l.height) / 2.0 + l.marginTop);
  const int bottom = h - l.height - l.marginBottom;
  switch (l.placement) {
    case -1: return {left, top};
    case -2: return {centreX, top};
    case -3: return {right, top};
    case -4: return {left, centreY};
    case -5: return {centreX, centreY};
    case -6: return {right, centreY};
    case -7: return {left, bottom};
    case -8: return {centreX, bottom};
    case -9: return {right, bottom};
    default: return {l.explicitX, l.explicitY};
  }
}

EdgeLook ChooseEdgeLook(int fixedState, int state, int border) {
  if (fixedState == 2 || (fixedState == 0 && (state == 1 || (border != 0 && state == 0))))
    return EdgeLook::Raised;
  if (fixedState == 3 || (fixedState == 0 && state == 2)) return EdgeLook::Pressed;
  return EdgeLook::Flat;
}

uint32_t LighterFace(uint32_t color) { return ShiftChannels(color, 8); }

uint32_t DarkerFace(uint32_t color) { return ShiftChannels(color, -16); }

uint32_t InitialFace(uint32_t systemFace) {
  if (systemFace == 0 || systemFace == 0xFFFFFF) return systemFace;
  return LighterFace(systemFace);
}

uint32_t FollowSystemFace(uint32_t face, uint32_t lastSystemFace, uint32_t systemFace) {
  if (lastSystemFace > 0xFFFFFF) return face;  // no system face seen yet
  // The exact match first: a pure white face is both the old face and its lighter form.
  if (face == lastSystemFace) return systemFace;
  if (face == LighterFace(lastSystemFace)) return LighterFace(systemFace);
  return face;
}

}  // namespace sorvane
