#include "ui/save_pgn.h"

#include <cerrno>
#include <cstdio>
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

std::string Reason(int error) { return std::strerror(error); }

// Puts a file back to its old size, or removes it when it was new.
void Undo(const std::filesystem::path& path, bool created, std::uintmax_t oldSize) {
  std::error_code ignored;
  if (created) std::filesystem::remove(path, ignored);
  else std::filesystem::resize_file(path, oldSize, ignored);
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
  const bool exists = std::filesystem::exists(file, error);
  FILE* stream = std::fopen(path.c_str(), exists ? "r+b" : "wb");
  if (stream == nullptr) {
    reason = Reason(errno);
    return false;
  }
  long oldSize = 0;
  if (std::fseek(stream, 0, SEEK_END) != 0 || (oldSize = std::ftell(stream)) < 0) {
    reason = Reason(errno);
    std::fclose(stream);
    if (!exists) Undo(file, true, 0);
    return false;
  }
  errno = 0;
  bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  written = std::fflush(stream) == 0 && written;
  int failure = errno;
  if (std::fclose(stream) != 0 && written) {
    written = false;
    failure = errno;
  }
  if (written) return true;
  reason = Reason(failure != 0 ? failure : EIO);
  Undo(file, !exists, std::uintmax_t(oldSize));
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
