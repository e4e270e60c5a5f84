// A screen of the main window: the game, the review of a game, the practice
// of old mistakes. The window keeps them as a stack and hands every event to
// the top one; a screen pushed over another covers it until it is popped,
// and the one below then comes back exactly as it was.
#pragma once

#include <cstdint>

#include "ui/window_system.h"

class TScreen {
 public:
  virtual ~TScreen() = default;
  // On top now (pushed, or the one above popped) / no longer on top.
  virtual void Activate(WindowHandle /*window*/) {}
  virtual void Deactivate(WindowHandle /*window*/) {}
  virtual void Paint(DeviceHandle device) = 0;
  // Client coordinates of the window.
  virtual void Tap(WindowHandle window, int x, int y) = 0;
  virtual void PointerMove(WindowHandle /*window*/, int /*x*/, int /*y*/) {}
  virtual void Release(WindowHandle /*window*/, int /*x*/, int /*y*/) {}
  virtual void Wheel(WindowHandle /*window*/, int /*steps*/) {}  // steps > 0: away from the user
  virtual void Key(WindowHandle /*window*/, uint32_t /*key*/) {}
  // A menu command; false when the screen leaves it to the game's commands.
  virtual bool Command(WindowHandle /*window*/, int /*id*/) { return false; }
};
