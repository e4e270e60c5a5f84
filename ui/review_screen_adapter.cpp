/*
 * Forwards activation, painting, taps, keys and commands to the review's free functions, which
 * take no reference to the adapter. It holds only the sheet, from construction until an activation
 * hands it over.
 */
#include "ui/review_screen_adapter.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "ui/menu.h"

namespace {

constexpr int ViewCommands[] = {CmdFlip, CmdRed, CmdBlue, CmdGreen, CmdGray, CmdBoardMarks, CmdAbout, CmdHelp};

bool ViewCommand(int id) {
  return std::find(std::begin(ViewCommands), std::end(ViewCommands), id) != std::end(ViewCommands);
}

}  // namespace

void TReviewScreenAdapter::Activate(WindowHandle window) {
  // The move leaves Sheet null, so a later activation, as when a covering screen is popped, does
  // not open the review again.
  if (Sheet) OpenReviewScreen(window, std::move(Sheet));
}

void TReviewScreenAdapter::Deactivate(WindowHandle window) { EndReviewScreen(window); }

void TReviewScreenAdapter::Paint(DeviceHandle device) { PaintReviewScreen(device); }

void TReviewScreenAdapter::Tap(WindowHandle window, int x, int y) { ReviewTap(window, x, y); }

void TReviewScreenAdapter::Key(WindowHandle window, uint32_t key) { ReviewKey(window, key); }

bool TReviewScreenAdapter::Command(WindowHandle window, int id) {
  if (id == CmdCopyGame) CopyReview(window);
  else if (id == CmdSavePgn) SaveReview(window);
  else if (ViewCommand(id)) return false;
  else {
    // Returning false after the close passes the same id on to the game's commands.
    CloseReviewScreen(window);
    return false;
  }
  return true;
}

std::unique_ptr<TScreen> MakeReviewScreen(std::unique_ptr<TReviewSheet> sheet) {
  return std::make_unique<TReviewScreenAdapter>(std::move(sheet));
}
