// A folder of its own under /tmp for a native test that works on real files; removed with it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "base/file.h"

namespace sorvane::testing {

class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/sorvane-test-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
    EXPECT_FALSE(path_.empty());
  }
  ~ScratchFolder() {
    if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder with its trailing separator, as the program keeps its archive folder.
  std::string Folder() const { return path_ + "/"; }
  std::string Path(const std::string& name) const { return JoinPath(path_, name); }

  void Write(const std::string& name, const std::string& bytes) const {
    File file = File::CreateForWriting(Path(name));
    ASSERT_TRUE(file.WriteAll(bytes)) << name;
  }
  // The file's bytes; "<missing>" when there is none.
  std::string Read(const std::string& name) const {
    std::string bytes;
    return ReadWholeFile(Path(name), &bytes) ? bytes : "<missing>";
  }
  bool Exists(const std::string& name) const { return FileExists(Path(name)); }

 private:
  std::string path_;
};

}  // namespace sorvane::testing
