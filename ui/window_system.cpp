#include "ui/window_system.h"

#include <cstdlib>

namespace {

WindowSystem* TheWindowSystem = nullptr;

}  // namespace

WindowSystem& Ws() {
  // Nothing of the interface runs before a window system is installed.
  if (TheWindowSystem == nullptr) std::abort();
  return *TheWindowSystem;
}

void SetWindowSystem(WindowSystem* system) { TheWindowSystem = system; }
