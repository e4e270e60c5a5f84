// The review screen on the main window's stack of screens: its events go to
// the review screen's own operations (ui/review_screen.h). Its first
// activation opens the review; leaving the top of the stack ends it.
#pragma once

#include <memory>

#include "ui/review_screen.h"
#include "ui/screen.h"

class TReviewScreenAdapter final : public TScreen {
 public:
  explicit TReviewScreenAdapter(std::unique_ptr<TReviewSheet> sheet) : Sheet(std::move(sheet)) {}
  void Activate(WindowHandle window) override;
  void Deactivate(WindowHandle window) override;
  void Paint(DeviceHandle device) override;
  void Tap(WindowHandle window, int x, int y) override;
  void Key(WindowHandle window, uint32_t key) override;
  // Copy and Save act on the review; the view's commands (side, colours,
  // marks, help, about) are left to the game's, whose board redraw paints
  // this screen again; any other command closes the screen first.
  bool Command(WindowHandle window, int id) override;

 private:
  std::unique_ptr<TReviewSheet> Sheet;  // until the first activation opens the screen with it
};

// The screen that the coach pushes when a review is done.
std::unique_ptr<TScreen> MakeReviewScreen(std::unique_ptr<TReviewSheet> sheet);
