// Where the forum files of the open archive lie, and the size of the data the marked forums
// hold.
#pragma once

#include <cstdint>
#include <string>

namespace sorvane {

// Sum of the data file sizes of the forums marked in the forum check list.
int64_t MarkedDataSize();

// ProgramDir + the file name, as the listing, the search and the display reach forum files.
std::string ForumIndexPath(int forum);
std::string ForumDataPath(int forum);

}  // namespace sorvane
