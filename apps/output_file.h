// Where a program writes a file named on the command line. The file is
// written to a temporary file beside it and renamed over the target when
// complete, so the target must be a new file or a regular file; a symbolic
// link is written through to the regular file it names. Anything else (a
// folder, a FIFO, a device) is refused before anything is written, and so
// is the input file itself, and so is an existing file without its owner's
// write bit (as cp would ask before replacing it; root may write any file,
// so the mode bits decide). A new file gets the mode the umask leaves; a
// replaced one keeps its mode, and its owner and group where allowed.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "book/input_file.h"

struct TOutputTarget {
  std::filesystem::path Target;  // the path that the rename replaces
  bool Exists = false;
  TFileId Id;       // of the existing target
  mode_t Mode = 0;  // kept for an existing target
  uid_t Owner = 0;
  gid_t Group = 0;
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
  // Renames the written file over the target. When the target changed
  // meanwhile, it is left as it is and the written file is kept beside it
  // (as <target>.new, or under its temporary name when that is taken), and
  // error says where.
  bool Commit(std::string& error);

 private:
  void Discard();
  bool CreateTemp(std::string& error);
  std::filesystem::path Path;
  const TFileId* Input = nullptr;
  const char* Kind = "";
  TOutputTarget Output;
  std::string Temp;
  int Fd = -1;
};
