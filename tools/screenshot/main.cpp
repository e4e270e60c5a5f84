// Takes the README's and the help page's screenshots, the window grabbed
// with its menu bar at zoom 3:
//
//   zorvi-screenshot OUT.png                  the trainer after 1. e4 e5
//                                             2. Nf3 Nc6, the f1 bishop
//                                             selected, board marks on
//   zorvi-screenshot --review OUT.png         the review screen of a real
//   zorvi-screenshot --review-landscape OUT.png  game, reviewed by the coach
//   zorvi-screenshot --practice OUT.png       the practice screen of a
//   zorvi-screenshot --practice-landscape OUT.png  journal with a blunder
//
// Run it on an X server or under Xvfb (scripts/screenshot).
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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
#include "ui/journal_keeper.h"
#include "ui/menu.h"
#include "ui/practice_command.h"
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

// A journal's reviewed game, as zorvi-engine review writes it: the player
// as White blunders with 5. Nxf7.
constexpr const char* PracticeJournal = R"([Event "Zorvi game"]
[White "Human"]
[Black "Zorvi 1200"]
[Result "0-1"]

{ White: accuracy 56.4%, average loss 265 cp, 2 inaccuracies, 0 mistakes, 2
blunders. Black: accuracy 94.8%, average loss 15 cp, 1 inaccuracy, 0 mistakes,
0 blunders. } 1. e4 { [%eval 0.13] } 1... e5 { [%eval 0.24] } 2. Nf3 {
[%eval 0.24] } 2... Nc6 { [%eval 0.12] } 3. Bc4 { [%eval 0.07] } 3... Nd4 $6 {
[%eval 0.80] Inaccuracy. Nf6 was best. } 4. Nxe5 $6 { [%eval 0.06] Inaccuracy.
Nc3 was best. } 4... Qg5 { [%eval 0.06] } 5. Nxf7 $4 { [%eval -3.27] Blunder.
Bxf7+ was best. } 5... Qxg2 { [%eval -3.27] } 6. Rf1 $4 { [%eval -7.42]
Blunder. d3 was best. } 6... Qxe4+ { [%eval -7.63] } 7. Be2 { [%eval #-1] }
7... Nf3# 0-1

)";

enum class TShot { Game, Review, ReviewLandscape, ReviewLine, ReviewLineLandscape, Practice, PracticeLandscape };

// The shot kinds after the game's: the option naming each.
struct TShotOption {
  const char* Option;
  TShot Shot;
};
constexpr TShotOption ShotOptions[] = {
    {"--review", TShot::Review},          {"--review-landscape", TShot::ReviewLandscape},
    {"--review-line", TShot::ReviewLine}, {"--review-line-landscape", TShot::ReviewLineLandscape},
    {"--practice", TShot::Practice},      {"--practice-landscape", TShot::PracticeLandscape}};
// Steps into the punishment line of the move the review opens at: the move
// played, then the analyser's reply.
constexpr int LineSteps = 2;

bool Landscape(TShot shot) {
  return shot == TShot::ReviewLandscape || shot == TShot::ReviewLineLandscape || shot == TShot::PracticeLandscape;
}
bool ShowsLine(TShot shot) { return shot == TShot::ReviewLine || shot == TShot::ReviewLineLandscape; }
bool Practising(TShot shot) { return shot == TShot::Practice || shot == TShot::PracticeLandscape; }

// The journal in a folder of its own, for the shot only.
std::string PracticeData() {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("zorvi-screenshot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data / "zorvi");
  std::ofstream(data / "zorvi" / "journal.pgn", std::ios::binary) << PracticeJournal;
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  // The trainer keeps this journal, as zorvi --journal would.
  SetJournalPath((data / "zorvi" / "journal.pgn").string());
  return data.string();
}

bool TakePracticeShot() {
  WindowProcedure(App->Window, MsgCommand, CmdPractice, 0);
  while (PracticeOnTop() != nullptr && PracticeOnTop()->View().Phase == TPracticePhase::Reading)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (PracticeOnTop() == nullptr || PracticeOnTop()->View().Phase != TPracticePhase::Trying) {
    std::fprintf(stderr, "zorvi-screenshot: the practice screen shows no position\n");
    return false;
  }
  return true;
}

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
                 "usage: zorvi-screenshot [--review | --review-landscape | --review-line | --review-line-landscape | "
                 "--practice | --practice-landscape] "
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
  const bool practice = Practising(shot);
  const std::string data = practice ? PracticeData() : "";
  if (Landscape(shot)) {
    options.ScreenWidth = LandscapeWidth;
    options.ScreenHeight = LandscapeHeight;
    KeepLandscape();
  }
  QtWindowSystem system(options);
  SetWindowSystem(&system);
  UnpackBitbases();
  if (!practice) SetStartGameText(shot == TShot::Game ? PlayedGame : ReviewedGame);
  RunApplication();
  if (App == nullptr || system.Window() == nullptr) {
    std::fprintf(stderr, "zorvi-screenshot: the trainer did not start\n");
    return 1;
  }
  ScreenView* view = system.Window()->View();
  Settle(view);
  const bool taken = shot == TShot::Game ? TakeGameShot(view) : practice ? TakePracticeShot() : TakeReviewShot();
  if (!data.empty()) std::filesystem::remove_all(data);
  if (!taken) return 1;
  if (ShowsLine(shot))
    for (int i = 0; i < LineSteps; ++i) ShownReview()->Key(App->Window, KeyEnter);
  Settle(view);
  const bool saved = system.Window()->grab().save(QString::fromLocal8Bit(out));
  system.DefaultWindowProc(1, MsgClose, 0, 0);
  QApplication::processEvents();
  if (!saved) std::fprintf(stderr, "zorvi-screenshot: cannot write %s\n", out);
  return saved ? 0 : 1;
}
