// Whether an input file stayed as it was while a program read it: a file
// shortened, rewritten or grown meanwhile was read as no file ever was, so
// what was made from it is not to be trusted.
#pragma once

#include <sys/stat.h>

#include <string>

#include "book/input_file.h"

class TInputWatch {
 public:
  TInputWatch() = default;
  TInputWatch(const TInputWatch&) = delete;
  TInputWatch& operator=(const TInputWatch&) = delete;
  ~TInputWatch();

  // Notes the file's size and time of change; false with "<path>: <reason>"
  // in error when it is no longer the file the input opened.
  bool Start(const TInputFile& input, std::string& error);
  // False with "<path>: <reason>" in error when its size or time of change
  // differ from the start's.
  bool Unchanged(std::string& error) const;

 private:
  std::string Name;
  int Fd = -1;  // the file itself, even when its path is given to another
  struct stat AtStart {};
};
