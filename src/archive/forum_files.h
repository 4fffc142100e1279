// File look-ups of the archive store: existence and size by name, and the size of the data
// the marked forums hold.
#pragma once

#include <cstdint>
#include <string>

namespace sorvane {

// True when an entry (file or folder) of that name exists; a trailing "\" is ignored.
bool FileExists(const std::string& path);

// Low 32 bits of the size of the entry found under PATH; 0 when empty or not found.
uint32_t FileSizeOf(const std::string& path);

// Sum of the data file sizes of the forums marked in the forum check list.
int32_t MarkedDataSize();

// ProgramDir + the file name, as the listing, the search and the display reach forum files.
std::string ForumIndexPath(int forum);
std::string ForumDataPath(int forum);

}  // namespace sorvane
