// A child program spoken to by lines: started without a shell, its standard
// input and output on pipes, its error output thrown away. Every read and
// write has a deadline, and the child is ended and reaped on every path.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

struct TProcessLimits {
  // How long a child has to leave after its input is closed, before it is killed.
  std::chrono::milliseconds ExitWait{1000};
  // A longer line is no line of a protocol spoken by lines.
  size_t MaxLineBytes = 16384;
};

enum class TLineRead : uint8_t {
  Line,      // a whole line, without its end
  Timeout,   // none came before the deadline
  Closed,    // the child closed its output (it has left, most likely)
  Overlong,  // longer than MaxLineBytes
  Failed,    // the pipe could not be read
};

class TEngineProcess {
 public:
  using TClock = std::chrono::steady_clock;

  explicit TEngineProcess(const TProcessLimits& limits = {}) : Limits(limits) {}
  ~TEngineProcess() { End(""); }
  TEngineProcess(const TEngineProcess&) = delete;
  TEngineProcess& operator=(const TEngineProcess&) = delete;

  // Runs path (found on PATH when it holds no '/') with the arguments.
  bool Start(const std::string& path, const std::vector<std::string>& args, std::string& error);
  bool Running() const { return Pid > 0; }
  pid_t Id() const { return Pid; }

  // Writes the line and its end. False, with the reason, when the child
  // closed its input or did not take the line before the deadline.
  bool Send(const std::string& line, TClock::time_point deadline, std::string& error);
  TLineRead ReadLine(std::string& line, TClock::time_point deadline);

  // Sends farewell (when not empty), closes both pipes, waits
  // Limits.ExitWait for the child to leave, kills it if it does not, and
  // reaps it.
  void End(const std::string& farewell);

 private:
  void CloseFds();

  TProcessLimits Limits;
  pid_t Pid = -1;
  int In = -1;   // the child's standard input, our end
  int Out = -1;  // the child's standard output, our end
  std::string Buffer;
};
