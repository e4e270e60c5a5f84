// The review command as a process: a review into a file ended by a signal
// leaves no temporary file and exits with 128 + the signal (a signal it was
// started ignoring stays ignored); a games file changed during the review
// is told.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/commands/scratch_folder.h"

namespace {

constexpr int SignalExitBase = 128;
// Far more than any test waits for: the review is still on its first
// position when the signal comes.
constexpr const char* EndlessNodes = "1000000000";
constexpr auto PollInterval = std::chrono::milliseconds(10);

// A child with default signal handling (ctest's own may ignore some) but
// for the one given, which it ignores as nohup would.
pid_t StartReview(const TScratchFolder& folder, int ignored) {
  const std::string games = (folder / "games.pgn").string();
  const std::string out = (folder / "out.pgn").string();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) ::signal(s, s == ignored ? SIG_IGN : SIG_DFL);
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  const int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, STDOUT_FILENO);
  ::dup2(null, STDERR_FILENO);
  ::execl(ZORVI_ENGINE, ZORVI_ENGINE, "review", games.c_str(), "-o", out.c_str(), "--nodes", EndlessNodes, nullptr);
  ::_exit(127);
}

bool HasTemporaryFile(const TScratchFolder& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder.Folder()))
    if (entry.path().filename().string().rfind("out.pgn.tmp-", 0) == 0) return true;
  return false;
}

// Waits for the temporary file, the sign that the handlers are in place;
// false when the child ended first.
bool WaitForTemporaryFile(const TScratchFolder& folder, pid_t pid) {
  for (;;) {
    if (HasTemporaryFile(folder)) return true;
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(PollInterval);
  }
}

int ExitOf(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return WEXITSTATUS(status);
}

TEST(ReviewSignals, TemporaryFileIsRemovedAndTheExitTellsTheSignal) {
  struct TCase {
    std::vector<int> Sent;
    int Ignored;
    int Exit;
  };
  const TCase cases[] = {
      {{SIGINT}, 0, SignalExitBase + SIGINT},
      {{SIGTERM}, 0, SignalExitBase + SIGTERM},
      {{SIGHUP}, 0, SignalExitBase + SIGHUP},
      // Under nohup the hang-up passes; an ignored signal is dropped when
      // sent, so the one after it is what ends the review.
      {{SIGHUP, SIGTERM}, SIGHUP, SignalExitBase + SIGTERM},
  };
  for (const TCase& c : cases) {
    TScratchFolder folder;
    WriteText(folder / "games.pgn", "[Event \"Long\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 *\n");
    WriteText(folder / "out.pgn", "the old review");
    const pid_t pid = StartReview(folder, c.Ignored);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForTemporaryFile(folder, pid)) << "the review ended before writing";
    for (const int s : c.Sent) ::kill(pid, s);
    EXPECT_EQ(ExitOf(pid), c.Exit) << "signal " << c.Sent.back();
    EXPECT_FALSE(HasTemporaryFile(folder)) << "signal " << c.Sent.back();
    EXPECT_EQ(ReadText(folder / "out.pgn"), "the old review");
  }
}

// Standard output is a pipe of one page that is read only once the games
// file is changed: the review, held by its own writes, cannot end before
// the change, whatever the machine's speed. The first byte out says that
// the review has started, and so has its watch on the file.
TEST(ReviewInput, AGamesFileChangedDuringTheReviewIsTold) {
  struct TCase {
    const char* Name;
    bool Change;
    int Exit;
  };
  for (const TCase c : {TCase{"untouched", false, 0}, TCase{"grown", true, 1}}) {
    TScratchFolder folder;
    std::string games;
    for (int k = 0; k < 300; ++k) games += "[Event \"" + std::to_string(k) + "\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n\n";
    WriteText(folder / "games.pgn", games);
    const std::string gamesPath = (folder / "games.pgn").string();
    const std::string errPath = (folder / "err.txt").string();
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    constexpr int OnePage = 4096;
    ASSERT_EQ(::fcntl(out[0], F_SETPIPE_SZ, OnePage), OnePage);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(err, STDERR_FILENO);
      ::close(out[0]);
      ::execl(ZORVI_ENGINE, ZORVI_ENGINE, "review", gamesPath.c_str(), "--nodes", "1", nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    char byte = 0;
    ASSERT_EQ(::read(out[0], &byte, 1), 1) << c.Name;
    if (c.Change) std::ofstream(gamesPath, std::ios::app) << "[Event \"late\"]\n\n1. d4 *\n";
    std::string written(1, byte);
    char buffer[OnePage];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) written.append(buffer, size_t(n));
    ::close(out[0]);
    EXPECT_EQ(ExitOf(pid), c.Exit) << c.Name << ": " << ReadText(errPath);
    EXPECT_GT(written.size(), size_t(OnePage) * 4) << c.Name << ": the pipe held the review back";
    EXPECT_EQ(ReadText(errPath).find("games.pgn: changed while it was read") != std::string::npos, c.Change)
        << c.Name << ": " << ReadText(errPath);
  }
}

// The same gate on standard error, where each game's summary goes: the
// output file replaced during the review is left to whoever replaced it,
// and the review is kept beside it.
TEST(ReviewOutput, AnOutputReplacedDuringTheReviewKeepsTheReviewBesideIt) {
  TScratchFolder folder;
  std::string games;
  for (int k = 0; k < 300; ++k) games += "[Event \"" + std::to_string(k) + "\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n\n";
  WriteText(folder / "games.pgn", games);
  WriteText(folder / "out.pgn", "the old review");
  const std::string gamesPath = (folder / "games.pgn").string();
  const std::string outPath = (folder / "out.pgn").string();
  int err[2];
  ASSERT_EQ(::pipe(err), 0);
  constexpr int OnePage = 4096;
  ASSERT_EQ(::fcntl(err[0], F_SETPIPE_SZ, OnePage), OnePage);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(err[1], STDERR_FILENO);
    ::close(err[0]);
    ::execl(ZORVI_ENGINE, ZORVI_ENGINE, "review", gamesPath.c_str(), "-o", outPath.c_str(), "--nodes", "1", nullptr);
    ::_exit(127);
  }
  ::close(err[1]);
  std::string said(1, 0);
  ASSERT_EQ(::read(err[0], said.data(), 1), 1);
  WriteText(folder / "theirs", "someone else's");
  std::filesystem::rename(folder / "theirs", folder / "out.pgn");
  char buffer[OnePage];
  for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
  ::close(err[0]);
  EXPECT_EQ(ExitOf(pid), 1) << said.substr(said.size() > 500 ? said.size() - 500 : 0);
  EXPECT_GT(said.size(), size_t(OnePage) * 4) << "the pipe held the review back";
  EXPECT_NE(
      said.find("out.pgn: changed while it was written; left as it is, and what was written is in " + outPath + ".new"),
      std::string::npos)
      << said.substr(said.size() > 500 ? said.size() - 500 : 0);
  EXPECT_EQ(ReadText(folder / "out.pgn"), "someone else's");
  const std::string kept = ReadText(folder / "out.pgn.new");
  EXPECT_NE(kept.find("[Event \"299\"]"), std::string::npos) << "the whole review is kept";
  EXPECT_EQ(OtherFiles(folder.Folder(), {"games.pgn", "out.pgn", "out.pgn.new"}), "");
}

}  // namespace
