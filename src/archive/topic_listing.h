// Listing one forum's topics in the topic list.
#pragma once

#include <cstdint>

namespace sorvane {

// Lists forum n in the topic list and returns the new TopicLast.
int32_t OpenForum(int forum);

}  // namespace sorvane
