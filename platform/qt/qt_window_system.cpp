/*
 * Carries a window-procedure style interface over to Qt: one main window, modal dialogs built from
 * templates, menus, timers, drawing, clipboard and file dialogs. RegisterClass must store the
 * window procedure before CreateWindow makes the window and sends it MsgCreate; from then on
 * input, paint requests, timer ticks and menu commands reach the procedure through Deliver, until
 * DestroyWindow closes that path. Drawing goes into the Screen object, while Dirty gathers the
 * touched area, which is shown when the last open device is released. Dialogs are found by handle
 * in Dialogs, an entry living as long as its DialogBox call. The zoom is chosen to fit the desktop
 * at the start and again when the screen is turned.
 */
#include "platform/qt/qt_window_system.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <future>
#include <map>
#include <vector>

#include "platform/qt/help_window.h"
#include "platform/qt/screen_fonts.h"
#include "platform/qt/screen_widget.h"
#include "platform/qt/single_instance.h"
#include "platform/qt/template_dialog.h"
#include "ui/menu.h"

namespace {

constexpr WindowHandle MainHandle = 1;
constexpr WindowHandle RunningHandle = 2;  // the window of another instance
constexpr DeviceHandle ScreenDevice = 1;
// Both margins are added to the zoomed screen in FittingZoom, so they are in the same units as the
// desktop's available geometry and do not grow with the zoom.
constexpr int DesktopMarginX = 16;  // window frame
constexpr int DesktopMarginY = 60;  // title and menu bar
constexpr const char* FileScheme = "file:";
constexpr const char* DesktopViewer = "peghelp.exe";  // the help viewer: here, the desktop's

// ChangeDisplay is handed out as a plain function pointer and gets no object, so it finds its
// window system here. The constructor sets it and the destructor clears it.
QtWindowSystem* Current = nullptr;  // for the display-settings function

// The length is passed along, so a zero byte inside the text does not cut it short.
QString Text(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Texts keep the handheld's line ends; Qt wants plain ones.
QString BoxText(const std::string& text) { return Text(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// A message box as wide as its caption needs beside the title bar's icon and
// buttons, so the window manager does not cut the caption.
void KeepCaptionWhole(QMessageBox& box) {
  // The widening relies on QMessageBox laying itself out in a grid. With any other layout the box
  // keeps its own width.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const int width = CaptionWidth(box.windowTitle());
  // The spacer takes a new row below the last one and spans all columns; its height is 0, so it
  // sets a least width without adding visible space.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace

// Measures with the font Qt has registered for title bars, not the application's general font,
// then adds a fixed allowance for what stands beside the caption.
int CaptionWidth(const QString& caption) {
  return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption) + TitleBarAllowance;
}

// The resources live in a static library: they are registered by hand.
static void InitResources() { Q_INIT_RESOURCE(qt_resources); }

namespace {

// The first picture a process reads sets up Qt's image readers, a
// millisecond or more. A QImage may be read off the GUI thread: on Qt's
// pool, ahead of the men. The pixmap is made on the GUI thread.
std::future<QImage> ReadProgramIcon() {
  // The registration has to come before the task starts, since the worker opens the icon by its
  // resource path.
  InitResources();
  // A packaged_task can be moved but not copied, while the pool's callable may be copied; the
  // shared pointer makes the lambda copyable and keeps the task alive until it has run.
  auto read = std::make_shared<std::packaged_task<QImage()>>([] { return QImage(QStringLiteral(":/zorvi/icon.png")); });
  std::future<QImage> icon = read->get_future();
  QThreadPool::globalInstance()->start([read] { (*read)(); });
  return icon;
}

}  // namespace

// Screen is built in the initialiser list because FittingZoom, called in the body, reads its
// logical size.
QtWindowSystem::QtWindowSystem(const TQtOptions& options)
    : Options(options), Screen(QSize(options.ScreenWidth, options.ScreenHeight)) {
  // Set before anything else, so a later instance takes over the display-settings function from an
  // earlier one.
  Current = this;
  ZoomFactor = FittingZoom();
  // The icon is read, the men are drawn and the font configuration is read
  // on worker threads while the program starts and the window is made; the
  // fonts are loaded before the first text (LoadScreenFonts).
  IconRead = ReadProgramIcon();
  const QScreen* desktop = QGuiApplication::primaryScreen();
  // The men are wanted in device pixels: a zoom of 2 on a display with a pixel ratio of 1.5
  // announces a scale of 3.0. Without a known display the ratio counts as 1.
  Screen.Expect(ZoomFactor * (desktop != nullptr ? desktop->devicePixelRatio() : 1.0));
  PreloadScreenFonts();
  Instance =
      std::make_unique<SingleInstance>(options.InstanceName.isEmpty() ? DefaultInstanceName() : options.InstanceName);
}

QtWindowSystem::~QtWindowSystem() {
  // The main window goes first, while Screen, whose address it was given, still exists. Its Qt
  // children, such as the help window and any timers left, go with it.
  delete Main;
  // Another instance may have replaced the pointer meanwhile; that one must stay reachable.
  if (Current == this) Current = nullptr;
}

const QPixmap& QtWindowSystem::ProgramPixmap() {
  // The first call waits for the worker if the image is still being read. get() leaves the future
  // invalid, so later calls return the stored pixmap, and an icon that could not be read stays
  // null without a second try. Call it on the GUI thread, where pixmaps are made.
  if (Icon.isNull() && IconRead.valid()) Icon = QPixmap::fromImage(IconRead.get());
  return Icon;
}

// Tries zooms downwards and takes the first that fits in both directions. For a logical screen of
// 240 by 320 and a room of 1920 by 1040, zoom 4 needs 1280 + 60 = 1340 in height and fails, while
// zoom 3 needs 736 by 1020 and is taken, provided the search starts at 3 or more.
int QtWindowSystem::FittingZoom() const {
  QSize room = Options.Desktop;
  if (room.isEmpty()) {
    const QScreen* desktop = QGuiApplication::primaryScreen();
    // With no display to measure, the requested zoom is taken unchecked, but never below 1.
    if (desktop == nullptr) return std::max(1, Options.Zoom);
    room = desktop->availableGeometry().size();
  }
  // A requested zoom is an upper limit, not a promise: a smaller one is used when it does not fit.
  for (int zoom = Options.Zoom > 0 ? Options.Zoom : MaxZoom; zoom > 1; --zoom)
    if (Screen.Logical().width() * zoom + DesktopMarginX <= room.width() &&
        Screen.Logical().height() * zoom + DesktopMarginY <= room.height())
      return zoom;
  // The least zoom is returned even when the window is larger than the desktop at that size.
  return 1;
}

TemplateDialog* QtWindowSystem::OpenDialog() const {
  // Searches from the end backwards and passes over dialogs that have ended but are still listed,
  // because their DialogBox call has not yet returned from exec.
  for (auto it = Dialogs.end(); it != Dialogs.begin();) {
    --it;
    if (!it.value().Ended) return it.value().Dialog;
  }
  return nullptr;
}

// The pointer leads into the container itself, so use it at once and do not keep it across calls
// that may open or close a dialog. An unknown handle gives null, which turns the item and scroll
// functions below into no-ops or zero results.
QtWindowSystem::TOpenDialog* QtWindowSystem::FindDialog(WindowHandle handle) {
  auto it = Dialogs.find(handle);
  return it == Dialogs.end() ? nullptr : &it.value();
}

void QtWindowSystem::Deliver(uint32_t message, uintptr_t first, intptr_t second) {
  // Qt may still send events before a procedure is registered or after the window has been
  // destroyed; they are dropped here.
  if (Procedure == nullptr || Destroyed) return;
  Procedure(MainHandle, message, first, second);
}

WindowHandle QtWindowSystem::FindWindow(const std::string&) { return Instance->IsRunning() ? RunningHandle : 0; }

void QtWindowSystem::SetForegroundWindow(WindowHandle window) {
  // The window of another instance cannot be touched directly, so that instance is asked to raise
  // itself.
  if (window == RunningHandle) Instance->AskRunningToRaise();
  else if (window == MainHandle && Main != nullptr) {
    Main->showNormal();
    Main->raise();
    Main->activateWindow();
  }
}

bool QtWindowSystem::SendText(WindowHandle window, const std::string& text) {
  if (window == RunningHandle) return Instance->HandText(text);
  if (window != MainHandle || Procedure == nullptr || Destroyed) return false;
  // The procedure gets the address of the caller's string, valid during this call alone; a
  // receiver that wants the text later must copy it. A non-zero result means the text was
  // accepted.
  return Procedure(MainHandle, MsgCopyData, 0, reinterpret_cast<intptr_t>(&text)) != 0;
}

bool QtWindowSystem::RegisterClass(const std::string&, WindowProc procedure) {
  Procedure = procedure;
  return procedure != nullptr;
}

WindowHandle QtWindowSystem::CreateWindow(const std::string&, const std::string& title) {
  Main = new MainWindow(&Screen, ZoomFactor);
  Main->setWindowTitle(Text(title));
  Main->setWindowIcon(QIcon(ProgramPixmap()));
  Main->Deliver = [this](uint32_t message, uintptr_t first, intptr_t second) {
    // A close request skips the program's procedure and goes straight to the default handling,
    // which destroys the window; the procedure then hears of it through MsgDestroy.
    if (message == MsgClose) DefaultWindowProc(MainHandle, MsgClose, first, second);
    else Deliver(message, first, second);
  };
  Main->View()->PaintProgram = [this] { Deliver(MsgPaint, 0, 0); };
  Main->View()->Reshaped = [this] { FollowViewShape(); };
  Main->View()->Pointer = [this](uint32_t message, int x, int y) {
    // Both coordinates are packed into one number, x in the low 16 bits and y in the next 16: x =
    // 5, y = 3 gives 3 * 65536 + 5 = 196613. Moves are told apart from the other pointer messages
    // by a first value of 1.
    Deliver(message, message == MsgMouseMove ? 1 : 0, intptr_t((x & 0xFFFF) | ((y & 0xFFFF) << 16)));
  };
  // The step count may be negative; widening it as a signed number first lets the receiver cast it
  // back with its sign.
  Main->View()->Wheel = [this](int steps) { Deliver(MsgMouseWheel, uintptr_t(intptr_t(steps)), 0); };
  // Calls from a later instance arrive here: a plain request raises the window, while a handed
  // text raises it and then goes to the procedure, whose verdict is returned.
  Instance->Listen([this] { SetForegroundWindow(MainHandle); },
                   [this](const std::string& text) {
                     SetForegroundWindow(MainHandle);
                     return SendText(MainHandle, text);
                   });
  // Sent last, when Main and its callbacks are in place, so the procedure can already build menus
  // and start timers. It is called directly and therefore needs an earlier RegisterClass with a
  // procedure.
  Procedure(MainHandle, MsgCreate, 0, 0);
  return MainHandle;
}

void QtWindowSystem::ShowWindow(WindowHandle) {
  if (Main == nullptr || Destroyed) return;
  // The fonts have to be there before the window is shown and its first text painted.
  LoadScreenFonts();
  Main->resize(Main->sizeHint());
  Main->show();
}

void QtWindowSystem::UpdateWindow(WindowHandle) {
  if (Main == nullptr || Destroyed) return;
  // repaint() paints before it returns, unlike update(), so the caller can count on the picture
  // being on the display. A view with nothing outstanding is left alone.
  if (Main->View()->Invalid() && Main->isVisible()) Main->View()->repaint();
}

void QtWindowSystem::RunMessageLoop() {
  // A quit asked for during start-up comes before any loop exists, and Qt's exit would not stop a
  // loop started later; QuitPending keeps it from starting.
  if (!Options.BlockingLoop || QuitPending) return;
  QApplication::exec();
}

intptr_t QtWindowSystem::DefaultWindowProc(WindowHandle window, uint32_t message, uintptr_t first, intptr_t) {
  if (window != MainHandle) return 0;
  // The low four bits of a system command are masked off before the comparison, so SysClose
  // matches whatever they hold.
  if (message == MsgClose || (message == MsgSysCommand && (first & 0xFFF0) == SysClose)) DestroyWindow();
  return 0;
}

void QtWindowSystem::DestroyWindow() {
  if (Destroyed) return;
  // The timers go first, so no tick reaches the procedure while it is taking itself down.
  for (QTimer* timer : Timers) delete timer;
  Timers.clear();
  // Called while Destroyed is still false, so the handler can still use functions that refuse to
  // work afterwards, such as SendText or ShowHelpWindow.
  if (Procedure != nullptr) Procedure(MainHandle, MsgDestroy, 0, 0);
  Destroyed = true;
  if (Main != nullptr) Main->CloseForGood();
}

bool QtWindowSystem::PostMessage(WindowHandle window, uint32_t message, uintptr_t first, intptr_t second) {
  QObject* target = nullptr;
  if (window == MainHandle) target = Main;
  else if (TOpenDialog* open = FindDialog(window)) target = open->Dialog;
  if (target == nullptr) return false;
  // Qt's queue takes ownership of the event and delivers it from the event loop, not during this
  // call. If the target is deleted first, Qt discards the event, so messages to a closed dialog
  // vanish with it.
  QCoreApplication::postEvent(target, new MessageEvent(message, first, second));
  return true;
}

void QtWindowSystem::PostQuitMessage(int code) {
  QuitPending = true;
  // Without a loop of ours (tests) an exit would end every later modal loop at once.
  if (Options.BlockingLoop) QCoreApplication::exit(code);
}

bool QtWindowSystem::CreateMenuBar(WindowHandle, int resource) {
  if (Main == nullptr || resource != MenuBarResource) return false;
  QMenuBar* bar = Main->menuBar();
  // The stack of popups being filled: entries go into the top one. A Popup inside another becomes
  // its submenu, and EndPopup returns to the menu around it; with an empty stack a Popup hangs on
  // the bar itself.
  std::vector<QMenu*> open;
  for (int i = 0; i < MenuBarEntryCount; ++i) {
    const TMenuEntry& entry = MenuBar[i];
    switch (entry.Kind) {
      case TMenuEntryKind::Popup:
        open.push_back(open.empty() ? bar->addMenu(QString::fromUtf8(entry.Text))
                                    : open.back()->addMenu(QString::fromUtf8(entry.Text)));
        break;
      case TMenuEntryKind::EndPopup:
        if (!open.empty()) open.pop_back();
        break;
      case TMenuEntryKind::Separator:
        if (!open.empty()) open.back()->addSeparator();
        break;
      case TMenuEntryKind::Command:
      case TMenuEntryKind::Check: {
        // A command outside any popup has no menu to go into and is skipped.
        if (open.empty()) break;
        QAction* action = open.back()->addAction(QString::fromUtf8(entry.Text));
        action->setCheckable(entry.Kind == TMenuEntryKind::Check);
        const int id = entry.Id;
        // The id kept in the action is how CheckMenuItem and EnableMenuItem find it again.
        action->setData(id);
        if (entry.Shortcut != nullptr) action->setShortcut(QKeySequence(QString::fromUtf8(entry.Shortcut)));
        QObject::connect(action, &QAction::triggered, Main, [this, id] { Deliver(MsgCommand, uintptr_t(id), 0); });
        break;
      }
    }
  }
  return true;
}

void QtWindowSystem::CheckMenuItem(WindowHandle, int id, bool checked) {
  if (Main == nullptr) return;
  for (QAction* action : Main->menuBar()->findChildren<QAction*>())
    if (action->isCheckable() && action->data().toInt() == id) action->setChecked(checked);
}

void QtWindowSystem::EnableMenuItem(WindowHandle, int id, bool enabled) {
  if (Main == nullptr) return;
  // Submenu titles and separators carry no id, and their empty data reads as 0; they are left out
  // so that an id of 0 cannot match them.
  for (QAction* action : Main->menuBar()->findChildren<QAction*>())
    if (action->menu() == nullptr && !action->isSeparator() && action->data().toInt() == id)
      action->setEnabled(enabled);
}

int QtWindowSystem::GetSystemMetrics(int index) {
  if (index == MetricScreenWidth) return Screen.Logical().width();
  if (index == MetricScreenHeight) return Screen.Logical().height();
  return 0;
}

void QtWindowSystem::SetTimer(WindowHandle, uint32_t id, uint32_t periodMs) {
  if (Main == nullptr) return;
  // The reference points at the map's own slot, which is null for a new id. A known id keeps its
  // timer and connection and just restarts with the new period, so ticks are not doubled.
  QTimer*& timer = Timers[id];
  if (timer == nullptr) {
    timer = new QTimer(Main);
    QObject::connect(timer, &QTimer::timeout, Main, [this, id] { Deliver(MsgTimer, id, 0); });
  }
  timer->start(int(periodMs));
}

void QtWindowSystem::KillTimer(WindowHandle, uint32_t id) {
  auto it = Timers.find(id);
  if (it == Timers.end()) return;
  delete it.value();
  Timers.erase(it);
}

DeviceHandle QtWindowSystem::BeginPaint(WindowHandle) {
  // Devices are counted, not created: all share the one screen, and nested GetDC or BeginPaint
  // calls delay the showing until the outermost is released.
  ++OpenDevices;
  return ScreenDevice;
}

void QtWindowSystem::EndPaint(WindowHandle window, DeviceHandle device) { ReleaseDC(window, device); }

DeviceHandle QtWindowSystem::GetDC(WindowHandle) {
  ++OpenDevices;
  return ScreenDevice;
}

void QtWindowSystem::ReleaseDC(WindowHandle, DeviceHandle) {
  // The count stops at zero, so a surplus release cannot unbalance later pairs.
  if (OpenDevices > 0) --OpenDevices;
  if (OpenDevices > 0 || Dirty.isEmpty()) return;
  const QRect area = Dirty;
  // Emptied before the view is called, so anything drawn while the area is being shown starts a
  // fresh area and is not lost.
  Dirty = QRect();
  if (Main != nullptr && !Destroyed) Main->View()->ShowNow(area);
}

void QtWindowSystem::MarkDrawn(const TRect& area) {
  // Right and Bottom lie just outside the area: Left 10 and Right 30 give a width of 20.
  const QRect drawn(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top);
  // The part beyond the logical screen is cut off, and the union is one enclosing rectangle, so
  // two distant small drawings also show what lies between them.
  Dirty = Dirty.united(drawn.intersected(QRect(QPoint(0, 0), Screen.Logical())));
}

void QtWindowSystem::BlitBits(DeviceHandle, int x, int y, int width, int height, const uint8_t* pixels, int stride) {
  Screen.Blit(x, y, width, height, pixels, stride);
  MarkDrawn({x, y, x + width, y + height});
}

void QtWindowSystem::DrawSquare(DeviceHandle, const TRect& rect, const TSquareLook& look) {
  Screen.Square(rect, look);
  MarkDrawn(rect);
}

void QtWindowSystem::DrawMan(DeviceHandle, const TRect& rect, uint8_t piece, int32_t theme) {
  Screen.Man(rect, piece, theme);
  MarkDrawn(rect);
}

void QtWindowSystem::FillRect(DeviceHandle, const TRect& rect, uint32_t colour) {
  Screen.Fill(rect, colour);
  MarkDrawn(rect);
}

void QtWindowSystem::ShadeRect(DeviceHandle, const TRect& rect, uint32_t colour, int opacity) {
  Screen.Shade(rect, colour, opacity);
  MarkDrawn(rect);
}

void QtWindowSystem::FillPolygon(DeviceHandle, const TPoint* points, int count, uint32_t colour) {
  if (count <= 0) return;
  Screen.Polygon(points, count, colour);
  TRect bounds{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (int i = 1; i < count; ++i) {
    bounds.Left = std::min(bounds.Left, points[i].X);
    bounds.Top = std::min(bounds.Top, points[i].Y);
    bounds.Right = std::max(bounds.Right, points[i].X);
    bounds.Bottom = std::max(bounds.Bottom, points[i].Y);
  }
  // The points are in fractions of a pixel, PointUnit to each, and integer division drops the
  // remainder, so the bounds are widened to cover partly touched pixels. With a PointUnit of 16, x
  // from 40 to 100 gives 2 - 1 = 1 and 6 + 2 = 8.
  MarkDrawn({bounds.Left / PointUnit - 1, bounds.Top / PointUnit - 1, bounds.Right / PointUnit + 2,
             bounds.Bottom / PointUnit + 2});
}

void QtWindowSystem::DrawText(DeviceHandle, const std::string& text, const TRect& rect, uint32_t align,
                              const TFontStyle& font) {
  Screen.Text(text, rect, align, font);
  MarkDrawn(rect);
}

void QtWindowSystem::DrawLabel(DeviceHandle, const std::string& text, const TRect& rect, uint32_t colour,
                               uint32_t align, const TFontStyle& font) {
  Screen.Label(text, rect, colour, align, font);
  MarkDrawn(rect);
}

int QtWindowSystem::DevicePixels(int screenPixels) { return Screen.Scale().Edge(screenPixels); }

int QtWindowSystem::MessageBox(WindowHandle, const std::string& text, const std::string& caption, uint32_t style) {
  LoadScreenFonts();
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // The tests run in turn and the last match wins, so a style with several icon bits shows the
  // information icon before the question and the question before the stop sign.
  if (style & BoxIconStop) icon = QMessageBox::Critical;
  if (style & BoxIconQuestion) icon = QMessageBox::Question;
  if (style & BoxIconInformation) icon = QMessageBox::Information;
  // The low four bits hold one button choice as a number, so they are compared as a whole and not
  // tested bit by bit.
  const bool question = (style & 0xF) == BoxOkCancel;
  const bool yesNo = (style & 0xF) == BoxYesNo;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  if (question) buttons = QMessageBox::Ok | QMessageBox::Cancel;
  if (yesNo) buttons = QMessageBox::Yes | QMessageBox::No;
  QMessageBox box(icon, Text(caption), BoxText(text), buttons, Main);
  box.setWindowIcon(QIcon(ProgramPixmap()));
  KeepCaptionWhole(box);
  // The flag is set before showing because changing window flags hides a visible window. The box
  // is shown ahead of exec so that raising and activating have a window to act on.
  if (style & BoxTopmost) {
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.show();
    box.raise();
    box.activateWindow();
  }
  const int answer = box.exec();
  // Anything but a clear Yes counts as No.
  if (yesNo) return answer == QMessageBox::Yes ? IdYes : IdNo;
  if (answer == QMessageBox::Ok) return IdOk;
  if (answer == QMessageBox::Cancel) return IdCancel;
  return question ? IdCancel : IdOk;
}

int QtWindowSystem::DialogBox(WindowHandle, const TDialogTemplate& dialog, DialogProc procedure) {
  LoadScreenFonts();
  const WindowHandle handle = NextDialog++;
  // Before the main window exists there is no view to ask, and the chosen zoom serves as the
  // scale.
  const double scale = Main != nullptr ? Main->View()->Scale() : double(ZoomFactor);
  auto* shown = new TemplateDialog(Main, dialog, procedure, handle, scale, Screen.Logical(), ProgramPixmap());
  shown->setWindowIcon(QIcon(ProgramPixmap()));
  // Entered before MsgInitDialog is sent, since the procedure may already set item texts or end
  // the dialog by its handle.
  Dialogs.insert(handle, TOpenDialog{shown, false, 0});
  shown->Send(MsgInitDialog, 0, 0);
  if (Main != nullptr) {
    // Centred on the view after the initialisation, when the dialog may have changed its size.
    const QPoint centre = Main->View()->mapToGlobal(Main->View()->rect().center());
    shown->move(centre - QPoint(shown->width() / 2, shown->height() / 2));
  }
  // A procedure may call EndDialog while handling MsgInitDialog; running exec afterwards would
  // open a dialog that has already ended. The entry is looked up afresh because the procedure may
  // have opened other dialogs in between.
  if (!Dialogs[handle].Ended) shown->exec();
  // Stays 0 when the dialog closes without EndDialog.
  const int result = Dialogs[handle].Result;
  Dialogs.remove(handle);
  delete shown;
  return result;
}

void QtWindowSystem::EndDialog(WindowHandle dialog, int result) {
  TOpenDialog* open = FindDialog(dialog);
  if (open == nullptr) return;
  // The state is recorded before done() ends the modal loop, for DialogBox to read. The dialog is
  // not deleted here; DialogBox does that once exec has returned.
  open->Ended = true;
  open->Result = result;
  open->Dialog->done(result);
}

void QtWindowSystem::SetItemText(WindowHandle dialog, int id, const std::string& text) {
  if (TOpenDialog* open = FindDialog(dialog)) open->Dialog->SetItemText(id, Text(text));
}

void QtWindowSystem::SetItemFocus(WindowHandle dialog, int id) {
  if (TOpenDialog* open = FindDialog(dialog)) open->Dialog->SetItemFocus(id);
}

void QtWindowSystem::MoveItem(WindowHandle dialog, int id, int x, int y, int width, int height) {
  if (TOpenDialog* open = FindDialog(dialog)) open->Dialog->MoveItem(id, x, y, width, height);
}

TRect QtWindowSystem::GetClientRect(WindowHandle dialog) {
  TOpenDialog* open = FindDialog(dialog);
  return open != nullptr ? open->Dialog->ClientRect() : TRect{};
}

int QtWindowSystem::GetItemTextHeight(WindowHandle dialog, int id) {
  TOpenDialog* open = FindDialog(dialog);
  return open != nullptr ? open->Dialog->ItemTextHeight(id) : 0;
}

void QtWindowSystem::InitFullScreenDialog(WindowHandle dialog) {
  if (TOpenDialog* open = FindDialog(dialog)) open->Dialog->MakeFullScreen();
}

void QtWindowSystem::SetScrollRange(WindowHandle dialog, int minimum, int maximum) {
  if (TOpenDialog* open = FindDialog(dialog)) open->Dialog->SetScrollRange(minimum, maximum);
}

void QtWindowSystem::SetScrollPos(WindowHandle dialog, int position) {
  if (TOpenDialog* open = FindDialog(dialog)) open->Dialog->SetScrollPos(position);
}

int QtWindowSystem::GetScrollPos(WindowHandle dialog) {
  TOpenDialog* open = FindDialog(dialog);
  return open != nullptr ? open->Dialog->ScrollPos() : 0;
}

bool QtWindowSystem::GetSaveFileName(WindowHandle, const TSaveDialogSettings& settings, std::string& path) {
  LoadScreenFonts();
  // Qt expects the description followed by the pattern in brackets, as in "Text files (*.txt)".
  const QString filter = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(settings.FilterDescription),
                                                       QString::fromUtf8(settings.FilterPattern));
  // Saving appends, so an existing file is no cause for a warning. The
  // dialog opens in a folder that is there, never in the current one.
  QString folder = settings.InitialFolder != nullptr ? QString::fromUtf8(settings.InitialFolder) : QString();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QString::fromStdString(DocumentsFolder());
  const QString start = folder + QLatin1Char('/') + QString::fromUtf8(settings.InitialName);
  const QString chosen = QFileDialog::getSaveFileName(Main, QString::fromUtf8(settings.Title), start, filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
  // An empty answer means the user cancelled; path then keeps its former value.
  if (chosen.isEmpty()) return false;
  path = chosen.toStdString();
  return true;
}

void QtWindowSystem::MessageBeep(uint32_t) { QApplication::beep(); }

// Blocks the calling thread without handling events, so on the GUI thread the window stands still
// meanwhile.
void QtWindowSystem::Sleep(uint32_t ms) { QThread::msleep(ms); }

std::string QtWindowSystem::ProgramPath() { return QCoreApplication::applicationFilePath().toStdString(); }

// The help viewer of the handheld is the desktop's viewer for the page; a
// second program name has no counterpart here.
bool QtWindowSystem::StartProcess(const std::string& application, const std::string& commandLine) {
  if (application != DesktopViewer) return false;
  const QString address = Text(commandLine);
  if (!address.startsWith(QString::fromLatin1(FileScheme))) return false;
  // fromLocalFile wants a bare path, so the scheme's five characters are cut off:
  // "file:/tmp/help.htm" becomes "/tmp/help.htm".
  return QDesktopServices::openUrl(QUrl::fromLocalFile(address.mid(int(std::strlen(FileScheme)))));
}

void QtWindowSystem::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(Text(text)); }

// The text's bytes are taken as the clipboard offers them (UTF-8 under X11
// and Wayland), and their size checked before they become the text: one
// copy of a clipboard too large to read, instead of its UTF-16 QString, its
// UTF-8 QByteArray and a std::string of each.
TClipboardText QtWindowSystem::GetClipboardText(size_t maxBytes) {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (mime == nullptr) return {};
  for (const QString& format : {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")}) {
    if (!mime->hasFormat(format)) continue;
    const QByteArray bytes = mime->data(format);
    if (size_t(bytes.size()) > maxBytes) return {{}, true};
    // A format that is offered but yields no bytes does not end the search; the next one is tried,
    // then the converted text.
    if (!bytes.isEmpty()) return {std::string(bytes.constData(), size_t(bytes.size())), false};
  }
  // Text in another form (a charset Qt converts): its size in UTF-16 units
  // is its least in UTF-8 bytes.
  const QString text = mime->text();
  // One UTF-16 unit becomes at least one byte, so a text with too many units is refused before it
  // is converted.
  if (size_t(text.size()) > maxBytes) return {{}, true};
  std::string utf8 = text.toStdString();
  // The exact check is still needed: with a limit of 10, six letters "é" are 6 units and pass
  // above, but take 12 bytes.
  if (utf8.size() > maxBytes) return {{}, true};
  return {std::move(utf8), false};
}

bool QtWindowSystem::ShowHelpWindow(WindowHandle, const std::string& path, const std::string& note) {
  if (Main == nullptr || Destroyed) return false;
  LoadScreenFonts();
  // Made on the first request and reused afterwards; as a child of Main it is deleted together
  // with it.
  if (HelpView == nullptr) HelpView = new HelpWindow(Main);
  return HelpView->ShowPage(Text(path), Text(note));
}

// The desktop's documents folder when it is there, else the home folder.
std::string QtWindowSystem::DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return (!documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath()).toStdString();
}

ChangeDisplayProc QtWindowSystem::FindChangeDisplaySettings() { return &QtWindowSystem::ChangeDisplay; }

void QtWindowSystem::Rotate(uint32_t orientation) {
  const bool wasUpright = Orientation == 0 || Orientation == 2;
  const bool upright = orientation == 0 || orientation == 2;
  Orientation = orientation;
  // A half turn, such as 0 to 2, keeps width and height, so just the new value is recorded. A
  // quarter turn swaps them, 240 by 320 becoming 320 by 240, and needs a new zoom and window size.
  if (wasUpright == upright) return;
  Screen.SetLogical(Screen.Logical().transposed());
  // The turned window fits the desktop as the first one did.
  ZoomFactor = FittingZoom();
  if (Main != nullptr) {
    Main->View()->SetZoom(ZoomFactor);
    Main->resize(Main->sizeHint());
    KeepOnDesktop();
  }
}

void QtWindowSystem::FollowViewShape() {
  // The opposite direction to Rotate: the view has changed shape first and the logical screen
  // follows. The orientation becomes 1 from an upright state and 0 from a sideways one.
  Screen.SetLogical(Screen.Logical().transposed());
  Orientation = Orientation == 0 || Orientation == 2 ? 1 : 0;
  Main->View()->Resync();
  // After the resize has fitted the turned screen to the view.
  PostMessage(MainHandle, MsgSize, 0, 0);
}

// A window grown by a turn is moved back inside the desktop's available area.
void QtWindowSystem::KeepOnDesktop() {
  const QScreen* desktop = Main->screen();
  if (desktop == nullptr || !Main->isVisible()) return;
  const QRect room = desktop->availableGeometry(), frame = Main->frameGeometry();
  // QRect's right edge is left + width - 1, hence the + 1. In a room from 0 to 1919, a frame 700
  // wide at 1500 moves to 1920 - 700 = 1220. The outer max wins for a frame larger than the room,
  // keeping its top left corner in view.
  const int x = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
  const int y = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
  if (x != frame.left() || y != frame.top()) Main->move(x, y);
}

// The emulated screen turns between its two orientations.
int32_t QtWindowSystem::ChangeDisplay(TDisplayMode& mode, uint32_t flags) {
  QtWindowSystem* self = Current;
  // The caller must fill in the structure's size and mark the orientation field as used, for a
  // query as well as for a change; otherwise nothing is read or written.
  if (self == nullptr || mode.Size != DisplayModeSize || !(mode.Fields & DisplayOrientationField)) return -1;
  // A test just reports the present orientation and turns nothing.
  if (flags == DisplayTest) {
    mode.Orientation = self->Orientation;
    return 0;
  }
  // Other flag values change nothing and still return 0.
  if (flags == DisplayReset) self->Rotate(mode.Orientation);
  return 0;
}
