// Where the program's files live: the folder of the executable.
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

constexpr char kSettingsFileName[] = "Sorvane.ini";

// The folder part of an executable's full path, always ending in "\".
std::string ProgramDirOf(const std::string& modulePath);

// FOLDER as the archive folder: ending in one separator ("\" unless it already ends in "/").
std::string ArchiveDirOf(const std::string& folder);

// The archive folder a command line names: its first argument, without the quotes around it
// ("D:\My Mail" or D:\Mail); "" when there is none.
std::string FolderArgument(std::string_view commandLine);

}  // namespace sorvane
