// Reading a file named from outside: only a regular file is read, and
// opening never blocks, so a FIFO, a device or a folder is refused at once.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <streambuf>
#include <string>

struct TFileId {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const TFileId&) const = default;
};

class TInputFile {
 public:
  TInputFile() = default;
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;
  ~TInputFile();

  // False with "<path>: <reason>" in error; Missing() tells a file that is
  // not there from one that cannot be read.
  bool Open(const std::filesystem::path& path, std::string& error);
  bool Missing() const { return OpenErrno == ENOENT; }
  const std::filesystem::path& Path() const { return Name; }
  const TFileId& Id() const { return File; }
  off_t Size() const { return Bytes; }

  // Up to n bytes; 0 at the end; -1 with "<path>: <reason>" in error.
  ptrdiff_t Read(void* buffer, size_t n, std::string& error);

 private:
  std::filesystem::path Name;
  int Fd = -1;
  int OpenErrno = 0;
  TFileId File;
  off_t Bytes = 0;
};

// A stream buffer over an open input file; Error() holds a read failure,
// which the stream itself shows only as the end of input.
class TInputFileBuffer : public std::streambuf {
 public:
  explicit TInputFileBuffer(TInputFile& file) : File(file) {}
  const std::string& Error() const { return ReadError; }

 protected:
  int_type underflow() override;

 private:
  static constexpr size_t ChunkBytes = 64 * 1024;
  TInputFile& File;
  char Chunk[ChunkBytes];
  std::string ReadError;
};
