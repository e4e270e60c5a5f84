// Takes the README's and the help page's screenshots, the window grabbed
// with its menu bar at zoom 3:
//
//   zorvi-screenshot OUT.png                  the trainer after 1. e4 e5
//                                             2. Nf3 Nc6, the f1 bishop
//                                             selected, board marks on
//   zorvi-screenshot --review OUT.png         the review screen of a real
//   zorvi-screenshot --review-landscape OUT.png  game, reviewed by the coach
//
// Run it on an X server or under Xvfb (scripts/screenshot).
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "platform/qt/qt_window_system.h"
#include "platform/qt/screen_widget.h"
#include "ui/app_state.h"
#include "ui/application.h"
#include "ui/coach_commands.h"
#include "ui/game_transfer.h"
#include "ui/review_screen.h"

namespace {

constexpr int ShotZoom = 3;
constexpr const char* PlayedGame = "1. e4 e5 2. Nf3 Nc6 *";
constexpr int SquareSide = 30;                            // the 240 x 320 layout's squares
constexpr int SelectX = 5 * SquareSide + SquareSide / 2;  // the f file
constexpr int SelectY = 7 * SquareSide + SquareSide / 2;  // the first rank, White below
constexpr uint8_t SelectedSquare = 0x05;                  // f1 in 0x88
// Morphy against the Duke of Brunswick and Count Isouard, Paris 1858.
constexpr const char* ReviewedGame =
    "1. e4 e5 2. Nf3 d6 3. d4 Bg4 4. dxe5 Bxf3 5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3 Qe7 8. Nc3 c6 9. Bg5 b5 "
    "10. Nxb5 cxb5 11. Bxb5+ Nbd7 12. O-O-O Rd8 13. Rxd7 Rxd7 14. Rd1 Qe6 15. Bxd7+ Nxd7 16. Qb8+ Nxb8 "
    "17. Rd8# 1-0";
constexpr int LandscapeWidth = 320, LandscapeHeight = 240;

enum class TShot { Game, Review, ReviewLandscape, ReviewLine, ReviewLineLandscape };

// The shot kinds after the game's: the option naming each.
struct TShotOption {
  const char* Option;
  TShot Shot;
};
constexpr TShotOption ShotOptions[] = {{"--review", TShot::Review},
                                       {"--review-landscape", TShot::ReviewLandscape},
                                       {"--review-line", TShot::ReviewLine},
                                       {"--review-line-landscape", TShot::ReviewLineLandscape}};
// Steps into the punishment line of the move the review opens at: the move
// played, then the analyser's reply.
constexpr int LineSteps = 2;

bool Landscape(TShot shot) { return shot == TShot::ReviewLandscape || shot == TShot::ReviewLineLandscape; }
bool ShowsLine(TShot shot) { return shot == TShot::ReviewLine || shot == TShot::ReviewLineLandscape; }

void Settle(ScreenView* view) {
  view->Invalidate();
  while (view->Invalid()) QApplication::processEvents();
}

// The landscape screen's start-up question, answered Cancel so that the
// screen stays landscape.
void KeepLandscape() {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    box->button(QMessageBox::Cancel)->click();
  });
  timer->start();
}

bool TakeGameShot(ScreenView* view) {
  // A press released in place is a tap.
  view->Pointer(MsgLButtonDown, SelectX, SelectY);
  view->Pointer(MsgLButtonUp, SelectX, SelectY);
  if (App->Selected == SelectedSquare) return true;
  std::fprintf(stderr, "zorvi-screenshot: the f1 bishop is not selected\n");
  return false;
}

bool TakeReviewShot() {
  QElapsedTimer clock;
  clock.start();
  ReviewCommand(App->Window);
  while (!ReviewScreenOpen() && CoachBusy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (!ReviewScreenOpen()) {
    std::fprintf(stderr, "zorvi-screenshot: the review did not open\n");
    return false;
  }
  std::fprintf(stderr, "zorvi-screenshot: the review took %lld ms\n", static_cast<long long>(clock.elapsed()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  TShot shot = TShot::Game;
  bool known = argc == 2;
  for (const TShotOption& option : ShotOptions) {
    if (argc != 3 || std::strcmp(argv[1], option.Option) != 0) continue;
    shot = option.Shot;
    known = true;
  }
  if (!known) {
    std::fprintf(stderr,
                 "usage: zorvi-screenshot [--review | --review-landscape | --review-line | --review-line-landscape] "
                 "OUT.png\n");
    return 2;
  }
  const char* out = argv[argc - 1];
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zorvi Trainer"));
  TQtOptions options;
  options.Zoom = ShotZoom;
  options.BlockingLoop = false;
  options.InstanceName = QStringLiteral("ZorviScreenshot-%1").arg(::getpid());
  if (Landscape(shot)) {
    options.ScreenWidth = LandscapeWidth;
    options.ScreenHeight = LandscapeHeight;
    KeepLandscape();
  }
  QtWindowSystem system(options);
  SetWindowSystem(&system);
  UnpackBitbases();
  SetStartGameText(shot == TShot::Game ? PlayedGame : ReviewedGame);
  RunApplication();
  if (App == nullptr || system.Window() == nullptr) {
    std::fprintf(stderr, "zorvi-screenshot: the trainer did not start\n");
    return 1;
  }
  ScreenView* view = system.Window()->View();
  Settle(view);
  if (!(shot == TShot::Game ? TakeGameShot(view) : TakeReviewShot())) return 1;
  if (ShowsLine(shot))
    for (int i = 0; i < LineSteps; ++i) ShownReview()->Key(App->Window, KeyEnter);
  Settle(view);
  const bool saved = system.Window()->grab().save(QString::fromLocal8Bit(out));
  system.DefaultWindowProc(1, MsgClose, 0, 0);
  QApplication::processEvents();
  if (!saved) std::fprintf(stderr, "zorvi-screenshot: cannot write %s\n", out);
  return saved ? 0 : 1;
}
