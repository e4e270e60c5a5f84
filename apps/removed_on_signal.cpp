#include "apps/removed_on_signal.h"

#include <linux/limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

constexpr int CleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int SignalExitBase = 128;  // the shell's code for a program a signal ended

// The handler reads these from whichever thread the signal lands on; the
// path is written while nothing is armed.
char ArmedPath[PATH_MAX];
std::atomic<bool> Armed{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads the flag");

void OnSignal(int signal) {
  if (Armed.load()) ::unlink(ArmedPath);
  ::_exit(SignalExitBase + signal);
}

void InstallHandlers() {
  for (const int signal : CleanedSignals) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    ::sigfillset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

std::once_flag Installed;

}  // namespace

void ExitOnSignals() { std::call_once(Installed, InstallHandlers); }

bool RemoveOnSignal(const char* path) {
  ExitOnSignals();
  Armed.store(false);
  const size_t length = std::strlen(path);
  if (length >= sizeof ArmedPath) return false;
  std::memcpy(ArmedPath, path, length + 1);
  Armed.store(true);
  return true;
}

void KeepOnSignal() { Armed.store(false); }
