/*
 * Runs an engine as a child process, with one pipe to its standard input and one from its standard
 * output, and talks to it in lines. SendRaw does the writing. ReadSome does the reading and cuts
 * the bytes into received lines, which WaitFor searches and marks as taken; WaitFor and WaitExit
 * call it while they wait, so output is collected only during a wait. TUciEngine puts the UCI
 * handshake on top, and its Ready must be checked before a session starts.
 */
#include "engine_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

// A variable that is set but empty counts as unset.
std::string EnginePath() {
  const char* env = std::getenv("ZORVI_ENGINE");
  return env && *env ? env : ZORVI_ENGINE_PATH;
}

TEnginePipe::TEnginePipe(const std::vector<std::string>& argv, const std::string& workDir) {
  // Writing to a child that has gone would otherwise kill the test process; ignored, the write
  // fails and SendRaw returns false. This holds for the whole process.
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  if (pipe(in) != 0) return;
  if (pipe(out) != 0) {
    close(in[0]), close(in[1]);
    return;
  }
  const pid_t pid = fork();
  if (pid < 0) return;
  if (pid == 0) {
    signal(SIGPIPE, SIG_DFL);  // the child meets a closed pipe as it would under a GUI
    dup2(in[0], 0);
    dup2(out[1], 1);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 2);
    // The child must drop its copy of in[1], or its own input would never reach end of file after
    // CloseInput.
    close(in[0]), close(in[1]), close(out[0]), close(out[1]);
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Returns only on failure, which the parent then sees as exit status 127. _exit keeps the
    // child from running the test process's exit handlers.
    execv(args[0], args.data());
    _exit(127);
  }
  close(in[0]);
  // While the parent held this write end, reading would never report the end of the child's
  // output.
  close(out[1]);
  Pid = pid;
  ToChild = in[1];
  FromChild = out[0];
  fcntl(FromChild, F_SETFL, O_NONBLOCK);
}

TEnginePipe::~TEnginePipe() {
  // End of input comes first, so the child can leave by itself before WaitExit kills it.
  CloseInput();
  if (Pid > 0 && !Exited) WaitExit(2000ms);
  if (FromChild >= 0) close(FromChild);
}

bool TEnginePipe::SendRaw(const std::string& bytes) {
  size_t done = 0;
  while (ToChild >= 0 && done < bytes.size()) {
    // A pipe may accept only part of the bytes, so the rest is sent from done onwards.
    const ssize_t n = write(ToChild, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return ToChild >= 0;
}

bool TEnginePipe::Send(const std::string& line) { return SendRaw(line + "\n"); }

void TEnginePipe::CloseOutput() {
  if (FromChild >= 0) close(FromChild);
  FromChild = -1;
}

void TEnginePipe::CloseInput() {
  if (ToChild >= 0) close(ToChild);
  ToChild = -1;
}

// True means bytes arrived, not that a line is complete: "readyo" stays in Partial until "k" and
// the newline follow.
bool TEnginePipe::ReadSome(std::chrono::milliseconds timeout) {
  if (FromChild < 0) return false;
  pollfd p{FromChild, POLLIN, 0};
  if (poll(&p, 1, int(timeout.count())) <= 0) return false;
  char buf[65536];
  const ssize_t n = read(FromChild, buf, sizeof buf);
  if (n <= 0) {
    if (n == 0) {
      close(FromChild);
      FromChild = -1;
    }
    return false;
  }
  for (ssize_t i = 0; i < n; ++i) {
    if (buf[i] == '\n') {
      if (!Partial.empty() && Partial.back() == '\r') Partial.pop_back();
      Received.push_back(Partial);
      Partial.clear();
    } else {
      Partial += buf[i];
    }
  }
  return true;
}

std::string TEnginePipe::WaitFor(const std::function<bool(const std::string&)>& match,
                                 std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Say bestmove arrives at index 0 and readyok at 1. A wait for readyok takes 1 and leaves
    // FirstUntaken at 0; once bestmove is taken too, the next wait starts at 2.
    Taken.resize(Received.size(), false);
    while (FirstUntaken < Taken.size() && Taken[FirstUntaken]) ++FirstUntaken;
    for (size_t i = FirstUntaken; i < Received.size(); ++i)
      if (!Taken[i] && match(Received[i])) {
        Taken[i] = true;
        return Received[i];
      }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    // Checked after the search, so lines already received are found even when time is up or the
    // output is closed.
    if (left.count() <= 0 || FromChild < 0) return {};
    ReadSome(std::min(left, std::chrono::milliseconds(50)));
  }
}

std::string TEnginePipe::WaitForPrefix(const std::string& prefix, std::chrono::milliseconds timeout) {
  return WaitFor([&](const std::string& l) { return l.rfind(prefix, 0) == 0; }, timeout);
}

std::vector<std::string> TEnginePipe::LinesSince(size_t from) const {
  return from < Received.size() ? std::vector<std::string>(Received.begin() + long(from), Received.end())
                                : std::vector<std::string>{};
}

int TEnginePipe::WaitExit(std::chrono::milliseconds timeout) {
  if (Pid <= 0) return -1;
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(Pid, &status, WNOHANG);
    if (r == Pid) {
      Exited = true;
      // Collects what the child wrote just before it ended. A child ended by signal 9 is then
      // reported as 137.
      while (ReadSome(0ms)) {
      }
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() >= end) {
      kill(Pid, SIGKILL);
      waitpid(Pid, &status, 0);
      Exited = true;
      return -1;
    }
    // Keeps the output pipe from filling up, which would block the child and stop it from exiting.
    ReadSome(10ms);
  }
}

TUciEngine::TUciEngine() : Pipe({EnginePath()}) {
  // Stops at the first step that fails, leaving Ready false.
  Ready = Pipe.ok() && Pipe.Send("uci") && !Pipe.WaitForPrefix("uciok").empty() && Sync();
}

bool TUciEngine::Sync(std::chrono::milliseconds timeout) {
  return Pipe.Send("isready") &&
         Pipe.WaitFor([](const std::string& l) { return l == "readyok"; }, timeout) == "readyok";
}

std::string TUciEngine::Go(const std::string& go, std::chrono::milliseconds timeout) {
  if (!Pipe.Send(go)) return {};
  return Pipe.WaitForPrefix("bestmove", timeout);
}

std::string BestMoveOf(const std::string& line) {
  const std::vector<std::string> w = Words(line);
  return w.size() >= 2 && w[0] == "bestmove" ? w[1] : std::string();
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}
