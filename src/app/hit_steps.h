// Stepping through the hits of found messages, worked out from what the viewer and the topic
// list report: where F3 and Shift+F3 go from the viewer's selection (the next or previous hit
// of the shown message, or on to the next or previous found topic), where Ctrl+Down and
// Ctrl+Up go among the topics, and what the status label says of the hit shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sorvane {

// A hit of the shown message: absolute offsets in the viewer's text.
struct HitPlace {
  int32_t offset = 0;
  int32_t length = 0;
};

struct HitStepState {
  std::vector<HitPlace> hits;  // of the shown message, in the order of its text
  // The viewer's selection, the smaller offset first; both the caret when nothing is selected.
  int32_t selectionStart = 0;
  int32_t selectionEnd = 0;
  int32_t topic = -1;  // the topic list's selected row, -1 for none
  int32_t topicCount = 0;
};

struct HitStep {
  enum class Kind {
    None,   // no hit and no topic that way: nothing moves
    Hit,    // select hit INDEX of the shown message
    Topic,  // select row INDEX and show its first hit (forward) or its last (backward)
  };
  Kind kind = Kind::None;
  int32_t index = -1;
};

// F3 (FORWARD) or Shift+F3: the first hit that starts at or after the selection's end, or the
// last that ends at or before its start (as the viewer's find goes from the caret); past the
// first or last hit, the next or previous topic.
HitStep NextHitStep(const HitStepState& state, bool forward);

// The row Ctrl+Down (FORWARD) or Ctrl+Up selects: the next or previous one, the first when
// none is selected; -1 at either end or in an empty list.
int32_t NextTopic(int32_t selected, int32_t count, bool forward);

// "Hit 3 of 17" for the 0-based INDEX.
std::string HitStatusText(int32_t index, int32_t count);

}  // namespace sorvane
