// A child process spoken to through pipes, line by line, with timeouts so
// that an engine that hangs fails the test instead of blocking it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

// How long a wait gives a child before it counts as hung: far beyond any
// answer on a loaded machine or under a sanitizer.
constexpr std::chrono::milliseconds HangTimeout = 120s;

// The zorvi-engine under test: $ZORVI_ENGINE, else the one built here.
std::string EnginePath();

class TEnginePipe {
 public:
  // Starts program with args (argv[0] is program). ok() is false on failure.
  explicit TEnginePipe(const std::vector<std::string>& argv, const std::string& workDir = {});
  ~TEnginePipe();
  TEnginePipe(const TEnginePipe&) = delete;
  TEnginePipe& operator=(const TEnginePipe&) = delete;

  bool ok() const { return Pid > 0; }
  // Writes text and a newline; false when the child no longer reads.
  bool Send(const std::string& line);
  bool SendRaw(const std::string& bytes);
  void CloseInput();
  // Stops reading the child's output, as a GUI that went away does.
  void CloseOutput();

  // Waits for the first line not yet taken by a wait that satisfies match,
  // and takes it; an empty string when none came in time. Lines passed over
  // stay for later waits, so replies the protocol may give in either order
  // are each found. The timeouts only guard against a hung child: they are
  // generous, never a bound on speed.
  std::string WaitFor(const std::function<bool(const std::string&)>& match,
                      std::chrono::milliseconds timeout = HangTimeout);
  std::string WaitForPrefix(const std::string& prefix, std::chrono::milliseconds timeout = HangTimeout);
  // Every line received so far, in order.
  const std::vector<std::string>& Lines() const { return Received; }
  // Lines received after index from.
  std::vector<std::string> LinesSince(size_t from) const;

  // Waits for the child to end; its exit status, or -1 after the timeout
  // (the child is then killed).
  int WaitExit(std::chrono::milliseconds timeout);

 private:
  bool ReadSome(std::chrono::milliseconds timeout);
  pid_t Pid = -1;
  int ToChild = -1;
  int FromChild = -1;
  std::string Partial;
  std::vector<std::string> Received;
  std::vector<bool> Taken;  // per received line: found by a wait
  size_t FirstUntaken = 0;
  bool Exited = false;
};

// A UCI engine started and through the handshake.
struct TUciEngine {
  TUciEngine();
  TEnginePipe Pipe;
  bool Ready = false;
  // "isready" and its "readyok".
  bool Sync(std::chrono::milliseconds timeout = HangTimeout);
  // Sends a go and returns its bestmove line (empty on timeout).
  std::string Go(const std::string& go, std::chrono::milliseconds timeout = HangTimeout);
};

// The move of a "bestmove <move> [ponder <move>]" line.
std::string BestMoveOf(const std::string& line);
// The tokens of a line.
std::vector<std::string> Words(const std::string& line);
