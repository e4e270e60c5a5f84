/*
 * Opens a regular file and reads it through a plain descriptor, either directly or through a
 * stream buffer that fetches a chunk at a time. Open must succeed before Read, and the destructor
 * closes the descriptor.
 */
#include "book/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/escaped_text.h"

namespace {

std::string Reason(const std::filesystem::path& path, int error) {
  return EscapedText(path.string()) + ": " + std::strerror(error);
}

}  // namespace

TInputFile::~TInputFile() {
  if (Fd >= 0) ::close(Fd);
}

bool TInputFile::Open(const std::filesystem::path& path, std::string& error) {
  Name = path;
  // O_NONBLOCK: opening a FIFO without a writer would wait for one.
  Fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (Fd < 0) {
    OpenErrno = errno;
    error = Reason(path, OpenErrno);
    return false;
  }
  // The type is taken from the file that was opened, not from its name.
  struct stat info {};
  const bool known = ::fstat(Fd, &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    // Three outcomes: the errno of a failed fstat, EISDIR for a folder, and 0 for another type
    // such as a FIFO, which has no errno text and gets its own wording.
    OpenErrno = !known ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    error = OpenErrno ? Reason(path, OpenErrno) : EscapedText(path.string()) + ": not a regular file";
    ::close(Fd);
    // Keeps the destructor from closing the descriptor a second time.
    Fd = -1;
    return false;
  }
  ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) & ~O_NONBLOCK);
  File = {info.st_dev, info.st_ino};
  Bytes = info.st_size;
  return true;
}

ptrdiff_t TInputFile::Read(void* buffer, size_t n, std::string& error) {
  for (;;) {
    const ssize_t got = ::read(Fd, buffer, n);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    error = Reason(Name, errno);
    return -1;
  }
}

TInputFileBuffer::int_type TInputFileBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // After a failed read no other is tried, so the first error stays in ReadError.
  if (!ReadError.empty()) return traits_type::eof();
  const ptrdiff_t got = File.Read(Chunk, ChunkBytes, ReadError);
  if (got <= 0) return traits_type::eof();
  setg(Chunk, Chunk, Chunk + got);
  return traits_type::to_int_type(*gptr());
}
