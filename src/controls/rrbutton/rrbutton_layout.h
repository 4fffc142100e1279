// The rounded button's arithmetic: where its image goes, which edge it shows and how its face
// colour follows the system's button face colour.
#pragma once

#include <cstdint>

namespace sorvane {

// Image placement codes: -1 .. -9 are the nine positions (top row left to right, then the
// middle row, then the bottom row); any other value uses the explicit position.
struct ImageLayout {
  int placement = -4;
  int explicitX = 0, explicitY = 0;
  int width = 16, height = 16;
  int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
};

struct ImagePoint {
  int x;
  int y;
};

// Top-left corner of the image in a client area of clientWidth x clientHeight.
ImagePoint PlaceImage(const ImageLayout& layout, int clientWidth, int clientHeight);

enum class EdgeLook { Raised, Pressed, Flat };

// The edge drawn for a fixed state (0 interactive, 1 flat, 2 raised, 3 pressed), an
// interaction state (0 normal, 1 hot, 2 pressed) and the classic-border flag.
EdgeLook ChooseEdgeLook(int fixedState, int state, int border);

// Colours are COLORREF values: 0x00BBGGRR.
// Eight units lighter per channel, each channel stopping at 255.
uint32_t LighterFace(uint32_t color);
// Sixteen units darker per channel, each channel stopping at 0.
uint32_t DarkerFace(uint32_t color);
// The face colour a new button takes from the system face: eight units lighter, or the system
// face itself when that is pure black or pure white.
uint32_t InitialFace(uint32_t systemFace);
// The face colour after the system face changed from lastSystemFace to systemFace: a face
// derived from the old system face is derived again from the new one; any other is kept.
uint32_t FollowSystemFace(uint32_t face, uint32_t lastSystemFace, uint32_t systemFace);

}  // namespace sorvane
