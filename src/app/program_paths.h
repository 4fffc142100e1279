// Where the program's files live: the folder of the executable.
#pragma once

#include <string>

namespace sorvane {

constexpr char kSettingsFileName[] = "Sorvane.ini";

// The folder part of an executable's full path, always ending in "\".
std::string ProgramDirOf(const std::string& modulePath);

// FOLDER as the archive folder: ending in one separator ("\" unless it already ends in "/").
std::string ArchiveDirOf(const std::string& folder);

}  // namespace sorvane
