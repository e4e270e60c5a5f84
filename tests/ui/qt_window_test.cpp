// The Qt layer under the offscreen platform: the window and its menus,
// painting, taps, the engine's reply, dialogs and boxes.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/fen.h"
#include "game/zorvi.h"
#include "platform/qt/help_window.h"
#include "platform/qt/piece_pictures.h"
#include "platform/qt/qt_window_system.h"
#include "platform/qt/screen_fonts.h"
#include "platform/qt/screen_scale.h"
#include "platform/qt/screen_widget.h"
#include "platform/qt/single_instance.h"
#include "platform/qt/template_dialog.h"
#include "review/position_analyser.h"
#include "tests/ui/coach_script.h"
#include "ui/app_state.h"
#include "ui/application.h"
#include "ui/coach_commands.h"
#include "ui/coach_state.h"
#include "ui/journal_keeper.h"
#include "ui/menu.h"
#include "ui/practice_screen.h"
#include "ui/review_screen.h"
#include "ui/screen_stack.h"
#include "ui/status_line.h"
#include "ui/worker.h"
#include "zorvi_version.h"

namespace {

constexpr int Zoom = 2;
int Started = 0;
// How long a wait for a state gives the event loop: far beyond any loaded
// machine, only so that a missing state fails instead of hanging.
constexpr int StateTimeoutMs = 60000;

// Acts on the next modal window once it is shown and ready(modal) holds,
// looked at from the event loop; after StateTimeoutMs it acts anyway, so
// that the checks in act fail.
void WhenModal(std::function<void(QWidget*)> act, std::function<bool(QWidget*)> ready = {}) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, act, ready, clock] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    const bool late = clock->elapsed() > StateTimeoutMs;
    if (!late && (!modal->isVisible() || (ready && !ready(modal)))) return;
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

void ClickButton(QWidget* window, const QString& text) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (button->text().remove('&') == text) return button->click();
  ADD_FAILURE() << "no button " << text.toStdString();
}

std::string Describe(const QMenu* menu) {
  std::string text;
  for (const QAction* action : menu->actions()) {
    if (!text.empty()) text += ";";
    if (action->isSeparator()) text += "-";
    else if (action->menu() != nullptr) text += action->text().toStdString() + "{" + Describe(action->menu()) + "}";
    else text += action->text().toStdString() + "=" + std::to_string(action->data().toInt());
  }
  return text;
}

QAction* FindAction(QMenuBar* bar, int id) {
  for (QAction* action : bar->findChildren<QAction*>())
    if (!action->isSeparator() && action->menu() == nullptr && action->data().toInt() == id) return action;
  return nullptr;
}

}  // namespace

class QtWindowTest : public ::testing::Test {
 protected:
  void Start(int width = 240, int height = 320, int zoom = Zoom, QSize desktop = {1920, 1080}) {
    TQtOptions options;
    options.ScreenWidth = width;
    options.ScreenHeight = height;
    options.Zoom = zoom;
    options.Desktop = desktop;
    options.BlockingLoop = false;
    options.InstanceName = QStringLiteral("ZorviTest-%1-%2").arg(::getpid()).arg(++Started);
    System = std::make_unique<QtWindowSystem>(options);
    SetWindowSystem(System.get());
    RunApplication();
    ASSERT_NE(App, nullptr);
    QApplication::processEvents();
  }
  void TearDown() override {
    if (System && App != nullptr) System->DefaultWindowProc(1, MsgClose, 0, 0);
    QApplication::processEvents();
    System.reset();
    SetWindowSystem(nullptr);
  }
  QImage Frame() { return System->Window()->View()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // The grabbed colour at a point of the handheld's screen.
  uint32_t FramePixel(const QImage& frame, int x, int y) { return frame.pixel(x * Zoom + 1, y * Zoom + 1) & 0xFFFFFF; }
  QPoint SquareCentre(const char* square) const {
    int file = square[0] - 'a', rank = square[1] - '1';
    if (App->Flipped) {
      file = 7 - file;
      rank = 7 - rank;
    }
    return QPoint((file * 30 + 15) * Zoom, ((7 - rank) * 30 + 15) * Zoom);
  }
  void Click(const char* square) {
    QTest::mouseClick(System->Window()->View(), Qt::LeftButton, Qt::NoModifier, SquareCentre(square));
  }
  // True when every pixel of the square on the frame is the one colour.
  bool Plain(const QImage& frame, int file, int rank) {
    const uint32_t first = FramePixel(frame, file * 30, (7 - rank) * 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x)
        if (FramePixel(frame, file * 30 + x, (7 - rank) * 30 + y) != first) return false;
    return true;
  }
  void Trigger(int id) {
    QAction* action = FindAction(System->Window()->menuBar(), id);
    ASSERT_NE(action, nullptr) << id;
    action->trigger();
  }
  bool WaitFor(const std::function<bool()>& done, int ms = StateTimeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
  }

  std::unique_ptr<QtWindowSystem> System;
};

TEST_F(QtWindowTest, WindowAndMenus) {
  Start();
  MainWindow* window = System->Window();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Zorvi Trainer"));
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_TRUE(window->isVisible());
  const QList<QAction*> menus = window->menuBar()->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("Game"));
  EXPECT_EQ(menus[1]->text(), QStringLiteral("Options"));
  EXPECT_EQ(Describe(menus[0]->menu()),
            "Quit=40001;New game=40002;Save as PGN=40003;Adjudicate{Draw=40041;Resign=40042};-;"
            "Play!=40006;Stop=40007;Takeback=40008;-;Copy game as PGN=40009;Copy position as FEN=40010;"
            "Paste position or game=40011;-;Hint=40012;Review game=40013;Practice=40030;Suggest a level=40035");
  EXPECT_EQ(Describe(menus[1]->menu()),
            "About Zorvi=40021;Help=40022;-;Elo level=40025;Show moves=40026;"
            "Colors{Blue=40242;Green=40243;Red=40241;Gray=40244};Flip board=40023;Board marks=40027;"
            "Warn of blunders=40028");
  QAction* marks = FindAction(window->menuBar(), CmdBoardMarks);
  EXPECT_TRUE(marks->isCheckable() && marks->isChecked());
  marks->trigger();
  EXPECT_FALSE(marks->isChecked());
  EXPECT_FALSE(App->BoardMarks);
  // The Colors menu checks the theme in use, also when it is chosen again.
  for (const int theme : {CmdRed, CmdBlue, CmdBlue}) {
    if (theme != CmdRed) Trigger(theme);
    for (const int id : {CmdRed, CmdBlue, CmdGreen, CmdGray})
      EXPECT_EQ(FindAction(window->menuBar(), id)->isChecked(), id == theme) << theme << " " << id;
  }
  Trigger(CmdFlip);
  EXPECT_TRUE(App->Flipped);
  // The menus show the shortcuts, and the keys run them.
  const struct {
    int Id;
    const char* Keys;
  } shortcuts[] = {{CmdNewGame, "Ctrl+N"}, {CmdSavePgn, "Ctrl+S"},   {CmdTakeback, "Ctrl+Z"},
                   {CmdQuit, "Ctrl+Q"},    {CmdPlay, "Space"},       {CmdStop, "Ctrl+."},
                   {CmdFlip, "Ctrl+F"},    {CmdHelp, "F1"},          {CmdCopyPosition, "Ctrl+Shift+C"},
                   {CmdHint, "H"},         {CmdReviewGame, "Ctrl+R"}};
  for (const auto& s : shortcuts)
    EXPECT_EQ(FindAction(window->menuBar(), s.Id)->shortcut().toString().toStdString(), s.Keys) << s.Id;
  window->activateWindow();
  ASSERT_TRUE(WaitFor([window] { return QApplication::activeWindow() == window; }, 5000));
  QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
  EXPECT_FALSE(App->Flipped);
  QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(StartFen));
}

// The clipboard's text is measured before it is taken, in bytes of UTF-8.
TEST_F(QtWindowTest, ClipboardTextIsTakenOnlyWithinItsLimit) {
  Start();
  const struct {
    const char* Text;
    size_t MaxBytes;
    bool TooLarge;
  } cases[] = {
      {"1. e4", 10, false},
      {"1. e4 e5 2. Nf3", 10, true},
      {"1. e4 e5 2. Nf3", 15, false},
      {"[White \"R\xc3\xa9ti\"] 1. Nf3", 100, false},
      {"[White \"R\xc3\xa9ti\"]", 15, false},
      {"[White \"R\xc3\xa9ti\"]", 14, true},  // 14 characters, 15 bytes
  };
  for (const auto& c : cases) {
    QApplication::clipboard()->setText(QString::fromUtf8(c.Text));
    const TClipboardText taken = System->GetClipboardText(c.MaxBytes);
    EXPECT_EQ(taken.TooLarge, c.TooLarge) << c.Text;
    EXPECT_EQ(taken.Text, c.TooLarge ? "" : c.Text) << c.Text;
  }
}

TEST_F(QtWindowTest, TheCloseButtonAsksAndCancelKeepsTheWindow) {
  Start();
  MainWindow* window = System->Window();
  QString asked;
  WhenModal([&asked](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    asked = box->text();
    ClickButton(box, QStringLiteral("Cancel"));
  });
  window->close();
  EXPECT_EQ(asked, QStringLiteral("Quit Zorvi Trainer?"));
  QApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  EXPECT_NE(App, nullptr);
  WhenModal([](QWidget* modal) { ClickButton(modal, QStringLiteral("OK")); });
  window->close();
  ASSERT_TRUE(WaitFor([] { return App == nullptr; }, 5000));
  EXPECT_TRUE(System->QuitRequested());
}

TEST_F(QtWindowTest, HelpWindowShowsThePageBesideTheProgram) {
  Start();
  Trigger(CmdHelp);
  HelpWindow* help = System->Help();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(WaitFor([help] { return help->isVisible(); }, 5000));
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Zorvi Trainer \u2013 Help"));
  EXPECT_FALSE(help->Browser()->toPlainText().isEmpty());
  // At the window's first size no table cell breaks a word ("Stockfi/sh's"):
  // a line inside a cell starts only after a space or a line break.
  QApplication::processEvents();
  QTextDocument* page = help->Browser()->document();
  page->size();  // laid out at the browser's width
  int cells = 0;
  for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
    if (QTextCursor(block).currentTable() == nullptr) continue;
    ++cells;
    const QString text = block.text();
    QTextLayout* lines = block.layout();
    for (int i = 1; i < lines->lineCount(); ++i) {
      const int start = lines->lineAt(i).textStart();
      ASSERT_GT(start, 0);
      const QChar before = text[start - 1];
      EXPECT_TRUE(before.isSpace() || before == QChar::LineSeparator) << text.toStdString() << " at " << start;
    }
  }
  EXPECT_GT(cells, 100);
  ClickButton(help, QStringLiteral("Close"));
  EXPECT_FALSE(help->isVisible());
}

// The level section's paragraph holds the player's rating from the journal.
TEST_F(QtWindowTest, HelpWindowShowsYourRatingInTheLevelSection) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string journal = folder.filePath(QStringLiteral("journal.pgn")).toStdString();
  {
    QFile file(QString::fromStdString(journal));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < 3; ++i)
      file.write("[White \"Human\"]\n[Black \"Zorvi 2300\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n\n");
  }
  SetJournalPath(journal);
  Start();
  TPlayerRating rating;
  const bool read = WaitFor([&rating] { return JournalRating(rating); }, 5000);
  SetJournalPath("");
  ASSERT_TRUE(read);
  EXPECT_EQ(rating.Games, 3);
  Trigger(CmdHelp);
  HelpWindow* help = System->Help();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(WaitFor([help] { return help->isVisible(); }, 5000));
  const QString page = help->Browser()->toPlainText();
  EXPECT_TRUE(page.contains(QString::fromStdString(YourRatingLine(rating)))) << page.toStdString();
  EXPECT_FALSE(page.contains(QStringLiteral("the help window shows it here")));
  ClickButton(help, QStringLiteral("Close"));
}

// A tap (press and release) on the middle of a device pixel of the view.
void TapDevicePixel(ScreenView* view, QPoint device) {
  const QPointF place = (QPointF(device) + QPointF(0.5, 0.5)) / view->devicePixelRatioF();
  const QPointF global = view->mapToGlobal(place);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, place, global, Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
  }
}

// The view at a given size (widget pixels): the screen at the largest scale
// that fits the view's device pixels, centred; squares, men and taps at that
// scale, to the device pixel.
struct TScaleCase {
  QSize View;
  double Factor;  // device pixels per screen pixel
};

void ExpectScaledFrames(QtWindowSystem& system, std::initializer_list<TScaleCase> cases) {
  MainWindow* window = system.Window();
  ScreenView* view = window->View();
  for (const TScaleCase& c : cases) {
    SCOPED_TRACE(c.Factor);
    window->resize(window->size() - view->size() + c.View);
    QApplication::processEvents();
    ASSERT_EQ(view->size(), c.View);
    const TScreenScale& scale = system.Canvas().Scale();
    EXPECT_DOUBLE_EQ(scale.Factor, c.Factor);
    EXPECT_DOUBLE_EQ(view->Scale(), c.Factor / view->devicePixelRatioF());
    const QPoint origin = view->Origin();
    EXPECT_EQ(origin.x(), 0);
    EXPECT_EQ(origin.y(), (int(c.View.height() * view->devicePixelRatioF()) - scale.Edge(320)) / 2);  // centred
    const QImage frame = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(frame.size(), c.View * view->devicePixelRatioF());
    const auto device = [&](const char* square) {
      const int f = square[0] - 'a', r = square[1] - '1';
      return scale.DeviceRect({f * 30, (7 - r) * 30, f * 30 + 30, (7 - r) * 30 + 30}).translated(origin);
    };
    const auto colour = [&](QPoint p) { return frame.pixel(p) & 0xFFFFFF; };
    // An empty square is its colour to the last pixel; the neighbours' start beside it.
    const QRect d4 = device("d4"), e4 = device("e4");
    for (int y = d4.top(); y <= d4.bottom(); ++y)
      for (int x = d4.left(); x <= e4.right(); ++x)
        ASSERT_EQ(colour({x, y}), x <= d4.right() ? 0xC88C46u : 0xF0DCC8u) << x << "," << y;
    // The white king stands in the middle of e1, anti-aliased, inside the square.
    const QRect e1 = device("e1");
    QRect man;
    for (int y = e1.top(); y <= e1.bottom(); ++y)
      for (int x = e1.left(); x <= e1.right(); ++x)
        if (colour({x, y}) != 0xC88C46u) man |= QRect(x, y, 1, 1);
    ASSERT_FALSE(man.isEmpty());
    EXPECT_TRUE(e1.contains(man));
    EXPECT_LE(std::abs((man.left() - e1.left()) - (e1.right() - man.right())), 2);
    EXPECT_GT(man.width(), e1.width() / 2);
    EXPECT_EQ(colour(e1.topLeft()), 0xC88C46u);
    // Taps on the first and last device pixel of e2 hit e2, the next pixel f2.
    const QRect e2 = device("e2");
    TapDevicePixel(view, e2.topLeft());
    EXPECT_EQ(App->Selected, 0x14);
    TapDevicePixel(view, e2.bottomRight());
    EXPECT_EQ(App->Selected, -1);  // the same square again clears
    TapDevicePixel(view, e2.bottomRight() + QPoint(1, 0));
    EXPECT_EQ(App->Selected, 0x15);
    TapDevicePixel(view, e2.bottomRight() + QPoint(1, 0));
    EXPECT_EQ(App->Selected, -1);
  }
}

TEST_F(QtWindowTest, ScaledFrames) {
  Start();
  ASSERT_EQ(System->Window()->View()->devicePixelRatioF(), 1.0);
  Trigger(CmdBoardMarks);  // the plain picture
  ExpectScaledFrames(*System, {{{240, 320}, 1.0}, {{720, 960}, 3.0}, {{412, 600}, 412.0 / 240}});
}

// A display of two device pixels per widget pixel: ctest runs this test
// alone with QT_SCALE_FACTOR=2; elsewhere it is skipped.
TEST_F(QtWindowTest, ScaledFramesAtPixelRatio2) {
  if (qEnvironmentVariable("QT_SCALE_FACTOR") != QStringLiteral("2")) GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
  Start();
  ASSERT_EQ(System->Window()->View()->devicePixelRatioF(), 2.0);
  Trigger(CmdBoardMarks);
  ExpectScaledFrames(*System, {{{240, 320}, 2.0}, {{720, 960}, 6.0}, {{412, 600}, 2 * 412.0 / 240}});
}

TEST(QtScreenScale, EdgesAndTapsAgree) {
  for (const double factor : {1.0, 3.0, 1.7, 2.5, 0.75}) {
    const TScreenScale scale{factor};
    for (int x = 0; x < 320; ++x)
      for (int d = scale.Edge(x); d < scale.Edge(x + 1); ++d) ASSERT_EQ(scale.Logical(d + 0.5), x) << factor;
  }
  EXPECT_DOUBLE_EQ(TScreenScale::Fit({240, 320}, {1000, 960}).Factor, 3.0);
  EXPECT_DOUBLE_EQ(TScreenScale::Fit({240, 320}, {3840, 2160}).Factor, 6.75);
}

// Men drawn ahead in the background, also when the scale changes while they
// are under way, are the men drawn when first asked for.
TEST(QtPiecePictures, MenDrawnAheadAreTheMenDrawnOnDemand) {
  PiecePictures ahead, onDemand;
  const QSize size(41, 40);
  ahead.Prepare(QSize(90, 90));
  ahead.Prepare(size);
  ahead.Clear();
  ahead.Prepare(size);
  for (const uint8_t piece : {uint8_t(WhiteKing), uint8_t(BlackKing)}) {
    TSquareLook look;
    look.Piece = piece;
    look.Ground = 0xC88C46;
    EXPECT_EQ(ahead.Square(size, look), onDemand.Square(size, look)) << int(piece);
  }
}

TEST_F(QtWindowTest, FramesShowTheSquareColoursAtTheZoom) {
  Start();
  EXPECT_EQ(System->Window()->View()->size(), QSize(240 * Zoom, 320 * Zoom));
  QImage frame = Frame();
  EXPECT_EQ(FramePixel(frame, 4 * 30 + 3, 4 * 30 + 3), 0xF0DCC8u);  // e4, light
  EXPECT_EQ(FramePixel(frame, 3 * 30 + 3, 4 * 30 + 3), 0xC88C46u);  // d4, dark
  EXPECT_EQ(FramePixel(frame, 10, 300), 0xFFFFFFu);                 // under the status line
  // Nearest-neighbour zoom: each screen pixel is a block of equal pixels.
  for (int dy = 0; dy < Zoom; ++dy)
    for (int dx = 0; dx < Zoom; ++dx)
      EXPECT_EQ(frame.pixel(4 * 30 * Zoom + dx, 4 * 30 * Zoom + dy), frame.pixel(4 * 30 * Zoom, 4 * 30 * Zoom));
  Trigger(CmdBlue);
  frame = Frame();
  EXPECT_EQ(FramePixel(frame, 4 * 30 + 3, 4 * 30 + 3), 0xC8DCF0u);
  EXPECT_EQ(FramePixel(frame, 3 * 30 + 3, 4 * 30 + 3), 0x468CC8u);
  // The status line has its texts in black on white.
  bool dark = false;
  for (int x = 0; x < 75; ++x)
    for (int y = 248; y < 262; ++y) dark = dark || FramePixel(frame, x, y) < 0x404040;
  EXPECT_TRUE(dark);
}

// What the think draws over the status line (the thinking bar) is covered
// again, to the last device pixel, by the fields drawn after the engine's
// move: the status line is then the one a fresh paint gives.
TEST_F(QtWindowTest, AfterAThinkTheStatusLineIsAFreshPaintAtEveryScale) {
  Start();
  MainWindow* window = System->Window();
  ScreenView* view = window->View();
  for (const TScaleCase& c :
       {TScaleCase{{240, 320}, 1.0}, TScaleCase{{720, 960}, 3.0}, TScaleCase{{412, 600}, 412.0 / 240}}) {
    SCOPED_TRACE(c.Factor);
    const auto show = [&](QSize size) {
      window->resize(window->size() - view->size() + size);
      QApplication::processEvents();
      view->repaint();
    };
    show(c.View);
    ASSERT_DOUBLE_EQ(System->Canvas().Scale().Factor, c.Factor);
    // While the engine thinks the bar hides the clock: no digit shows above
    // it, the glyphs standing in their cells as a Windows font's do.
    DrawProgress(App->Window, 50);
    const TScreenScale& scale = System->Canvas().Scale();
    const QImage& canvas = System->Canvas().Image();
    for (int y = scale.Edge(ClockRect().Top); y < scale.Edge(BarTop()); ++y)
      for (int x = scale.Edge(BarLeft()); x < scale.Edge(BarLeft() + App->ProgressDib->Width); ++x)
        ASSERT_EQ(canvas.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    App->ChosenLevel = 1000;
    App->Controller->NewGame();
    ASSERT_TRUE(App->Controller->PlayMoveList("e2e4"));
    Trigger(CmdPlay);
    ASSERT_TRUE(WaitFor([] { return App->Controller->Boards->Count() == 2; }));
    Trigger(CmdStop);  // the clock stands still from here on
    QApplication::processEvents();
    const QRect status = System->Canvas().Scale().DeviceRect({0, 240, 240, 320});
    const QImage afterThink = System->Canvas().Image().copy(status);
    // A canvas of another scale, then of this one again: painted afresh.
    show(c.View + QSize(7, 7));
    show(c.View);
    ASSERT_DOUBLE_EQ(System->Canvas().Scale().Factor, c.Factor);
    const QImage fresh = System->Canvas().Image().copy(status);
    ASSERT_EQ(afterThink.size(), fresh.size());
    int differing = 0;
    QRect where;
    for (int y = 0; y < fresh.height(); ++y)
      for (int x = 0; x < fresh.width(); ++x)
        if (afterThink.pixel(x, y) != fresh.pixel(x, y)) {
          ++differing;
          where |= QRect(x, y + status.top(), 1, 1);
        }
    EXPECT_EQ(differing, 0) << "device pixels " << where.left() << "," << where.top() << " to " << where.right() << ","
                            << where.bottom();
  }
}

TEST_F(QtWindowTest, TapsPlayAMoveAndTheEngineReplies) {
  Start();
  Trigger(CmdBoardMarks);  // the plain picture
  Click("e2");
  EXPECT_EQ(App->Selected, 0x14);
  Click("e4");
  EXPECT_EQ(App->Controller->Boards->Count(), 1);
  QApplication::processEvents();
  Trigger(CmdPlay);
  ASSERT_TRUE(WaitFor([] { return App->Controller->Boards->Count() == 2; }));
  QApplication::processEvents();
  const QImage frame = Frame();
  const TChessBoard& board = App->Controller->CurrentBoard();
  for (int rank = 0; rank < 8; ++rank)
    for (int file = 0; file < 8; ++file) {
      const bool empty = PieceAt(board, -1, file, rank) == 0;
      EXPECT_EQ(Plain(frame, file, rank), empty) << file << "," << rank;
    }
  EXPECT_FALSE(App->LastMoveText.empty());
  EXPECT_TRUE(App->TimerRunning);
}

namespace {

// The value button has the focus once the dialog is up.
bool ValueHasFocus(QWidget* modal) {
  auto* dialog = qobject_cast<TemplateDialog*>(modal);
  QWidget* value = dialog != nullptr ? dialog->Item(2031) : nullptr;
  return value != nullptr && (value->hasFocus() || QApplication::focusWidget() == value);
}

}  // namespace

TEST_F(QtWindowTest, DragAndDropPlaysTheMove) {
  Start();
  Trigger(CmdBoardMarks);  // the plain picture
  ScreenView* view = System->Window()->View();
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, SquareCentre("g1"));
  QTest::mouseMove(view, SquareCentre("g1") + QPoint(0, -40 * Zoom));
  QTest::mouseMove(view, SquareCentre("f3") + QPoint(5, 5));
  ASSERT_TRUE(App->Dragging);
  // The knight follows the pointer; its square shows empty meanwhile.
  QImage frame = Frame();
  EXPECT_TRUE(Plain(frame, 6, 0));
  EXPECT_FALSE(Plain(frame, 5, 2));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, SquareCentre("f3"));
  EXPECT_EQ(App->Controller->GameMovesText(false), "1. Nf3 ");
  EXPECT_FALSE(App->Dragging);
  // Off the view the drag is cancelled.
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, SquareCentre("e7"));
  QTest::mouseMove(view, SquareCentre("e5"));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(-10, -10));
  EXPECT_EQ(App->Controller->Boards->Count(), 1);
  EXPECT_EQ(App->Selected, -1);
}

TEST_F(QtWindowTest, LevelDialogFromItsTemplate) {
  Start();
  QString shown;
  WhenModal(
      [&shown](QWidget* modal) {
        auto* dialog = qobject_cast<TemplateDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ELO"));
        auto* value = qobject_cast<QPushButton*>(dialog->Item(2031));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->text(), QStringLiteral("1800"));
        EXPECT_TRUE(value->hasFocus() || QApplication::focusWidget() == value);
        EXPECT_TRUE(value->isDefault());
        qobject_cast<QPushButton*>(dialog->Item(2032))->click();
        auto* upFast = qobject_cast<QPushButton*>(dialog->Item(2033));
        upFast->click();
        EXPECT_EQ(upFast->focusPolicy(), Qt::TabFocus);  // a click does not take the focus
        shown = value->text();
        QTest::keyClick(dialog, Qt::Key_Return);  // the default button closes
      },
      ValueHasFocus);
  Trigger(CmdLevel);
  EXPECT_EQ(shown, QStringLiteral("2050"));
  EXPECT_EQ(App->ChosenLevel, 2050);
  EXPECT_EQ(App->BlackName, "Zorvi 2050");
}

TEST_F(QtWindowTest, MovesListIsFullScreenAndScrolls) {
  Start();
  ASSERT_TRUE(App->Controller->PlayMoveList("e2e4 e7e5 g1f3"));
  WhenModal([this](QWidget* modal) {
    auto* dialog = qobject_cast<TemplateDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->size(), QSize(240 * Zoom, 320 * Zoom));
    auto* text = qobject_cast<QLabel*>(dialog->Item(2041));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QString::fromUtf8("1.\u00A0e4 e5 2.\u00A0Nf3 "));
    auto* scroll = dialog->findChild<QScrollBar*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->maximum(), 800);
    // One line of moves: the list does not scroll out of sight.
    EXPECT_EQ(System->GetItemTextHeight(dialog->DialogHandle(), 2041), text->heightForWidth(text->width()) / Zoom);
    scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_EQ(text->y(), 0);
    // A long text scrolls by lines.
    text->setText(QString(2000, QLatin1Char('x')).replace(QStringLiteral("xxxx"), QStringLiteral("xxx ")));
    scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(scroll->value(), 14);
    EXPECT_EQ(text->y(), -14 * Zoom);
    scroll->triggerAction(QAbstractSlider::SliderPageStepAdd);  // not a code the list knows
    EXPECT_EQ(scroll->value(), 14);
    // The wheel scrolls by lines, over the list (the text lets the pointer
    // through) as over its scroll bar.
    const int lines = QApplication::wheelScrollLines();
    for (QWidget* under : {text->parentWidget(), static_cast<QWidget*>(scroll)}) {
      const int before = scroll->value();
      const QPointF place(under->width() / 2.0, under->height() / 2.0);
      QWheelEvent down(place, under->mapToGlobal(place), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
      QApplication::sendEvent(under, &down);
      EXPECT_EQ(scroll->value(), before + 14 * lines);
      EXPECT_EQ(text->y(), -(before + 14 * lines) * Zoom);
      QWheelEvent up(place, under->mapToGlobal(place), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
      QApplication::sendEvent(under, &up);
      EXPECT_EQ(scroll->value(), before);
    }
    QTest::keyClick(dialog, Qt::Key_Return);  // the done button is the default
  });
  Trigger(CmdShowMoves);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(QtWindowTest, QuestionsAreModalBoxesOnTop) {
  Start();
  ASSERT_TRUE(App->Controller->PlayMoveList("e2e4"));
  WhenModal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("New game?"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    ClickButton(box, QStringLiteral("Cancel"));
  });
  Trigger(CmdNewGame);
  EXPECT_EQ(App->Controller->Boards->Count(), 1);
  WhenModal([](QWidget* modal) { ClickButton(modal, QStringLiteral("OK")); });
  Trigger(CmdNewGame);
  EXPECT_EQ(App->Controller->Boards->Count(), 0);
  WhenModal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->text(), QStringLiteral("1/2-1/2 {Draw}"));
    EXPECT_GE(box->width(), CaptionWidth(QStringLiteral("End of game")));
    ClickButton(box, QStringLiteral("OK"));
  });
  Trigger(CmdDraw);
  EXPECT_EQ(App->Result, "1/2-1/2 {Draw}");
}

TEST_F(QtWindowTest, LandscapeScreenTurnsOnRequest) {
  WhenModal([this](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("320 x 240 landscape. Rotate the screen?"));
    // Over the window, which is shown already.
    EXPECT_TRUE(System->Window() != nullptr && System->Window()->isVisible());
    EXPECT_EQ(box->parentWidget(), System->Window());
    ClickButton(box, QStringLiteral("OK"));
  });
  Start(320, 240);
  EXPECT_TRUE(App->RotatedAtStart);
  EXPECT_EQ(System->Canvas().Logical(), QSize(240, 320));
  EXPECT_EQ(App->BoardWidth, 240);
  EXPECT_EQ(System->Window()->View()->size(), QSize(240 * Zoom, 320 * Zoom));
}

// The window takes the largest zoom up to the one asked for (4 when none)
// at which it fits the desktop's available area, at the start and again
// after the screen is turned.
TEST_F(QtWindowTest, TheWindowFitsTheDesktopAtStartAndAfterATurn) {
  const struct {
    QSize Screen;
    int Asked;
    QSize Desktop;
    int AtStart, Turned;  // the zooms; Turned 0: no turn is offered
  } cases[] = {
      {{320, 240}, 0, {1920, 1080}, 4, 3}, {{320, 240}, 4, {1366, 768}, 2, 2}, {{320, 240}, 2, {1920, 1080}, 2, 2},
      {{240, 320}, 4, {1920, 1080}, 3, 0}, {{240, 320}, 8, {800, 600}, 1, 0},  {{240, 320}, 0, {1280, 1024}, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1x%2 zoom %3 on %4x%5")
                     .arg(c.Screen.width())
                     .arg(c.Screen.height())
                     .arg(c.Asked)
                     .arg(c.Desktop.width())
                     .arg(c.Desktop.height())
                     .toStdString());
    int zoomAsked = 0;
    if (c.Turned != 0)
      WhenModal([this, &zoomAsked](QWidget* modal) {
        zoomAsked = System->Zoom();
        ClickButton(modal, QStringLiteral("OK"));
      });
    Start(c.Screen.width(), c.Screen.height(), c.Asked, c.Desktop);
    if (c.Turned != 0) EXPECT_EQ(zoomAsked, c.AtStart);
    else EXPECT_EQ(System->Zoom(), c.AtStart);
    const int zoom = c.Turned != 0 ? c.Turned : c.AtStart;
    EXPECT_EQ(System->Zoom(), zoom);
    const QSize view = System->Canvas().Logical() * zoom;
    EXPECT_EQ(System->Window()->View()->size(), view);
    EXPECT_LE(view.height() + 60, c.Desktop.height());
    EXPECT_LE(view.width() + 16, c.Desktop.width());
    TearDown();
  }
}

TEST_F(QtWindowTest, LandscapeScreenKeptGetsTheSmallBoard) {
  WhenModal([](QWidget* modal) { ClickButton(modal, QStringLiteral("Cancel")); });
  Start(320, 240);
  EXPECT_FALSE(App->RotatedAtStart);
  EXPECT_EQ(App->BoardWidth, 176);
  QApplication::processEvents();
  const QImage frame = System->Window()->View()->grab().toImage();
  // a1 is dark, at the small board's bottom left (left margin 72); the
  // left edge of its picture, beside the rook and below the rank number,
  // is plain square.
  EXPECT_EQ(frame.pixel((72 + 1) * Zoom, (168 - 11) * Zoom) & 0xFFFFFF, 0xC88C46u);
  EXPECT_EQ(frame.pixel((72 - 1) * Zoom, (168 - 11) * Zoom) & 0xFFFFFF, 0xFFFFFFu);
}

// A window resized wider than tall turns the screen to landscape, as
// turning the handheld would, without a question; taller than wide turns it
// back. The window keeps the size it was given.
TEST_F(QtWindowTest, TheLayoutFollowsTheWindowsShapeAfterAResize) {
  Start();
  MainWindow* window = System->Window();
  ScreenView* view = window->View();
  const struct {
    QSize View;
    int ScreenWidth, BoardWidth;
  } cases[] = {{{900, 500}, 320, 176}, {{900, 880}, 320, 176}, {{500, 900}, 240, 240}, {{480, 480}, 240, 240}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.View.width());
    window->resize(window->size() - view->size() + c.View);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(view->size(), c.View);
    EXPECT_EQ(App->ScreenWidth, c.ScreenWidth);
    EXPECT_EQ(System->Canvas().Logical().width(), c.ScreenWidth);
    EXPECT_EQ(App->BoardWidth, c.BoardWidth);
  }
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // nothing asked
}

// A screen that keeps what it is handed.
class TRecordingScreen final : public TScreen {
 public:
  std::vector<uint32_t> Keys;
  std::vector<int> Steps;
  void Paint(DeviceHandle) override {}
  void Tap(WindowHandle, int, int) override {}
  void Key(WindowHandle, uint32_t key) override { Keys.push_back(key); }
  void Wheel(WindowHandle, int steps) override { Steps.push_back(steps); }
};

// The review's keys and the wheel reach a screen over the game.
TEST_F(QtWindowTest, ScreenKeysAndTheWheelReachTheTopScreen) {
  Start();
  MainWindow* window = System->Window();
  auto owned = std::make_unique<TRecordingScreen>();
  TRecordingScreen* screen = owned.get();
  PushScreen(App->Window, std::move(owned));
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_N,
                            Qt::Key_P, Qt::Key_Return})
    QTest::keyClick(window, key);
  EXPECT_EQ(screen->Keys,
            (std::vector<uint32_t>{KeyEscape, KeyHome, KeyEnd, KeyPageUp, KeyPageDown, KeyN, KeyP, KeyEnter}));
  QWidget* under = window->View();
  const QPointF place(10, 10);
  for (const int delta : {-120, 60, 60, 240}) {
    QWheelEvent turn(place, under->mapToGlobal(place), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &turn);
  }
  EXPECT_EQ(screen->Steps, (std::vector<int>{-1, 1, 2}));  // two half steps make one
  PopScreen(App->Window);
}

TEST_F(QtWindowTest, ArrowKeysAndEnterDriveTheCursor) {
  Start();
  Trigger(CmdBoardMarks);  // the plain picture
  MainWindow* window = System->Window();
  QTest::keyClick(window, Qt::Key_Right);
  QTest::keyClick(window, Qt::Key_Down);
  QTest::keyClick(window, Qt::Key_Down);
  EXPECT_TRUE(App->CursorVisible);
  EXPECT_EQ(App->CursorFile, 4);
  EXPECT_EQ(App->CursorRank, 1);
  QTest::keyClick(window, Qt::Key_Return);
  EXPECT_EQ(App->Selected, 0x14);
  QTest::keyClick(window, Qt::Key_Up);
  QTest::keyClick(window, Qt::Key_Up);
  QTest::keyClick(window, Qt::Key_Enter);
  EXPECT_EQ(App->Controller->Boards->Count(), 1);
  // The cursor frame is on the screen: black at e4's corner.
  const QImage frame = Frame();
  EXPECT_EQ(FramePixel(frame, 4 * 30, 4 * 30), 0u);
  EXPECT_EQ(FramePixel(frame, 4 * 30 + 1, 4 * 30 + 1), 0u);
  EXPECT_EQ(FramePixel(frame, 4 * 30 + 2, 4 * 30 + 2), 0xF0DCC8u);
}

TEST_F(QtWindowTest, ClockTimerCountsTheHumansTime) {
  Start();
  Click("e2");
  Click("e4");
  Trigger(CmdPlay);
  ASSERT_TRUE(WaitFor([] { return App->Controller->Boards->Count() == 2; }));
  ASSERT_TRUE(App->TimerRunning);
  ASSERT_TRUE(WaitFor([] { return App->ClockSeconds < 7200; }));
  Trigger(CmdTakeback);
  EXPECT_FALSE(App->TimerRunning);
}

TEST_F(QtWindowTest, PromotionDialogChoosesThePiece) {
  Start();
  ASSERT_TRUE(App->Controller->PlayMoveList("a2a4 h7h6 a4a5 h6h5 a5a6 h5h4 a6b7 h4h3"));
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<TemplateDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Promotion"));
    ClickButton(dialog, QStringLiteral("N"));
  });
  Click("b7");
  Click("a8");
  EXPECT_EQ(App->LastMoveText, "5  bxa8=N");
  EXPECT_EQ(PieceAt(App->Controller->CurrentBoard(), -1, 0, 7), WhiteKnight);
}

TEST_F(QtWindowTest, AboutBoxShowsTheIconAndTexts) {
  Start();
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<TemplateDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("About Zorvi"));
    QStringList texts;
    bool icon = false;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      texts << label->text();
      icon = icon || !label->pixmap().isNull();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Pocket Zorvi Trainer")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Version " ZORVI_VERSION)));
    EXPECT_TRUE(icon);
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  Trigger(CmdAbout);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The save dialog opens in the documents folder, the home folder when there
// is none, and never in the current folder.
TEST_F(QtWindowTest, SaveDialogOpensInTheDocumentsOrTheHomeFolder) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
  Start();
  const auto opensIn = [this] {
    QString folder;
    WhenModal([&folder](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      folder = dialog->directory().absolutePath();
      dialog->reject();
    });
    Trigger(CmdSavePgn);
    return folder;
  };
  EXPECT_EQ(opensIn(), QDir(home.path()).absolutePath());
  ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
  EXPECT_EQ(opensIn(), QDir(home.path() + QStringLiteral("/Documents")).absolutePath());
  App->LastSaveFolder = (home.path() + QStringLiteral("/gone")).toStdString();  // removed since
  EXPECT_EQ(opensIn(), QDir(home.path() + QStringLiteral("/Documents")).absolutePath());
  qputenv("HOME", oldHome);
  if (oldConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(QtWindowTest, SecondStartOnlyBringsTheFirstForward) {
  Start();
  System->Window()->showMinimized();
  QApplication::processEvents();
  ASSERT_TRUE(System->Window()->isMinimized());
  TQtOptions options;
  options.BlockingLoop = false;
  options.InstanceName = QStringLiteral("ZorviTest-%1-%2").arg(::getpid()).arg(Started);
  QtWindowSystem second(options);
  SetWindowSystem(&second);
  AppState* const first = App;
  RunApplication();
  SetWindowSystem(System.get());
  EXPECT_EQ(App, first);  // no second window, no second state
  EXPECT_EQ(second.Window(), nullptr);
  ASSERT_TRUE(WaitFor([this] { return !System->Window()->isMinimized(); }));
}

TEST(QtInstance, ASecondStartFindsTheFirst) {
  const QString name = QStringLiteral("ZorviInstance-%1").arg(::getpid());
  SingleInstance first(name);
  SingleInstance second(name);
  EXPECT_FALSE(second.IsRunning());
  int raised = 0;
  std::vector<std::string> taken;
  bool takes = true;
  first.Listen([&raised] { ++raised; },
               [&taken, &takes](const std::string& text) {
                 taken.push_back(text);
                 return takes;
               });
  EXPECT_TRUE(second.IsRunning());
  EXPECT_TRUE(second.AskRunningToRaise());
  const auto waitFor = [](const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < StateTimeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  waitFor([&raised] { return raised > 0; });
  EXPECT_EQ(raised, 1);
  // A text handed over waits for the first's answer, which its event loop
  // gives: the second start runs on a thread of its own here. A long text
  // arrives in pieces and is taken whole.
  std::string big(3 << 20, 'x');
  big.back() = 'y';
  for (const std::string& text : {std::string("1. e4 e5"), std::string(), big}) {
    for (const bool answer : {true, false}) {
      takes = answer;
      taken.clear();
      auto handed = std::async(std::launch::async, [&name, &text] { return SingleInstance(name).HandText(text); });
      waitFor([&handed] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
      EXPECT_EQ(handed.get(), answer);
      ASSERT_EQ(taken.size(), 1u);
      EXPECT_TRUE(taken[0] == text) << taken[0].size() << " bytes of " << text.size();
    }
  }
  SingleInstance other(name + QStringLiteral("-other"));
  EXPECT_FALSE(other.IsRunning());
  EXPECT_FALSE(other.HandText("1. e4"));
}

// A second start of the program hands its position or game to the running
// trainer, which reads it as a paste, and ends with 0 when it was taken; a
// trainer on another display is another desktop.
TEST_F(QtWindowTest, ASecondStartHandsItsGameToTheFirst) {
  const QByteArray oldDisplay = qgetenv("DISPLAY");
  const QString display = QStringLiteral(":zorvi-test-%1").arg(::getpid());
  qputenv("DISPLAY", display.toUtf8());
  const QString name = DefaultInstanceName();
  EXPECT_TRUE(name.contains(QString::number(::getpid())) && !name.contains(QLatin1Char(':'))) << name.toStdString();
  TQtOptions options;
  options.Zoom = Zoom;
  options.Desktop = {1920, 1080};
  options.BlockingLoop = false;
  options.InstanceName = name;
  System = std::make_unique<QtWindowSystem>(options);
  SetWindowSystem(System.get());
  RunApplication();
  ASSERT_NE(App, nullptr);
  QTemporaryDir folder;
  const QString game = folder.path() + QStringLiteral("/game.pgn");
  {
    QFile file(game);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Event \"?\"]\n\n1. d4 d5 2. c4 *\n");
  }
  const auto secondStart = [&display](const QStringList& arguments, const QString& onDisplay) {
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), onDisplay);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(environment);
    second.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zorvi"), arguments);
    QElapsedTimer clock;
    clock.start();
    while (second.state() != QProcess::NotRunning && clock.elapsed() < StateTimeoutMs)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (second.state() != QProcess::NotRunning) second.kill();
    second.waitForFinished();
    QApplication::processEvents();
    return std::pair{second.exitCode(), second.readAllStandardError().toStdString()};
  };
  const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
  auto [code, error] = secondStart({QStringLiteral("--fen"), QString::fromStdString(fen)}, display);
  EXPECT_EQ(code, 0) << error;
  ASSERT_TRUE(WaitFor([&fen] { return App->Controller->CurrentFen() == fen; }));
  std::tie(code, error) = secondStart({game}, display);
  EXPECT_EQ(code, 0) << error;
  ASSERT_TRUE(WaitFor([] { return App->Controller->GameMovesText(false) == "1. d4 d5 2. c4 "; }));
  // A refusal is the running trainer's to show; the game stays.
  QString refusal;
  WhenModal([&refusal](QWidget* modal) {
    refusal = qobject_cast<QMessageBox*>(modal) != nullptr ? qobject_cast<QMessageBox*>(modal)->windowTitle() : "";
    ClickButton(modal, QStringLiteral("OK"));
  });
  std::tie(code, error) = secondStart({QStringLiteral("--fen"), QStringLiteral("8/8/8/8/8/8/8/8 w - - 0 1")}, display);
  EXPECT_EQ(code, 0) << error;
  ASSERT_TRUE(WaitFor([&refusal] { return !refusal.isEmpty(); }));
  EXPECT_EQ(refusal, QStringLiteral("Set up position"));
  EXPECT_EQ(App->Controller->GameMovesText(false), "1. d4 d5 2. c4 ");
  // On another display the trainer there is asked; one that does not take
  // the game makes the second start say so and fail.
  const QString other = display + QStringLiteral(".1");
  qputenv("DISPLAY", other.toUtf8());
  SingleInstance refusing(DefaultInstanceName());
  qputenv("DISPLAY", display.toUtf8());
  ASSERT_NE(refusing.Name(), name);
  int refused = 0;
  refusing.Listen({}, [&refused](const std::string&) { return ++refused, false; });
  std::tie(code, error) = secondStart({game}, other);
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(
      QString::fromStdString(error).endsWith(QStringLiteral("\nzorvi: the running trainer did not take the game\n")) ||
      error == "zorvi: the running trainer did not take the game\n")
      << error;
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(App->Controller->GameMovesText(false), "1. d4 d5 2. c4 ");
  if (oldDisplay.isEmpty()) qunsetenv("DISPLAY");
  else qputenv("DISPLAY", oldDisplay);
}

// On the practice screen the disabled Show and Next (before a try) have
// their texts greyed on the enabled Close's baseline, and nothing of the
// game's board is left above the prompt.
TEST_F(QtWindowTest, PracticeButtonTextsShareOneBaselineOverACoveredBoard) {
  Start();
  TWorker worker(App->Window, CreateEngineAnalyser());
  TPracticeScreen screen(worker, TPracticeSetup{}, 240, 320);
  const DeviceHandle device = Ws().GetDC(App->Window);
  screen.Paint(device);
  Ws().ReleaseDC(App->Window, device);
  QApplication::processEvents();
  const QImage frame = Frame();
  for (int x = 0; x < 240; ++x) ASSERT_EQ(FramePixel(frame, x, 0), 0xFFFFFFu) << x;  // was rank 8
  const TPracticeLayout layout = ComputePracticeLayout(240, 320);
  // The lowest device row with ink inside a button's frame, and the darkest grey there.
  const auto lowestInk = [&](const TRect& b, uint32_t& darkest) {
    int lowest = -1;
    darkest = 0xFF;
    for (int y = (b.Top + 2) * Zoom; y < (b.Bottom - 2) * Zoom; ++y)
      for (int x = (b.Left + 2) * Zoom; x < (b.Right - 2) * Zoom; ++x) {
        const uint32_t grey = frame.pixel(x, y) & 0xFF;
        if (grey >= 0xF0) continue;
        lowest = y;
        darkest = std::min(darkest, grey);
      }
    return lowest;
  };
  uint32_t showGrey = 0, closeGrey = 0;
  const int show = lowestInk(layout.Buttons[0], showGrey), close = lowestInk(layout.Buttons[2], closeGrey);
  ASSERT_GE(show, 0);
  ASSERT_GE(close, 0);
  EXPECT_NEAR(show, close, 1);
  EXPECT_LT(closeGrey, 0x40u);
  EXPECT_GE(showGrey, 0x90u);
}

TEST(QtFonts, CellHeightsFit) {
  for (const int height : {14, 18}) {
    const QFont font = ResolveFont("Tahoma", height);
    EXPECT_LE(QFontMetrics(font).height(), height);
    EXPECT_GE(QFontMetrics(font).height(), height - 4);
  }
  // Where Tahoma is missing the system's sans font serves.
  const QFont missing = ResolveFont("NoSuchFaceAnywhere", 14);
  EXPECT_NE(QFontInfo(missing).family(), QStringLiteral("NoSuchFaceAnywhere"));
}

// The coach's review runs on its worker while the window takes a resize and
// a repaint; Stop ends it and the screen shows what was reviewed.
TEST_F(QtWindowTest, AReviewRunsBesideTheWindowAndStopEndsIt) {
  struct TScriptedCoach {
    TScriptedCoach() { CoachServices.MakeAnalyser = MakeScripted; }
    ~TScriptedCoach() { CoachServices.MakeAnalyser = CreateEngineAnalyser; }
  } scripted;
  Script.Clear();
  Script.BlockAt = 3;
  Start();
  ASSERT_TRUE(App->Controller->PlayMoveList("e2e4 e7e5 g1f3 b8c6"));
  RedrawAll(App->Window);
  Trigger(CmdReviewGame);
  // The worker waits inside the fourth analysis.
  ASSERT_TRUE(Script.WaitBlocked());
  EXPECT_NE(Script.Thread, std::this_thread::get_id());
  MainWindow* window = System->Window();
  ScreenView* view = window->View();
  const double scale = view->Scale();
  window->resize(window->size() - view->size() + QSize(300, 400));
  EXPECT_TRUE(WaitFor([view, scale] { return view->Scale() != scale; }));
  EXPECT_DOUBLE_EQ(System->Canvas().Scale().Factor, 1.25 * view->devicePixelRatioF());
  view->repaint();
  EXPECT_FALSE(view->Invalid());  // the program painted the screen at the new scale
  EXPECT_EQ(System->Canvas().Image().size(), QSize(300, 400) * view->devicePixelRatioF());
  EXPECT_TRUE(CoachBusy());
  EXPECT_FALSE(ReviewScreenOpen());
  Trigger(CmdStop);
  ASSERT_TRUE(WaitFor([] { return ReviewScreenOpen(); }));
  EXPECT_FALSE(CoachBusy());
  EXPECT_EQ(ShownReview()->Sheet().Review.Plies.size(), 2u);
  EXPECT_EQ(App->Controller->Ply(), 4);
}

// The wheel reaches the top screen in whole steps: a touchpad's small turns
// add up, and a turn towards the user counts down.
TEST_F(QtWindowTest, TheWheelReachesTheTopScreenInWholeSteps) {
  struct TWheelScreen final : TScreen {
    explicit TWheelScreen(std::vector<int>& steps) : Steps(steps) {}
    void Paint(DeviceHandle) override {}
    void Tap(WindowHandle, int, int) override {}
    void Wheel(WindowHandle, int steps) override { Steps.push_back(steps); }
    std::vector<int>& Steps;
  };
  Start();
  std::vector<int> steps;
  PushScreen(App->Window, std::make_unique<TWheelScreen>(steps));
  ScreenView* view = System->Window()->View();
  const QPointF place(20, 20);
  for (const int eighths : {240, 60, 60, -120}) {
    QWheelEvent event(place, view->mapToGlobal(place), QPoint(), QPoint(0, eighths), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
  }
  EXPECT_EQ(steps, (std::vector<int>{2, 1, -1}));
}
