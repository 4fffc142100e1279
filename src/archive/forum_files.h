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

// The whole file as bytes; false when it cannot be opened or read (or does not fit in memory).
bool ReadWholeFile(const std::string& path, std::string* bytes);

// Up to LENGTH bytes from 1-based OFFSET with one seek and one read; a range reaching past the
// end of the file gives only the bytes that exist, and a range that starts outside it gives
// none. False when the file cannot be opened.
bool ReadFileRange(const std::string& path, int64_t offset, int64_t length, std::string* bytes);

// ProgramDir + the file name, as the listing, the search and the display reach forum files.
std::string ForumIndexPath(int forum);
std::string ForumDataPath(int forum);

}  // namespace sorvane
