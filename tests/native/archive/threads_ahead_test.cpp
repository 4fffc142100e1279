// Threads built ahead on their own thread: taken by the listing they were built for, never by
// another, and used by the model as if it had built them itself.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "archive/threads_ahead.h"
#include "archive/topic_model.h"
#include "scratch_folder.h"

namespace sorvane {
namespace {

void WaitUntilReady(const ThreadsAhead& ahead, uint64_t generation) {
  for (int i = 0; i < 10000 && !ahead.Ready(generation); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(ahead.Ready(generation));
}

// Forum 3: "Lunch" is a reply to "Plans" only by its references, which only FORUM3.REF
// holds; without them the two are threads of their own.
class ThreadsAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("FORUM3.REF", "0\tp@x\t\t\n1\tl@x\tp@x\tp@x\n");
  }
  void List(TopicModel& model) {
    std::string bytes =
        "Plans\tAnn\tMay 01, 2004 10:00 AM\t0\t1\t1\n"
        "Lunch\tBob\tMay 02, 2004 10:00 AM\t1\t1\t1\n";
    model.SetForumIndex(3, bytes);
  }
  testing::ScratchFolder folder_;
};

TEST_F(ThreadsAheadTest, TheListingsThreadsAreTakenAndUsed) {
  TopicModel model;
  List(model);
  ThreadsAhead ahead;
  const uint64_t generation = model.Generation();
  ahead.Prepare(generation, model.CopyForThreads(), folder_.Folder());
  WaitUntilReady(ahead, generation);
  ThreadList threads;
  ASSERT_TRUE(ahead.Take(generation, &threads));
  EXPECT_FALSE(ahead.Ready(generation));  // taken once
  ASSERT_TRUE(model.AdoptThreads(generation, std::move(threads)));
  EXPECT_TRUE(model.ThreadsBuilt());
  // Shown without a lookup of references: the threads built ahead had them.
  model.ShowThreads(nullptr, false, -1);
  EXPECT_EQ(model.ShownPlace(1).depth, 1);
}

TEST_F(ThreadsAheadTest, ThreadsOfAnotherListingAreNeverUsed) {
  TopicModel model;
  List(model);
  ThreadsAhead ahead;
  const uint64_t first = model.Generation();
  ahead.Prepare(first, model.CopyForThreads(), folder_.Folder());
  WaitUntilReady(ahead, first);
  ThreadList threads;
  ASSERT_TRUE(ahead.Take(first, &threads));
  // Listed again (the same forum, say, after an import): these threads are stale.
  List(model);
  EXPECT_NE(model.Generation(), first);
  EXPECT_FALSE(model.AdoptThreads(first, std::move(threads)));
  EXPECT_FALSE(model.ThreadsBuilt());
  ThreadList none;
  EXPECT_FALSE(ahead.Take(model.Generation(), &none));  // never asked for

  // A newer listing replaces the older one's request; only the newer one is built.
  ahead.Prepare(first, ThreadSource(), folder_.Folder());
  ahead.Prepare(model.Generation(), model.CopyForThreads(), folder_.Folder());
  EXPECT_FALSE(ahead.Take(first, &none));
  WaitUntilReady(ahead, model.Generation());
  ThreadList latest;
  ASSERT_TRUE(ahead.Take(model.Generation(), &latest));
  EXPECT_EQ(latest.RowCount(), 2u);
  EXPECT_TRUE(model.AdoptThreads(model.Generation(), std::move(latest)));
}

TEST_F(ThreadsAheadTest, ThreadsNotStartedAreLeftToTheCaller) {
  TopicModel model;
  List(model);
  ThreadsAhead ahead;
  // Asked for at once, the build may not have started: either it is taken back (and the
  // model builds them itself) or it is waited for; never both, never a hang.
  ahead.Prepare(model.Generation(), model.CopyForThreads(), folder_.Folder());
  ThreadList threads;
  if (ahead.Take(model.Generation(), &threads)) {
    EXPECT_EQ(threads.RowCount(), 2u);
  }
  EXPECT_FALSE(ahead.Ready(model.Generation()));
  EXPECT_FALSE(ahead.Take(model.Generation(), &threads));
}

TEST_F(ThreadsAheadTest, ASearchStartingOverChangesTheGeneration) {
  TopicModel model;
  List(model);
  const uint64_t listed = model.Generation();
  model.StartOver();
  EXPECT_NE(model.Generation(), listed);
  const uint64_t started = model.Generation();
  model.Append(ParseIndexLine("Found\tEve\tMay 05, 2004 10:00 AM\t9\t1\t1", 2));
  EXPECT_NE(model.Generation(), started);
}

}  // namespace
}  // namespace sorvane
