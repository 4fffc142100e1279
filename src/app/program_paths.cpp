// The program folder from the executable's path.
#include "app/program_paths.h"

namespace sorvane {

// "C:\Tools\app.exe" gives "C:\Tools\"; a path without any backslash gives an empty folder, which
// then becomes "\" alone.
std::string ProgramDirOf(const std::string& modulePath) {
  size_t slash = modulePath.rfind('\\');
  std::string dir = slash == std::string::npos ? std::string() : modulePath.substr(0, slash + 1);
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

std::string FolderArgument(std::string_view commandLine) {
  size_t i = 0;
  while (i < commandLine.size() && (commandLine[i] == ' ' || commandLine[i] == '\t')) ++i;
  if (i == commandLine.size()) return {};
  // A quoted argument runs to the next quote, spaces included; with no closing quote it runs to
  // the end of the line.
  if (commandLine[i] == '"') {
    const size_t close = commandLine.find('"', i + 1);
    return std::string(commandLine.substr(i + 1, close == std::string_view::npos
                                                     ? std::string_view::npos
                                                     : close - i - 1));
  }
  // Unquoted, it stops at the first space or tab, so D:\My Mail gives "D:\My".
  size_t end = i;
  while (end < commandLine.size() && commandLine[end] != ' ' && commandLine[end] != '\t') ++end;
  return std::string(commandLine.substr(i, end - i));
}

std::string ArchiveDirOf(const std::string& folder) {
  std::string dir = folder;
  if (dir.empty() || (dir.back() != '\\' && dir.back() != '/')) dir += '\\';
  return dir;
}

}  // namespace sorvane
