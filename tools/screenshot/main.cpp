// Takes the README's screenshot: the trainer at zoom 3 after 1. e4 e5
// 2. Nf3 Nc6, the f1 bishop selected, board marks on as at start, the
// window grabbed with its menu bar.
//
//   zorvi-screenshot OUT.png
//
// Run it on an X server or under Xvfb (scripts/screenshot).
#include <QApplication>
#include <QPixmap>

#include <cstdio>

#include <unistd.h>

#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "platform/qt/qt_window_system.h"
#include "platform/qt/screen_widget.h"
#include "ui/app_state.h"
#include "ui/application.h"
#include "ui/game_transfer.h"

namespace {

constexpr int ShotZoom = 3;
constexpr const char* Game = "1. e4 e5 2. Nf3 Nc6 *";
constexpr int SquareSide = 30;                            // the 240 x 320 layout's squares
constexpr int SelectX = 5 * SquareSide + SquareSide / 2;  // the f file
constexpr int SelectY = 7 * SquareSide + SquareSide / 2;  // the first rank, White below
constexpr uint8_t SelectedSquare = 0x05;                  // f1 in 0x88

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zorvi-screenshot OUT.png\n");
    return 2;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zorvi Trainer"));
  TQtOptions options;
  options.Zoom = ShotZoom;
  options.BlockingLoop = false;
  options.InstanceName = QStringLiteral("ZorviScreenshot-%1").arg(::getpid());
  QtWindowSystem system(options);
  SetWindowSystem(&system);
  UnpackBitbases();
  SetStartGameText(Game);
  RunApplication();
  if (App == nullptr || system.Window() == nullptr) {
    std::fprintf(stderr, "zorvi-screenshot: the trainer did not start\n");
    return 1;
  }
  ScreenView* view = system.Window()->View();
  while (view->Invalid()) QApplication::processEvents();
  // A press released in place is a tap.
  view->Pointer(MsgLButtonDown, SelectX, SelectY);
  view->Pointer(MsgLButtonUp, SelectX, SelectY);
  if (App->Selected != SelectedSquare) {
    std::fprintf(stderr, "zorvi-screenshot: the f1 bishop is not selected\n");
    return 1;
  }
  view->Invalidate();
  while (view->Invalid()) QApplication::processEvents();
  const bool saved = system.Window()->grab().save(QString::fromLocal8Bit(argv[1]));
  system.DefaultWindowProc(1, MsgClose, 0, 0);
  QApplication::processEvents();
  if (!saved) std::fprintf(stderr, "zorvi-screenshot: cannot write %s\n", argv[1]);
  return saved ? 0 : 1;
}
