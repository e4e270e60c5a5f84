// Where a book named on the command line is written. The book is written
// to a temporary file and renamed over the target, so the target must be a
// new file or a regular file; a symbolic link is written through to the
// regular file it names. Anything else (a folder, a FIFO, a device) is
// refused before anything is written, and so is the input file itself.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "book/input_file.h"

struct TBookOutput {
  std::filesystem::path Target;  // the path that the rename replaces
  bool Exists = false;
  TFileId Id;          // of the existing target
  mode_t Mode = 0644;  // kept for an existing target
};

// False with "<path>: <reason>" in error. input, when given, is the file
// the book is made from.
bool ResolveBookOutput(const std::filesystem::path& path, const TFileId* input, TBookOutput& output,
                       std::string& error);
