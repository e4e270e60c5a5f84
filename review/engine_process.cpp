/*
 * Starts a child program on two pipes, exchanges text lines with it and reaps it. Start stores the
 * child's id and our two pipe ends, which Send and ReadLine then use without blocking: each tries
 * its system call first and polls until the caller's deadline only when the pipe is full or empty.
 * Bytes read past a line's end wait in Buffer for the next ReadLine. End undoes all of this, and
 * Start calls it first, so one object holds at most one child.
 */
#include "review/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

constexpr size_t ReadChunk = 4096;
// How often a leaving child is looked at while it is given time to go.
constexpr auto ExitPollInterval = std::chrono::milliseconds(2);

int MillisecondsUntil(TEngineProcess::TClock::time_point deadline) {
  // The cast drops the fraction, so 2.7 ms left counts as 2 and gives 3. A deadline 5 ms past
  // gives -4, clamped to 0, since a negative timeout would make poll wait forever.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TEngineProcess::TClock::now());
  // Rounded up, so that a poll never returns early and spins.
  return int(std::clamp<int64_t>(left.count() + 1, 0, 1 << 30));
}

std::string SpawnError(const std::string& path, int code) {
  if (code == ENOENT) return "the engine " + path + " is not found";
  if (code == EACCES || code == ENOEXEC) return "the engine " + path + " cannot be run: " + std::strerror(code);
  return "the engine " + path + " cannot be started: " + std::strerror(code);
}

// A write to a pipe whose reader has gone raises SIGPIPE on the writing
// thread; it is held back there and taken, so that the write fails with
// EPIPE instead of ending the program.
ssize_t WriteWithoutSigpipe(int fd, const char* data, size_t size) {
  sigset_t pipe, old;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE that was pending before the write is not ours to take, so it is left for its owner.
  const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe, &old);
  const ssize_t n = ::write(fd, data, size);
  const int code = errno;
  if (n < 0 && code == EPIPE && !wasPending) {
    // The zero timeout takes the signal if it is there and never waits for one.
    const timespec none{0, 0};
    while (sigtimedwait(&pipe, nullptr, &none) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  // The calls since the write may have changed errno, and Send decides by it.
  errno = code;
  return n;
}

}  // namespace

bool TEngineProcess::Start(const std::string& path, const std::vector<std::string>& args, std::string& error) {
  End("");
  int toChild[2], fromChild[2];
  // Close-on-exec keeps the child from inheriting our ends. If it held the writing end of its own
  // input, closing ours would never show it an end of input. The copies made by dup2 below lose
  // the flag and stay open.
  if (::pipe2(toChild, O_CLOEXEC) != 0) return error = SpawnError(path, errno), false;
  if (::pipe2(fromChild, O_CLOEXEC) != 0) {
    error = SpawnError(path, errno);
    ::close(toChild[0]);
    ::close(toChild[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The child starts with the signals as a program expects them.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A blocked mask and ignored signals both pass through exec, so each is reset.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // The spawn calls return the error number instead of setting errno.
  const int code = path.find('/') == std::string::npos
                       ? posix_spawnp(&pid, path.c_str(), &actions, &attributes, argv.data(), environ)
                       : posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  if (code != 0) {
    ::close(toChild[1]);
    ::close(fromChild[0]);
    return error = SpawnError(path, code), false;
  }
  // Until here a failure leaves the object as End left it, with no child. Our ends become
  // non-blocking; the child's ends keep blocking as a program expects.
  Pid = pid;
  In = toChild[1];
  Out = fromChild[0];
  ::fcntl(In, F_SETFL, ::fcntl(In, F_GETFL) | O_NONBLOCK);
  ::fcntl(Out, F_SETFL, ::fcntl(Out, F_GETFL) | O_NONBLOCK);
  Buffer.clear();
  return true;
}

// A pipe may take only part of the line, so done marks where to resume. After a timeout the child
// may hold an unfinished line.
bool TEngineProcess::Send(const std::string& line, TClock::time_point deadline, std::string& error) {
  if (In < 0) return error = "the engine is not running", false;
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = WriteWithoutSigpipe(In, text.data() + done, text.size() - done);
    if (n > 0) {
      done += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EPIPE) return error = "the engine closed its input", false;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
      return error = std::string("cannot write to the engine: ") + std::strerror(errno), false;
    pollfd p{In, POLLOUT, 0};
    const int ready = ::poll(&p, 1, MillisecondsUntil(deadline));
    if (ready == 0) return error = "the engine does not read its input", false;
    if (ready < 0 && errno != EINTR)
      return error = std::string("cannot write to the engine: ") + std::strerror(errno), false;
  }
  return true;
}

// Lines already buffered are returned even after the deadline or after the child has left.
TLineRead TEngineProcess::ReadLine(std::string& line, TClock::time_point deadline) {
  if (Out < 0) return TLineRead::Closed;
  for (;;) {
    const size_t end = Buffer.find('\n');
    if (end != std::string::npos) {
      // The limit counts a trailing carriage return. An overlong line stays in Buffer, so the next
      // call reports it again.
      if (end > Limits.MaxLineBytes) return TLineRead::Overlong;
      line.assign(Buffer, 0, end);
      Buffer.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return TLineRead::Line;
    }
    // Checked without a line end too, so that endless output cannot grow Buffer without bound.
    if (Buffer.size() > Limits.MaxLineBytes) return TLineRead::Overlong;
    char chunk[ReadChunk];
    const ssize_t n = ::read(Out, chunk, sizeof chunk);
    if (n > 0) {
      Buffer.append(chunk, size_t(n));
      continue;
    }
    // Text left without a line end is not returned as a line.
    if (n == 0) return TLineRead::Closed;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return TLineRead::Failed;
    pollfd p{Out, POLLIN, 0};
    const int ready = ::poll(&p, 1, MillisecondsUntil(deadline));
    if (ready == 0) return TLineRead::Timeout;
    if (ready < 0 && errno != EINTR) return TLineRead::Failed;
  }
}

void TEngineProcess::CloseFds() {
  if (In >= 0) ::close(In);
  if (Out >= 0) ::close(Out);
  In = Out = -1;
  Buffer.clear();
}

void TEngineProcess::End(const std::string& farewell) {
  if (Pid <= 0) {
    CloseFds();
    return;
  }
  // One deadline covers both the farewell and the wait, so a child that doesn't read uses up its
  // own time to leave.
  const TClock::time_point deadline = TClock::now() + Limits.ExitWait;
  std::string ignored;
  if (!farewell.empty()) Send(farewell, deadline, ignored);
  // Both pipes closed: a child that reads meets the end of its input, and
  // one stuck writing to us meets a closed pipe.
  CloseFds();
  int status = 0;
  pid_t gone = 0;
  // Zero means the child still runs. An error also ends the loop, and then nothing is killed.
  while ((gone = ::waitpid(Pid, &status, WNOHANG)) == 0 && TClock::now() < deadline)
    std::this_thread::sleep_for(ExitPollInterval);
  if (gone == 0) {
    ::kill(Pid, SIGKILL);
    while (::waitpid(Pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // Once reaped, the id may go to another process, so it is forgotten; a second End then only
  // closes what is open.
  Pid = -1;
}
