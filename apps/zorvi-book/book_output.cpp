/*
 * Checks the path a book is to be written to and reports what a rename over it would replace. It
 * looks at the path itself first, follows a symbolic link to its real file, and then refuses
 * anything but a regular file other than the input.
 */
#include "apps/zorvi-book/book_output.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/escaped_text.h"

namespace {

std::string Named(const std::filesystem::path& path, const std::string& reason) {
  return EscapedText(path.string()) + ": " + reason;
}

}  // namespace

bool ResolveBookOutput(const std::filesystem::path& path, const TFileId* input, TBookOutput& output,
                       std::string& error) {
  output = {};
  output.Target = path;
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0) {
    // Only a missing name counts as a new file; output then keeps its default mode and Exists
    // stays false.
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
  if (!S_ISREG(info.st_mode)) return error = Named(path, "not a regular file; a book is only written to one"), false;
  output.Exists = true;
  output.Id = {info.st_dev, info.st_ino};
  output.Mode = info.st_mode & 07777;
  // Compared by device and inode, so another name for the input is caught as well.
  if (input && *input == output.Id) return error = Named(path, "the same file as the input"), false;
  return true;
}
