// Steps from hit to hit and from topic to topic.
#include "app/hit_steps.h"

#include <algorithm>

#include "base/decimal_text.h"

namespace sorvane {

// Hits come first; only when none lies in that direction does it fall back to the neighbouring
// topic, and when that fails too the step stays Kind::None with index -1.
HitStep NextHitStep(const HitStepState& state, bool forward) {
  const std::vector<HitPlace>& hits = state.hits;
  HitStep step;
  if (forward) {
    auto next = std::find_if(hits.begin(), hits.end(), [&](const HitPlace& h) {
      return h.offset >= state.selectionEnd;
    });
    if (next != hits.end()) {
      step.kind = HitStep::Kind::Hit;
      step.index = static_cast<int32_t>(next - hits.begin());
      return step;
    }
  } else {
    auto previous = std::find_if(hits.rbegin(), hits.rend(), [&](const HitPlace& h) {
      return h.offset + h.length <= state.selectionStart;
    });
    if (previous != hits.rend()) {
      step.kind = HitStep::Kind::Hit;
      // Turns the reverse iterator into a 0-based index: with 5 hits and the match at rbegin()+1
      // (hit 3), rend() - previous is 4, and less 1 gives 3.
      step.index = static_cast<int32_t>(hits.rend() - previous) - 1;
      return step;
    }
  }
  const int32_t topic = NextTopic(state.topic, state.topicCount, forward);
  if (topic >= 0) {
    step.kind = HitStep::Kind::Topic;
    step.index = topic;
  }
  return step;
}

int32_t NextTopic(int32_t selected, int32_t count, bool forward) {
  if (count <= 0) return -1;
  // An out-of-range selection counts as none. Forward, or none selected, gives row 0; backward
  // from a row past the end gives the last row (selected 10, count 5 gives 4).
  if (selected < 0 || selected >= count) return forward || selected < 0 ? 0 : count - 1;
  const int32_t next = forward ? selected + 1 : selected - 1;
  return next >= 0 && next < count ? next : -1;
}

std::string HitStatusText(int32_t index, int32_t count) {
  // Index 0 of 17 reads "Hit 1 of 17".
  return "Hit " + GroupedNumber(index + 1) + " of " + GroupedNumber(count);
}

}  // namespace sorvane
