/*
 * Replaces a file in one step by way of a temporary one. ResolveOutputTarget settles which path
 * the rename will hit and refuses an unusable one. TOutputFile::Open calls it and creates the
 * temporary file beside that path, Write fills it, and Commit resolves the path again and renames
 * only if both answers agree. Failed writes and commits end in Discard, as does the destructor,
 * which closes and removes the temporary file.
 */
#include "apps/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "core/escaped_text.h"

namespace {

std::string Named(const std::filesystem::path& path, const std::string& reason) {
  return EscapedText(path.string()) + ": " + reason;
}

}  // namespace

bool ResolveOutputTarget(const std::filesystem::path& path, const TFileId* input, const char* kind,
                         TOutputTarget& output, std::string& error) {
  output = {};
  output.Target = path;
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0) {
    // ENOENT may also mean a missing folder; that shows later, when Open cannot create its
    // temporary file.
    if (errno != ENOENT) return error = Named(path, std::strerror(errno)), false;
    return true;  // a new file
  }
  struct stat info = link;
  if (S_ISLNK(link.st_mode)) {
    // Written through: the rename must replace the file the link names,
    // never the link itself.
    if (::stat(path.c_str(), &info) != 0)
      return error = Named(path, std::string("a symbolic link to nothing usable: ") + std::strerror(errno)), false;
    std::error_code ec;
    output.Target = std::filesystem::canonical(path, ec);
    if (ec) return error = Named(path, ec.message()), false;
  }
  if (S_ISDIR(info.st_mode)) return error = Named(path, std::strerror(EISDIR)), false;
  if (!S_ISREG(info.st_mode))
    return error = Named(path, std::string("not a regular file; ") + kind + " is only written to one"), false;
  output.Exists = true;
  // Device and inode identify the file whatever its path, so a hard link to the input is refused
  // too.
  output.Id = {info.st_dev, info.st_ino};
  // Drops the file type and keeps the permission bits: 0100644 becomes 0644.
  output.Mode = info.st_mode & 07777;
  if (input && *input == output.Id) return error = Named(path, "the same file as the input"), false;
  return true;
}

TOutputFile::~TOutputFile() { Discard(); }

void TOutputFile::Discard() {
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
  if (!Temp.empty()) ::unlink(Temp.c_str());
  Temp.clear();
}

bool TOutputFile::Open(const std::filesystem::path& path, const TFileId* input, const char* kind, std::string& error) {
  Discard();
  Path = path;
  // Only the pointers are kept, and Commit uses them again, so what they point to must outlive it.
  Input = input;
  Kind = kind;
  if (!ResolveOutputTarget(path, input, kind, Output, error)) return false;
  // In the target's own folder, because rename cannot cross file systems.
  std::string temp = Output.Target.string() + ".tmp-XXXXXX";
  Fd = ::mkstemp(temp.data());
  if (Fd < 0) return error = Named(path, std::strerror(errno)), false;
  Temp = temp;
  return true;
}

bool TOutputFile::Write(std::string_view bytes, std::string& error) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(Fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of no bytes counts as a full disk, or the loop might never end.
    if (n <= 0) {
      error = Named(Path, std::strerror(n < 0 ? errno : ENOSPC));
      Discard();
      return false;
    }
    done += size_t(n);
  }
  return true;
}

bool TOutputFile::Commit(std::string& error) {
  if (Fd < 0) return error = Named(Path, "not written"), false;
  // Synced before the rename, so that the target's name never refers to data not yet flushed.
  const bool written = ::fchmod(Fd, Output.Mode) == 0 && ::fsync(Fd) == 0;
  // Saved because the close below may overwrite errno.
  const int savedErrno = errno;
  const bool closed = ::close(Fd) == 0;
  Fd = -1;
  if (!written || !closed) {
    error = Named(Path, std::strerror(written ? errno : savedErrno));
    Discard();
    return false;
  }
  // The path is looked at again just before the rename, so that what took
  // its place meanwhile is not replaced.
  TOutputTarget now;
  const bool same = ResolveOutputTarget(Path, Input, Kind, now, error) && now.Target == Output.Target &&
                    now.Exists == Output.Exists && (!now.Exists || now.Id == Output.Id);
  if (!same || std::rename(Temp.c_str(), Output.Target.c_str()) != 0) {
    if (same) error = Named(Path, std::strerror(errno));
    else if (error.empty()) error = Named(Path, std::string("changed while it was written; left as it is"));
    Discard();
    return false;
  }
  // The temporary name is gone after the rename; clearing it keeps Discard from unlinking that
  // path.
  Temp.clear();
  return true;
}
