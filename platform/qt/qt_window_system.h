// The window system of the desktop program, on Qt 6 Widgets. The window
// stands for the handheld's screen: the program draws in screen pixels, the
// canvas paints that at the display's resolution and scale; taps are mapped
// back to screen pixels.
#pragma once

#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>

#include <future>
#include <memory>

#include "platform/qt/screen_canvas.h"
#include "ui/window_system.h"

class HelpWindow;
class MainWindow;
class SingleInstance;
class TemplateDialog;

struct TQtOptions {
  int ScreenWidth = 240;
  int ScreenHeight = 320;
  int Zoom = 0;              // the window's zoom, reduced to fit the desktop; 0: the largest up to 4 that fits
  QSize Desktop;             // the desktop's available area; empty: the primary screen's
  bool BlockingLoop = true;  // false: RunMessageLoop returns at once (tests)
  QString InstanceName;      // empty: one per user
};

constexpr int MaxZoom = 4;

class QtWindowSystem : public WindowSystem {
 public:
  explicit QtWindowSystem(const TQtOptions& options);
  ~QtWindowSystem() override;

  MainWindow* Window() const { return Main; }
  const ScreenCanvas& Canvas() const { return Screen; }
  int Zoom() const { return ZoomFactor; }
  TemplateDialog* OpenDialog() const;
  bool QuitRequested() const { return QuitPending; }
  HelpWindow* Help() const { return HelpView; }

  WindowHandle FindWindow(const std::string& title) override;
  void SetForegroundWindow(WindowHandle window) override;
  bool SendText(WindowHandle window, const std::string& text) override;
  bool RegisterClass(const std::string& className, WindowProc procedure) override;
  WindowHandle CreateWindow(const std::string& className, const std::string& title) override;
  void ShowWindow(WindowHandle window) override;
  void UpdateWindow(WindowHandle window) override;
  void RunMessageLoop() override;
  intptr_t DefaultWindowProc(WindowHandle window, uint32_t message, uintptr_t first, intptr_t second) override;
  bool PostMessage(WindowHandle window, uint32_t message, uintptr_t first, intptr_t second) override;
  void PostQuitMessage(int code) override;
  bool CreateMenuBar(WindowHandle window, int resource) override;
  void CheckMenuItem(WindowHandle window, int id, bool checked) override;
  void EnableMenuItem(WindowHandle window, int id, bool enabled) override;
  int GetSystemMetrics(int index) override;
  void SetTimer(WindowHandle window, uint32_t id, uint32_t periodMs) override;
  void KillTimer(WindowHandle window, uint32_t id) override;
  DeviceHandle BeginPaint(WindowHandle window) override;
  void EndPaint(WindowHandle window, DeviceHandle device) override;
  DeviceHandle GetDC(WindowHandle window) override;
  void ReleaseDC(WindowHandle window, DeviceHandle device) override;
  void BlitBits(DeviceHandle device, int x, int y, int width, int height, const uint8_t* pixels, int stride) override;
  void DrawSquare(DeviceHandle device, const TRect& rect, const TSquareLook& look) override;
  void FillRect(DeviceHandle device, const TRect& rect, uint32_t colour) override;
  void ShadeRect(DeviceHandle device, const TRect& rect, uint32_t colour, int opacity) override;
  void FillPolygon(DeviceHandle device, const TPoint* points, int count, uint32_t colour) override;
  void DrawMan(DeviceHandle device, const TRect& rect, uint8_t piece, int32_t theme) override;
  void DrawText(DeviceHandle device, const std::string& text, const TRect& rect, uint32_t align,
                const TFontStyle& font) override;
  void DrawLabel(DeviceHandle device, const std::string& text, const TRect& rect, uint32_t colour, uint32_t align,
                 const TFontStyle& font) override;
  int DevicePixels(int screenPixels) override;
  int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption, uint32_t style) override;
  int DialogBox(WindowHandle owner, const TDialogTemplate& dialog, DialogProc procedure) override;
  void EndDialog(WindowHandle dialog, int result) override;
  void SetItemText(WindowHandle dialog, int id, const std::string& text) override;
  void SetItemFocus(WindowHandle dialog, int id) override;
  void MoveItem(WindowHandle dialog, int id, int x, int y, int width, int height) override;
  TRect GetClientRect(WindowHandle dialog) override;
  int GetItemTextHeight(WindowHandle dialog, int id) override;
  void InitFullScreenDialog(WindowHandle dialog) override;
  void SetScrollRange(WindowHandle dialog, int minimum, int maximum) override;
  void SetScrollPos(WindowHandle dialog, int position) override;
  int GetScrollPos(WindowHandle dialog) override;
  bool GetSaveFileName(WindowHandle owner, const TSaveDialogSettings& settings, std::string& path) override;
  void MessageBeep(uint32_t type) override;
  void Sleep(uint32_t ms) override;
  std::string ProgramPath() override;
  bool StartProcess(const std::string& application, const std::string& commandLine) override;
  ChangeDisplayProc FindChangeDisplaySettings() override;
  void SetClipboardText(const std::string& text) override;
  TClipboardText GetClipboardText(size_t maxBytes) override;
  bool ShowHelpWindow(WindowHandle owner, const std::string& path, const std::string& note) override;
  std::string DocumentsFolder() override;

 private:
  struct TOpenDialog {
    TemplateDialog* Dialog;
    bool Ended;
    int Result;
  };
  TOpenDialog* FindDialog(WindowHandle handle);
  void Deliver(uint32_t message, uintptr_t first, intptr_t second);
  void DestroyWindow();
  void MarkDrawn(const TRect& area);
  void Rotate(uint32_t orientation);
  // The screen turns to the view's shape, the window keeping the size the
  // user gave it.
  void FollowViewShape();
  void KeepOnDesktop();
  static int32_t ChangeDisplay(TDisplayMode& mode, uint32_t flags);
  // The largest zoom up to the one asked for (MaxZoom when none) at which
  // the window fits the desktop's available area; 1 at least.
  int FittingZoom() const;
  // The icon, read on a worker thread from the start on.
  const QPixmap& ProgramPixmap();

  TQtOptions Options;
  ScreenCanvas Screen;
  int ZoomFactor = 1;
  uint32_t Orientation = 0;
  MainWindow* Main = nullptr;
  HelpWindow* HelpView = nullptr;  // a child of the main window
  WindowProc Procedure = nullptr;
  std::unique_ptr<SingleInstance> Instance;
  QMap<uint32_t, QTimer*> Timers;
  QMap<WindowHandle, TOpenDialog> Dialogs;
  WindowHandle NextDialog = 100;
  QRect Dirty;
  int OpenDevices = 0;
  bool QuitPending = false;
  bool Destroyed = false;
  std::future<QImage> IconRead;
  QPixmap Icon;
};

// The width a window needs to show the caption whole in its title bar.
constexpr int TitleBarAllowance = 140;  // the title bar's icon and three buttons
int CaptionWidth(const QString& caption);
