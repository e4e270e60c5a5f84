// Whole lines to the GUI, each flushed, from either thread of a session.
#pragma once

#include <functional>
#include <iosfwd>
#include <mutex>
#include <string_view>

class TUciOutput {
 public:
  explicit TUciOutput(std::ostream& out) : Out(out) {}
  void Line(std::string_view text);
  void Text(std::string_view lines);  // several lines, each ended by '\n'
  void Info(std::string_view text);   // "info string ..."
  // Runs what writes to the process's standard output itself, in turn.
  void Tool(const std::function<void()>& run);
  // True once a write has failed: the GUI can no longer hear us.
  bool Failed();

 private:
  std::ostream& Out;
  std::mutex Lock;
  bool Broken = false;  // guarded by Lock
};
