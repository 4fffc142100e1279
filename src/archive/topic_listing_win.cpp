// Listing one forum's topics.
#include "archive/topic_listing.h"

#include "app/app_state.h"

namespace sorvane {

int32_t OpenForum(int forum) {
  // The topic list does not exist yet: the forum is remembered by the check list only.
  (void)forum;
  return g_app.TopicLast;
}

}  // namespace sorvane
