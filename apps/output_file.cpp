#include "apps/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "apps/removed_on_signal.h"
#include "core/escaped_text.h"

namespace {

constexpr const char* TempSuffix = ".tmp-";
constexpr const char* KeptSuffix = ".new";  // the written file, when the target changed meanwhile
constexpr int TempNameLetters = 6;
constexpr int TempNameTries = 100;
constexpr mode_t NewFileMode = 0666;  // before the umask, as any program creates a file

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
  output.Id = {info.st_dev, info.st_ino};
  output.Mode = info.st_mode & 07777;
  output.Owner = info.st_uid;
  output.Group = info.st_gid;
  if (input && *input == output.Id) return error = Named(path, "the same file as the input"), false;
  if ((info.st_mode & S_IWUSR) == 0 || ::access(output.Target.c_str(), W_OK) != 0)
    return error = Named(path, "write-protected; left as it is"), false;
  return true;
}

TOutputFile::~TOutputFile() { Discard(); }

void TOutputFile::Discard() {
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
  if (!Temp.empty()) ::unlink(Temp.c_str());
  KeepOnSignal();
  Temp.clear();
}

// Like mkstemp, but created with the mode the umask leaves, as the target
// would be.
bool TOutputFile::CreateTemp(std::string& error) {
  std::random_device entropy;
  std::mt19937 random(entropy());
  constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<size_t> pick(0, sizeof Letters - 2);
  for (int attempt = 0; attempt < TempNameTries; ++attempt) {
    std::string name = Output.Target.string() + TempSuffix;
    for (int k = 0; k < TempNameLetters; ++k) name += Letters[pick(random)];
    // Armed before the file exists, so that no signal can leave it.
    if (!RemoveOnSignal(name.c_str())) return error = Named(Path, std::strerror(ENAMETOOLONG)), false;
    Fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    if (Fd >= 0) {
      Temp = name;
      return true;
    }
    KeepOnSignal();
    if (errno != EEXIST) return error = Named(Path, std::strerror(errno)), false;
  }
  return error = Named(Path, std::strerror(EEXIST)), false;
}

bool TOutputFile::Open(const std::filesystem::path& path, const TFileId* input, const char* kind, std::string& error) {
  Discard();
  Path = path;
  Input = input;
  Kind = kind;
  return ResolveOutputTarget(path, input, kind, Output, error) && CreateTemp(error);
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
  bool written = true;
  if (Output.Exists) {
    // The owner first: a change of owner clears the set-id bits that the
    // mode then puts back.
    if (::fchown(Fd, Output.Owner, Output.Group) != 0 && ::fchown(Fd, uid_t(-1), Output.Group) != 0) {
      // Only root may give a file away, and only a member its group: the
      // file stays this user's, in this user's group.
    }
    written = ::fchmod(Fd, Output.Mode) == 0;
  }
  written = written && ::fsync(Fd) == 0;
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
  std::string changed;
  const bool same = ResolveOutputTarget(Path, Input, Kind, now, changed) && now.Target == Output.Target &&
                    now.Exists == Output.Exists && (!now.Exists || now.Id == Output.Id);
  if (!same) {
    // The work is not lost: it stays beside the target, never over a file.
    const std::string kept = Output.Target.string() + KeptSuffix;
    const bool moved = ::renameat2(AT_FDCWD, Temp.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0;
    error = Named(Path, "changed while it was written; left as it is, and what was written is in " +
                            EscapedText(moved ? kept : Temp));
    KeepOnSignal();
    Temp.clear();
    return false;
  }
  if (std::rename(Temp.c_str(), Output.Target.c_str()) != 0) {
    error = Named(Path, std::strerror(errno));
    Discard();
    return false;
  }
  KeepOnSignal();
  Temp.clear();
  return true;
}
