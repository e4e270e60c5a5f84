#include "ui/save_pgn.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/dialogs.h"

namespace {

constexpr const char* PathSeparator = "/";
constexpr const char* KeptExtension = ".txt";
constexpr const char* GamesExtension = ".pgn";
constexpr const char* SaveCaption = "Save as PGN";
constexpr mode_t NewFileMode = 0666;  // less the umask, as any new file

std::string Reason(int error) { return std::strerror(error); }
// Said after the reason when a failed append cannot be cut off again.
constexpr const char* UncutEnd = "; the end of the file holds part of the game";

// The file a name leads to once its links are followed, if it is still the
// file that is open.
std::filesystem::path OpenFileAt(const std::filesystem::path& name, int fd) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(name, error);
  struct stat named {
  }, open{};
  if (error || ::stat(real.c_str(), &named) != 0 || ::fstat(fd, &open) != 0) return {};
  return named.st_dev == open.st_dev && named.st_ino == open.st_ino ? real : std::filesystem::path();
}

// Takes back a failed append through the open file: a file the save made
// is removed where it was made, so that a link the name went through
// stays; an old file is cut back to its old size. False when the old file
// keeps part of the append.
bool Undo(const std::filesystem::path& name, int fd, bool created, off_t oldSize) {
  if (created) {
    const std::filesystem::path made = OpenFileAt(name, fd);
    if (!made.empty()) ::unlink(made.c_str());
    return true;
  }
  // A device (EINVAL) keeps nothing of what was written to it.
  return ::ftruncate(fd, oldSize) == 0 || errno == EINVAL;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += size_t(wrote);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const size_t separator = path.find_last_of(PathSeparator);
  return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

}  // namespace

const TSaveDialogSettings SaveDialogSettings = {"MyGames", "PGN games database", "*.*", "Save into database"};

std::string PgnFileName(const std::string& chosen) {
  const size_t separator = chosen.find_last_of(PathSeparator);
  const size_t base = separator == std::string::npos ? 0 : separator + 1;
  const size_t dot = chosen.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && dot >= base;
  if (hasExtension && chosen.compare(dot, std::string::npos, KeptExtension) == 0) return chosen;
  return (hasExtension ? chosen.substr(0, dot) : chosen) + GamesExtension;
}

bool AppendWhole(const std::string& path, const std::string& text, std::string& reason) {
  const std::filesystem::path file(path);
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) {
    reason = "It is a folder.";
    return false;
  }
  constexpr int OpenFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
  bool created = false;
  int fd = ::open(path.c_str(), OpenFlags);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), OpenFlags | O_CREAT, NewFileMode);
    created = fd >= 0;
  }
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  const off_t oldSize = ::lseek(fd, 0, SEEK_END);
  int failure = errno;
  bool written = false;
  if (oldSize >= 0) {
    errno = 0;
    written = WriteAll(fd, text);
    failure = errno;
    if (written && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
      written = false;
      failure = errno;
    }
  }
  // An old file whose end was not found got nothing and is left alone.
  const bool undone = written || !(created || oldSize >= 0) || Undo(file, fd, created, oldSize);
  if (::close(fd) != 0 && written) {
    written = false;
    failure = errno;
  }
  if (written) return true;
  reason = Reason(failure != 0 ? failure : EIO);
  if (!undone) reason += UncutEnd;
  return false;
}

void SaveAsPgn(WindowHandle window) {
  const TZorvi& game = *App->Controller;
  SaveRecord(window, game.GameRecordText(App->WhiteName, App->BlackName, App->Result));
}

void SaveRecord(WindowHandle window, const std::string& text) {
  // The dialog opens in the documents folder, then where the last save went.
  const std::string folder = App->LastSaveFolder.empty() ? Ws().DocumentsFolder() : App->LastSaveFolder;
  TSaveDialogSettings settings = SaveDialogSettings;
  settings.InitialFolder = folder.empty() ? nullptr : folder.c_str();
  std::string chosen;
  if (!Ws().GetSaveFileName(window, settings, chosen)) return;
  App->LastSaveFolder = FolderOf(chosen);
  // The chosen path is used whole: cutting it would write to another file.
  const std::string name = PgnFileName(chosen);
  std::string reason;
  if (!AppendWhole(name, text, reason))
    ShowNotice(window, SaveCaption, "The game could not be saved into\r\n" + name + "\r\n" + reason);
}
