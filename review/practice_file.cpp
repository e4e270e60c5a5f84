/*
 * Turns practice cards into lines of text and back, and keeps them in one file on disk. Loading
 * gathers the bytes up to a size limit, then sorts each line other than the header and blank ones
 * into a parsed card or a kept raw line. Saving takes a lock, loads the file again through the
 * same reader, lays the caller's cards over that state and swaps in a complete new file. Readers
 * take no lock: the swap is a rename, so they open the old file or the new one.
 */
#include "review/practice_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// A file of its own, since a save replaces the practice file by rename: a lock on that file would
// stay with the replaced one, and the next process could lock its successor at the same time.
constexpr const char* LockSuffix = ".lock";
constexpr mode_t FileMode = 0644;
constexpr size_t ReadChunk = 65536;

const char* ResultWord(TPracticeResult r) {
  switch (r) {
    case TPracticeResult::Solved: return "solved";
    case TPracticeResult::Failed: return "failed";
    default: return "-";
  }
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t at = 0;
  while (true) {
    const size_t tab = line.find('\t', at);
    fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
    if (tab == std::string::npos) return fields;
    at = tab + 1;
  }
}

// Nine digits at most stay below a thousand million, so std::stol cannot throw and the cast fits;
// a sign or a space is refused, and value is left alone on false.
bool ParseCount(const std::string& text, int32_t low, int32_t high, int32_t& value) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const long v = std::stol(text);
  if (v < low || v > high) return false;
  value = int32_t(v);
  return true;
}

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string Why(const std::string& what) { return what + ": " + std::strerror(errno); }

// Holds the lock beside the file while it lives.
class TFileLock {
 public:
  explicit TFileLock(const std::string& path) {
    Fd = ::open((path + LockSuffix).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, FileMode);
    // Without LOCK_NB this waits for another holder; when it fails, an interrupted wait included,
    // the descriptor is dropped and Held() is false.
    if (Fd >= 0 && ::flock(Fd, LOCK_EX) != 0) {
      ::close(Fd);
      Fd = -1;
    }
  }
  ~TFileLock() {
    if (Fd >= 0) ::close(Fd);  // closing lets the lock go
  }
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;
  bool Held() const { return Fd >= 0; }

 private:
  int Fd = -1;
};

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // write may take fewer bytes than asked, so the rest is offered again; a result of 0 counts as
    // failure and cannot spin the loop.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

}  // namespace

std::string PracticePathBeside(const std::string& journalPath) { return Folder(journalPath) + "/" + PracticeFileName; }

std::string PracticeLine(const TPracticeCard& card) {
  return card.Key + "\t" + std::to_string(card.Box) + "\t" + DayText(card.Due) + "\t" + ResultWord(card.Last) + "\t" +
         (card.Last == TPracticeResult::None ? std::string("-") : DayText(card.LastDay)) + "\t" +
         std::to_string(card.Solved) + "\t" + std::to_string(card.Failed);
}

bool ParsePracticeLine(const std::string& line, TPracticeCard& card) {
  const std::vector<std::string> f = Fields(line);
  if (f.size() != 7 || f[0].empty()) return false;
  TPracticeCard c;
  c.Key = f[0];
  // RecordSolved uses the box to index BoxDays, so one outside 1..PracticeBoxCount must not get
  // in.
  if (!ParseCount(f[1], 1, PracticeBoxCount, c.Box) || !ParseDay(f[2], c.Due)) return false;
  if (f[3] == "solved") c.Last = TPracticeResult::Solved;
  else if (f[3] == "failed") c.Last = TPracticeResult::Failed;
  else if (f[3] != "-") return false;
  if (c.Last == TPracticeResult::None ? f[4] != "-" : !ParseDay(f[4], c.LastDay)) return false;
  if (!ParseCount(f[5], 0, 999999999, c.Solved) || !ParseCount(f[6], 0, 999999999, c.Failed)) return false;
  card = c;
  return true;
}

TPracticeFileRead ReadPracticeFile(const std::string& path) {
  TPracticeFileRead read;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) {
      read.Whole = false;
      read.Problem = Why("The practice file " + path + " cannot be read");
    }
    return read;
  }
  std::string text;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    read.Whole = false;
    read.Problem = "The practice file " + path + " is not a file.";
  } else if (size_t(info.st_size) > MaxPracticeFileBytes) {
    read.Whole = false;
    read.Problem = "The practice file " + path + " is larger than a practice file can be; it is left as it is.";
  } else {
    char chunk[ReadChunk];
    while (true) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        read.Whole = false;
        read.Problem = Why("The practice file " + path + " cannot be read to its end");
        break;
      }
      if (n == 0) break;
      text.append(chunk, size_t(n));
      if (text.size() > MaxPracticeFileBytes) {
        read.Whole = false;
        read.Problem = "The practice file " + path + " is larger than a practice file can be; it is left as it is.";
        break;
      }
    }
  }
  ::close(fd);
  if (!read.Whole) return read;

  size_t at = 0;
  bool first = true;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string raw = text.substr(at, end - at);
    at = end + 1;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only the very first line can be the header; the same text further down has no tabs, fails to
    // parse and is kept.
    const bool header = first && line == PracticeFileHeader;
    first = false;
    if (header || line.empty()) continue;
    TPracticeCard card;
    // A second line of a key already read is kept, not merged on a guess;
    // a kept line keeps every byte it had.
    if (ParsePracticeLine(line, card) && read.State.Find(card.Key) == nullptr) read.State.Cards.push_back(card);
    else read.State.Kept.push_back(raw);
  }
  return read;
}

bool SavePracticeCards(const std::string& path, const std::vector<TPracticeCard>& cards, std::string& error) {
  const std::string folder = Folder(path);
  std::error_code made;
  // The lock file lives in this folder, so the folder has to exist before the lock is taken.
  std::filesystem::create_directories(folder, made);
  const TFileLock lock(path);
  if (!lock.Held()) {
    error = Why("The practice file " + path + " cannot be locked");
    return false;
  }
  TPracticeFileRead now = ReadPracticeFile(path);
  if (!now.Whole) {
    error = now.Problem + " The practice results are not saved.";
    return false;
  }
  // A card given here replaces the one on disk with the same key whole; the solved and failed
  // counts are not added up.
  for (const TPracticeCard& card : cards) now.State.Put(card);
  std::string text = std::string(PracticeFileHeader) + "\n";
  for (const TPracticeCard& card : now.State.Cards) text += PracticeLine(card) + "\n";
  // Kept lines go after the cards, so a kept second line of a key stays second and the next read
  // picks the card again.
  for (const std::string& line : now.State.Kept) text += line + "\n";

  const std::string temporary = path + ".new." + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, FileMode);
  if (fd < 0) {
    error = Why("The practice file cannot be written in " + folder);
    return false;
  }
  // The data must reach the disk before the rename, or a crash could leave the name pointing at an
  // incomplete file.
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
    error = Why("The practice file " + path + " cannot be written");
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = Why("The practice file " + path + " cannot be written");
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Why("The practice file " + path + " cannot be replaced");
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself is kept once the folder is synced.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // By now the new file is in place, so a folder that cannot be opened or synced does not turn the
  // save into a failure.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}
