// The game's screen, at the bottom of the main window's stack: the move
// field, the level field, the clock and the board; taps, drags and keys on
// the board, and the game's menu commands. While another screen covers it
// the human's clock waits.
#pragma once

#include "ui/screen.h"

class TGameScreen final : public TScreen {
 public:
  void Activate(WindowHandle window) override;
  void Deactivate(WindowHandle window) override;
  void Paint(DeviceHandle device) override;
  void Tap(WindowHandle window, int x, int y) override;
  void PointerMove(WindowHandle window, int x, int y) override;
  void Release(WindowHandle window, int x, int y) override;
  void Key(WindowHandle window, uint32_t key) override;
  bool Command(WindowHandle window, int id) override;

 private:
  bool Covered = false;
  bool ClockWasRunning = false;
};
