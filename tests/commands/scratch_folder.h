// A folder of its own for a test's files, removed with everything in it.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

// Owns one temporary folder for the life of the object. The constructor creates it, operator/ only
// joins a name to its path, and the destructor deletes the whole tree, so paths taken from it must
// not be used after that.
class TScratchFolder {
 public:
  TScratchFolder() {
    // mkdtemp writes the final name over the six X's, so the pattern must be a writable string
    // ending in them.
    std::string pattern = ::testing::TempDir() + "zorvi-commands-XXXXXX";
    // On failure Path stays empty, and the destructor then removes nothing.
    if (::mkdtemp(pattern.data())) Path = pattern;
  }
  ~TScratchFolder() {
    // With an error_code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    if (!Path.empty()) std::filesystem::remove_all(Path, ec);
  }
  std::filesystem::path operator/(const std::string& name) const { return Path / name; }
  const std::filesystem::path& Folder() const { return Path; }

 private:
  std::filesystem::path Path;
};

// The stream is a temporary, so the text is flushed and the file closed before the function
// returns.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in the folder, but for the ones given.
inline std::string OtherFiles(const std::filesystem::path& folder, std::initializer_list<std::string> known) {
  // A space follows every name, so an empty result means there are no other files.
  std::string others;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) others += name + " ";
  }
  return others;
}

inline mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits. A
  // failed stat gives 0, the same as a file with no bits set.
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}
