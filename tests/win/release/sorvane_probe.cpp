// sorvane_probe: what a user sees of Sorvane.exe and sorvane-import.exe, printed one fact a
// line for scripts that check a release from outside.
//   sorvane_probe version EXE
//       numbers=A.B.C.D, then FileVersion=, ProductVersion=, OriginalFilename=
//   sorvane_probe window EXE [--folder FOLDER] [FORUM...]
//       starts EXE (with FOLDER as its argument), prints caption= and forum N=NAME for every
//       forum in the list, lists each FORUM and prints topics N=CAPTION of the topic header,
//       then closes the program and prints exit=CODE
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "program_probe.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: sorvane_probe version EXE\n"
               "       sorvane_probe window EXE [--folder FOLDER] [FORUM...]\n");
  return 2;
}

int PrintVersion(const std::string& exe) {
  using namespace sorvane::probe;
  const auto numbers = FileVersionNumbers(exe);
  if (!numbers) {
    std::printf("no version block\n");
    return 1;
  }
  std::printf("numbers=%u.%u.%u.%u\n", (*numbers)[0], (*numbers)[1], (*numbers)[2],
              (*numbers)[3]);
  for (const char* name : {"FileVersion", "ProductVersion", "OriginalFilename"})
    std::printf("%s=%s\n", name, FileVersionString(exe, name).value_or("").c_str());
  return 0;
}

int ProbeWindow(const std::string& exe, int argc, char** argv) {
  using namespace sorvane::probe;
  std::string args;
  std::vector<int> forums;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--folder") == 0 && i + 1 < argc) {
      args = "\"" + std::string(argv[++i]) + "\"";
    } else {
      const int forum = std::atoi(argv[i]);
      if (forum < 1 || forum > 15) return Usage();
      forums.push_back(forum);
    }
  }
  StartedProgram program(exe, args, "");
  if (!program.Started()) {
    std::printf("cannot start %s\n", exe.c_str());
    return 1;
  }
  HWND main = program.WaitForMainWindow(60000);
  if (!main) {
    std::printf("no main window\n");
    return 1;
  }
  std::printf("caption=%s\n", TextOf(main).c_str());
  const std::vector<std::string> names = ForumNames(main);
  for (size_t i = 0; i < names.size(); ++i) std::printf("forum %zu=%s\n", i + 1, names[i].c_str());
  for (int forum : forums) std::printf("topics %d=%s\n", forum, ListForum(main, forum).c_str());
  const std::optional<DWORD> code = program.Close(20000);
  if (code) {
    std::printf("exit=%lu\n", static_cast<unsigned long>(*code));
  } else {
    std::printf("exit=none: it did not close\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string exe = argv[2];
  if (std::strcmp(argv[1], "version") == 0 && argc == 3) return PrintVersion(exe);
  if (std::strcmp(argv[1], "window") == 0) return ProbeWindow(exe, argc - 3, argv + 3);
  return Usage();
}
