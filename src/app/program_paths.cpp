// The program folder from the executable's path.
#include "app/program_paths.h"

namespace sorvane {

std::string ProgramDirOf(const std::string& modulePath) {
  size_t slash = modulePath.rfind('\\');
  std::string dir = slash == std::string::npos ? std::string() : modulePath.substr(0, slash + 1);
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

std::string ArchiveDirOf(const std::string& folder) {
  std::string dir = folder;
  if (dir.empty() || (dir.back() != '\\' && dir.back() != '/')) dir += '\\';
  return dir;
}

}  // namespace sorvane
