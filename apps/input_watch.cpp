/*
 * Detects an input that changed during a run by comparing two fstat results from one descriptor of
 * its own. Start opens the path again, checks that it still leads to the file the TInputFile
 * holds, and stores size and modification time; Unchanged, meant for after the reading and only
 * once Start has succeeded, takes them anew.
 */
#include "apps/input_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/escaped_text.h"

TInputWatch::~TInputWatch() {
  if (Fd >= 0) ::close(Fd);
}

bool TInputWatch::Start(const TInputFile& input, std::string& error) {
  Name = EscapedText(input.Path().string());
  // Non-blocking, as the input opened it: the path may name a FIFO by now.
  Fd = ::open(input.Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (Fd < 0) return error = Name + ": " + std::strerror(errno), false;
  if (::fstat(Fd, &AtStart) != 0) return error = Name + ": " + std::strerror(errno), false;
  if (TFileId{AtStart.st_dev, AtStart.st_ino} != input.Id() || AtStart.st_size != input.Size())
    return error = Name + ": changed while it was opened", false;
  return true;
}

bool TInputWatch::Unchanged(std::string& error) const {
  struct stat now {};
  if (::fstat(Fd, &now) != 0) return error = Name + ": " + std::strerror(errno), false;
  // Nanoseconds count as well, so a rewrite of equal length within one second can still show.
  if (now.st_size == AtStart.st_size && now.st_mtim.tv_sec == AtStart.st_mtim.tv_sec &&
      now.st_mtim.tv_nsec == AtStart.st_mtim.tv_nsec)
    return true;
  error = Name + ": changed while it was read (" + std::to_string(AtStart.st_size) + " bytes at the start, " +
          std::to_string(now.st_size) + " at the end); the output is not to be trusted";
  return false;
}
