#include "game/journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unordered_map>

#include "game/pgn_games.h"
#include "game/results.h"

namespace {

// The folders made for a journal are the user's alone, as XDG asks.
constexpr mode_t FolderMode = 0700;
constexpr mode_t FileMode = 0600;
// How much of the file's end an append reads to see whether it ends a game.
constexpr off_t TailBytes = 4096;
// Written before a game that follows a record cut short: it closes a comment
// left open and starts the game on a line of its own.
constexpr const char* AfterCutRecord = "\n}\n\n";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the game a record begins with ends: after the last result that its
// movetext gives outside every comment and variation, and the comments that
// follow it ("1-0 {White mates}"); 0 when the record does not begin with tags
// or gives no result (a game cut short).
size_t GameEnd(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at == text.size() || text[at] != '[') return 0;
  bool braces = false, line = false, tagLine = false, lineStart = true;
  bool ended = false;  // nothing but blanks and comments since the last result
  int depth = 0;
  size_t end = 0;
  std::string token;
  const auto endToken = [&](size_t after) {
    if (depth == 0 && IsPgnResultToken(token)) end = after;
    token.clear();
  };
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\0') break;
    if (lineStart && !braces) tagLine = c == '[';
    lineStart = c == '\n';
    if (tagLine) {
      tagLine = c != '\n';
      continue;
    }
    if (line) {
      line = c != '\n';
      continue;
    }
    if (braces) {
      braces = c != '}';
      if (!braces && ended) end = at + 1;
      continue;
    }
    const bool ends = IsBlank(c) || c == '{' || c == ';' || c == '(' || c == ')';
    if (!ends) {
      token += c;
      continue;
    }
    const bool hadToken = !token.empty();
    endToken(at);
    if (hadToken) ended = end == at;
    if (c == '{') braces = true;
    else if (c == ';') line = true;
    else if (c == '(') ++depth;
    else if (c == ')') depth = depth > 0 ? depth - 1 : 0;
  }
  if (at == text.size() && !braces) endToken(at);
  return end;
}

bool OnlyBlanks(const std::string& text) {
  for (const char c : text)
    if (!IsBlank(c)) return false;
  return true;
}

std::string Unescaped(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    out += value[i];
  }
  return out;
}

std::string SystemError(int code) { return std::strerror(code); }

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

// Makes folder and its missing parents; each one made is synced into its
// parent, so that the journal made in it outlives a crash.
bool MakeFolders(const std::string& folder, std::string& error) {
  struct stat st;
  if (stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    error = folder + " is not a folder";
    return false;
  }
  if (errno != ENOENT || folder == "/" || folder == ".") {
    error = folder + ": " + SystemError(errno);
    return false;
  }
  const std::string parent = Folder(folder);
  if (!MakeFolders(parent, error)) return false;
  if (mkdir(folder.c_str(), FolderMode) != 0 && errno != EEXIST) {
    error = folder + ": " + SystemError(errno);
    return false;
  }
  SyncFolder(parent);
  return true;
}

// Whether the file's last record ends a game, so that the next one can follow
// it as it is.
bool EndsAGame(int fd, off_t size) {
  if (size == 0) return true;
  const off_t from = size > TailBytes ? size - TailBytes : 0;
  std::string tail(size_t(size - from), '\0');
  const ssize_t got = pread(fd, tail.data(), tail.size(), from);
  if (got != ssize_t(tail.size()) || tail.back() != '\n') return false;
  const size_t open = tail.rfind('{'), close = tail.rfind('}');
  if (open != std::string::npos && (close == std::string::npos || close < open)) return false;
  size_t end = tail.size();
  for (;;) {  // back over blanks and the comments after the result
    while (end > 0 && IsBlank(tail[end - 1])) --end;
    if (end == 0 || tail[end - 1] != '}') break;
    const size_t comment = tail.rfind('{', end - 1);
    if (comment == std::string::npos) return false;
    end = comment;
  }
  size_t start = end;
  while (start > 0 && !IsBlank(tail[start - 1]) && tail[start - 1] != '}') --start;
  return IsPgnResultToken(tail.substr(start, end - start));
}

bool WriteAll(int fd, const std::string& text, int& code) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      code = n < 0 ? errno : ENOSPC;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

// The append itself, with the file open and locked.
bool AppendLocked(int fd, const std::string& gameText, std::string& why) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    why = SystemError(errno);
    return false;
  }
  std::string text = EndsAGame(fd, st.st_size) ? std::string(st.st_size > 0 ? "\n" : "") : AfterCutRecord;
  text += gameText;
  if (text.empty() || text.back() != '\n') text += '\n';
  int code = 0;
  if (WriteAll(fd, text, code) && fsync(fd) == 0) return true;
  if (code == 0) code = errno;
  why = SystemError(code);
  // What was written of the game goes again, so the file is as it was.
  if (ftruncate(fd, st.st_size) == 0) fsync(fd);
  return false;
}

int LockWhole(int fd) {
  int rc;
  do rc = flock(fd, LOCK_EX);
  while (rc != 0 && errno == EINTR);
  return rc;
}

}  // namespace

TJournalRead ReadJournal(const std::string& path) {
  TJournalRead read;
  struct stat st;
  std::string why;
  std::ifstream in;
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return read;
    why = SystemError(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
  } else {
    in.open(path, std::ios::binary);
    if (!in.is_open()) why = SystemError(errno ? errno : EIO);
  }
  if (!why.empty()) {
    read.Whole = false;
    read.Problem = "The journal " + path + " cannot be read: " + why + ".";
    return read;
  }
  TPgnGameReader reader(in);
  std::unordered_map<std::string, size_t> byId;
  size_t passedOver = 0, firstBad = 0;
  std::string text;
  for (size_t start = reader.BytesRead(); reader.Next(text); start = reader.BytesRead()) {
    if (OnlyBlanks(text)) continue;
    // The blank lines between two games come with the second.
    const size_t lead = text.find_first_not_of(" \t\r\n");
    text.erase(0, lead);
    start += lead;
    const size_t end = reader.TooLong() ? 0 : GameEnd(text);
    if (end == 0 || !OnlyBlanks(text.substr(end))) {
      if (passedOver++ == 0) firstBad = start + end;
      if (end == 0) continue;  // no game in it
    }
    text.resize(end);
    text += '\n';
    ++read.Records;
    const std::string id = TagValue(text, JournalGameTag);
    const auto [it, fresh] = byId.try_emplace(id, read.Games.size());
    if (!id.empty() && !fresh) read.Games[it->second] = std::move(text);
    else read.Games.push_back(std::move(text));
  }
  if (in.bad()) {
    read.Whole = false;
    read.Problem = "The journal " + path + " could not be read to its end; the games before are kept.";
  } else if (passedOver > 0) {
    read.Whole = false;
    read.Problem = "The journal " + path + " holds " + std::to_string(passedOver) +
                   (passedOver == 1 ? " record that is" : " records that are") + " no whole game (the first at byte " +
                   std::to_string(firstBad) + "), passed over. The file is kept as it is.";
  }
  return read;
}

bool AppendToJournal(const std::string& path, const std::string& gameText, std::string& error) {
  const auto fail = [&](const std::string& why) {
    error = "The game is not kept in the journal " + path + ": " + why + ".";
    return false;
  };
  std::string why;
  const std::string folder = Folder(path);
  if (!MakeFolders(folder, why)) return fail(why);
  bool made = false;
  int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, FileMode);
    made = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  }
  if (fd < 0) return fail(SystemError(errno));
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return fail("not a regular file");
  }
  if (LockWhole(fd) != 0) {
    why = SystemError(errno);
    close(fd);
    return fail(why);
  }
  const bool kept = AppendLocked(fd, gameText, why);
  close(fd);  // and the lock with it
  if (!kept) return fail(why);
  if (made && !SyncFolder(folder)) return fail("its folder cannot be synced");
  return true;
}

std::string JournalEngineName(int32_t level) {
  return JournalEnginePrefix + (level ? std::to_string(level) : std::string("full"));
}

std::string DefaultJournalPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && *data == '/') return std::string(data) + "/zorvi/journal.pgn";
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return "";
  return std::string(home) + "/.local/share/zorvi/journal.pgn";
}

std::string TagValue(const std::string& gameText, const std::string& name) {
  const std::string open = "[" + name + " \"";
  size_t at = 0;
  while (at < gameText.size()) {
    size_t end = gameText.find('\n', at);
    if (end == std::string::npos) end = gameText.size();
    size_t first = at;
    while (first < end && IsBlank(gameText[first])) ++first;
    if (first < end && gameText[first] != '[') break;  // the tags end at the movetext
    if (gameText.compare(first, open.size(), open) == 0) {
      size_t close = first + open.size();
      while (close < end && gameText[close] != '"') close += gameText[close] == '\\' ? 2 : 1;
      if (close < end) return Unescaped(gameText.substr(first + open.size(), close - first - open.size()));
    }
    at = end + 1;
  }
  return "";
}

std::string WithTags(const std::string& gameText, const std::vector<std::pair<std::string, std::string>>& tags) {
  const std::string lineEnd = gameText.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  // After the last tag line, before the blank line and the movetext.
  size_t at = 0, after = 0;
  while (at < gameText.size()) {
    size_t end = gameText.find('\n', at);
    end = end == std::string::npos ? gameText.size() : end + 1;
    size_t first = at;
    while (first < end && IsBlank(gameText[first])) ++first;
    if (first < end && gameText[first] != '[') break;
    if (first < end) after = end;
    at = end;
  }
  std::string lines;
  for (const auto& [name, value] : tags) {
    std::string escaped;
    for (const char c : value) {
      if (c == '"' || c == '\\') escaped += '\\';
      escaped += c;
    }
    lines += "[" + name + " \"" + escaped + "\"]" + lineEnd;
  }
  return gameText.substr(0, after) + lines + gameText.substr(after);
}
