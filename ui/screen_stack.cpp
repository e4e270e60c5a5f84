/*
 * Owns the screens in two lists: Stack, whose last element is the top, and Popped, which holds
 * those taken off. PushScreen and PopScreen deactivate the old top before they activate the new
 * one, then paint it.
 */
#include "ui/screen_stack.h"

#include <utility>
#include <vector>

namespace {

std::vector<std::unique_ptr<TScreen>> Stack;
std::vector<std::unique_ptr<TScreen>> Popped;

}  // namespace

void RepaintTopScreen(WindowHandle window) {
  if (Stack.empty()) return;
  const DeviceHandle device = Ws().GetDC(window);
  Stack.back()->Paint(device);
  Ws().ReleaseDC(window, device);
}

void PlaceBottomScreen(WindowHandle window, std::unique_ptr<TScreen> screen) {
  // This destroys earlier screens at once, popped ones too, so it must not run inside a handler of
  // one of them.
  ClearScreens();
  Stack.push_back(std::move(screen));
  Stack.back()->Activate(window);
}

void PopCoveringScreens(WindowHandle window) {
  while (Stack.size() > 1) PopScreen(window);
}

bool BottomCovered() { return Stack.size() > 1; }

void PushScreen(WindowHandle window, std::unique_ptr<TScreen> screen) {
  if (!Stack.empty()) Stack.back()->Deactivate(window);
  Stack.push_back(std::move(screen));
  Stack.back()->Activate(window);
  RepaintTopScreen(window);
}

void PopScreen(WindowHandle window) {
  if (Stack.size() <= 1) return;
  Stack.back()->Deactivate(window);
  // Ownership moves to Popped first, so pop_back drops an empty pointer and not the screen.
  Popped.push_back(std::move(Stack.back()));
  Stack.pop_back();
  Stack.back()->Activate(window);
  RepaintTopScreen(window);
}

TScreen* TopScreen() { return Stack.empty() ? nullptr : Stack.back().get(); }

int ScreenCount() { return int(Stack.size()); }

void ReleasePoppedScreens() { Popped.clear(); }

// Popping one at a time destroys a covering screen before the one below it, an order that clearing
// the vector would not promise.
void ClearScreens() {
  Popped.clear();
  while (!Stack.empty()) Stack.pop_back();
}
