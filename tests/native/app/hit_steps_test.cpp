// F3 and Shift+F3 from hit to hit and on across the found topics, Ctrl+Down and Ctrl+Up from
// topic to topic, and the status text of the hit shown.
#include <gtest/gtest.h>

#include "app/hit_steps.h"

namespace sorvane {
namespace {

using Kind = HitStep::Kind;

TEST(HitSteps, FromHitToHitAndAcrossTopics) {
  const std::vector<HitPlace> hits = {{10, 5}, {30, 5}, {50, 5}};
  struct Case {
    int32_t selStart, selEnd;  // the selection (equal: the caret)
    int32_t topic, topics;
    bool forward;
    Kind kind;
    int32_t index;
  } cases[] = {
      {0, 0, 1, 3, true, Kind::Hit, 0},         // from the top of the message
      {10, 15, 1, 3, true, Kind::Hit, 1},       // hit 0 selected: on to hit 1
      {50, 55, 1, 3, true, Kind::Topic, 2},     // the last hit: the next topic
      {50, 55, 2, 3, true, Kind::None, -1},     // ... unless this is the last topic
      {30, 35, 1, 3, false, Kind::Hit, 0},
      {10, 15, 1, 3, false, Kind::Topic, 0},    // the first hit: back to the previous topic
      {10, 15, 0, 3, false, Kind::None, -1},
      {12, 12, 1, 3, true, Kind::Hit, 1},       // the caret inside a hit: the next one
      {12, 12, 1, 3, false, Kind::Topic, 0},
      {15, 15, 1, 3, false, Kind::Hit, 0},      // the caret just after a hit
      {20, 40, 1, 3, true, Kind::Hit, 2},       // a selection of several: from its end ...
      {20, 40, 1, 3, false, Kind::Hit, 0},      // ... and back from its start
  };
  for (const Case& c : cases) {
    HitStepState s;
    s.hits = hits;
    s.selectionStart = c.selStart;
    s.selectionEnd = c.selEnd;
    s.topic = c.topic;
    s.topicCount = c.topics;
    const HitStep step = NextHitStep(s, c.forward);
    EXPECT_EQ(step.kind, c.kind) << c.selStart << ".." << c.selEnd << " " << c.forward;
    EXPECT_EQ(step.index, c.index) << c.selStart << ".." << c.selEnd << " " << c.forward;
  }
}

TEST(HitSteps, AMessageWithoutHitsLeadsToTheNextTopic) {
  HitStepState s;
  s.topic = -1;  // nothing shown yet after the search
  s.topicCount = 4;
  EXPECT_EQ(NextHitStep(s, true).kind, Kind::Topic);
  EXPECT_EQ(NextHitStep(s, true).index, 0);
  s.topic = 2;
  EXPECT_EQ(NextHitStep(s, false).index, 1);
  s.topicCount = 0;
  EXPECT_EQ(NextHitStep(s, true).kind, Kind::None);
}

TEST(HitSteps, TopicToTopic) {
  struct Case {
    int32_t selected, count;
    bool forward;
    int32_t next;
  } cases[] = {
      {0, 3, true, 1},  {1, 3, true, 2},   {2, 3, true, -1}, {2, 3, false, 1},
      {0, 3, false, -1}, {-1, 3, true, 0}, {-1, 3, false, 0}, {-1, 0, true, -1},
      {5, 3, false, 2}, {5, 3, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextTopic(c.selected, c.count, c.forward), c.next) << c.selected << " " << c.forward;
}

TEST(HitSteps, TheStatusCountsTheHits) {
  EXPECT_EQ(HitStatusText(2, 17), "Hit 3 of 17");
  EXPECT_EQ(HitStatusText(999, 1200), "Hit 1,000 of 1,200");
}

}  // namespace
}  // namespace sorvane
