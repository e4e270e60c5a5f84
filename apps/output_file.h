// Where a program writes a file named on the command line. The file is
// written to a temporary file beside it and renamed over the target when
// complete, so the target must be a new file or a regular file; a symbolic
// link is written through to the regular file it names. Anything else (a
// folder, a FIFO, a device) is refused before anything is written, and so
// is the input file itself.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "book/input_file.h"

struct TOutputTarget {
  std::filesystem::path Target;  // the path that the rename replaces
  bool Exists = false;
  TFileId Id;          // of the existing target
  mode_t Mode = 0644;  // kept for an existing target
};

// False with "<path>: <reason>" in error. input, when given, is the file
// the output is made from; kind names what is written ("a book").
bool ResolveOutputTarget(const std::filesystem::path& path, const TFileId* input, const char* kind,
                         TOutputTarget& output, std::string& error);

// A file written whole or not at all: nothing reaches the target before
// Commit, and a file never committed leaves the target as it was.
class TOutputFile {
 public:
  TOutputFile() = default;
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;
  ~TOutputFile();

  // False with "<path>: <reason>" in error.
  bool Open(const std::filesystem::path& path, const TFileId* input, const char* kind, std::string& error);
  bool Write(std::string_view bytes, std::string& error);
  // Renames the written file over the target, unless the target changed
  // meanwhile.
  bool Commit(std::string& error);

 private:
  void Discard();
  std::filesystem::path Path;
  const TFileId* Input = nullptr;
  const char* Kind = "";
  TOutputTarget Output;
  std::string Temp;
  int Fd = -1;
};
