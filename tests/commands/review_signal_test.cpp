// A review into a file ended by a signal leaves no temporary file and exits
// with 128 + the signal; a signal it was started ignoring stays ignored.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

}  // namespace
