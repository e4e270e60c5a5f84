// A window system for tests: answers to boxes and dialogs come from a
// script, the timer and the posted messages run only when the test says so,
// and everything drawn or shown is recorded.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/window_system.h"

struct TFakeMessage {
  WindowHandle Window;
  uint32_t Message;
  uintptr_t First;
  intptr_t Second;
};

struct TFakeBox {
  std::string Text, Caption;
  uint32_t Style;
  int Answer;
  bool OverWindow;  // the main window was shown and painted when the box came
};

struct TFakeText {
  std::string Text;
  TRect Rect;
  uint32_t Align;
  std::string Face;
  int Height;
  int Sequence;  // the order of drawing among texts and blits
};

struct TFakeLabel {
  std::string Text;
  TRect Rect;
  uint32_t Colour;
  uint32_t Align;
  std::string Face;
  int Height;
};

struct TFakeBlit {
  int X, Y, Width, Height;
  int Sequence;
};

struct TFakePolygon {
  std::vector<TPoint> Points;
  uint32_t Colour;
};

struct TFakeSquare {
  TRect Rect;
  TSquareLook Look;
};

class FakeWindowSystem;

// One open dialog, as its script sees it.
class FakeDialog {
 public:
  FakeDialog(FakeWindowSystem& system, const TDialogTemplate& dialog, DialogProc procedure, WindowHandle handle);
  intptr_t Send(uint32_t message, uintptr_t first = 0, intptr_t second = 0);
  intptr_t Command(int id) { return Send(MsgCommand, uintptr_t(id)); }
  intptr_t Tap(int x, int y) { return Send(MsgLButtonDown, 0, intptr_t(x | (y << 16))); }
  // Delivers the messages posted to the dialog, in order.
  void RunPosted();

  const TDialogTemplate& Template;
  DialogProc Procedure;
  WindowHandle Handle;
  std::map<int, std::string> Texts;
  std::map<int, TRect> Places;
  int Focus = 0;
  bool Ended = false;
  int Result = -1;
  bool FullScreen = false;
  int ScrollMin = 0, ScrollMax = 0, ScrollPos = 0;
  TRect Client{0, 0, 240, 294};
  // Text heights by item; an item not listed takes 14 pixels a line at 6
  // pixels a character.
  std::map<int, int> TextHeights;
  FakeWindowSystem& System;
};

class FakeWindowSystem : public WindowSystem {
 public:
  FakeWindowSystem(int screenWidth = 240, int screenHeight = 320);
  ~FakeWindowSystem() override;

  // --- the script ---
  WindowHandle RunningInstance = 0;
  bool RunningTakesText = true;  // the running instance's answer to SendText
  bool ClassRegisters = true;
  bool MenuBarWorks = true;
  bool HasDisplaySettings = true;
  std::string ProgramFile = "/opt/zorvi/zorvi";
  std::set<std::string> StartableViewers = {"peghelp.exe"};
  // Answers to message boxes in order; when empty, DefaultAnswer.
  std::deque<int> BoxAnswers;
  int DefaultAnswer = IdOk;
  // Scripts of the dialogs in order; when empty a dialog is closed at once
  // with the close button (command IdCancel).
  std::deque<std::function<void(FakeDialog&)>> DialogScripts;
  // Answers to the save dialog: a path, or none for Cancel.
  std::deque<std::optional<std::string>> SaveAnswers;
  std::string Clipboard;
  bool HelpWindowShows = false;
  std::string Documents = "/home/user/Documents";
  // The display's pixels per screen pixel (the handheld's own screen: 1).
  int DeviceScale = 1;

  // --- the record ---
  WindowHandle MainWindow = 0;
  WindowProc Procedure = nullptr;
  bool Shown = false;
  bool Destroyed = false;
  int Updates = 0;
  std::optional<int> QuitCode;
  WindowHandle Foreground = 0;
  std::vector<TFakeBox> Boxes;
  std::vector<int> Dialogs;  // resources, in order
  std::vector<TFakeText> Texts;
  std::vector<TFakeLabel> Labels;
  std::vector<TFakeBlit> Blits;
  int Drawings = 0;
  std::vector<TFakeSquare> Squares;
  std::vector<std::pair<TRect, uint32_t>> Fills;
  std::vector<std::pair<std::string, std::string>> Started;
  std::vector<std::string> SaveDialogTitles;
  std::vector<std::string> SaveDialogFolders;  // "" for none
  std::vector<std::string> HelpPages;          // pages asked of the help window
  std::vector<std::string> TextsSent;          // texts handed to the running instance
  std::map<int, bool> MenuChecks;              // checkable entries as shown
  std::map<int, bool> MenuEnabled;             // entries enabled or disabled, as last set
  std::vector<TFakePolygon> Polygons;
  int Beeps = 0;
  std::vector<uint32_t> Sleeps;
  std::set<uint32_t> Timers;
  std::deque<TFakeMessage> Posted;
  int OpenDevices = 0;
  uint32_t Orientation = 0;
  std::vector<uint32_t> DisplayCalls;  // flags of each display-settings call
  std::vector<uint32_t> Screen;        // 0x00RRGGBB, top row first
  int ScreenWidth, ScreenHeight;

  // --- driving ---
  intptr_t Send(uint32_t message, uintptr_t first = 0, intptr_t second = 0);
  void Tap(int x, int y) { Send(MsgLButtonDown, 0, intptr_t(x | (y << 16))); }
  // The pointer: a press is a tap, then moves with the button held and the release.
  void PointerMove(int x, int y) { Send(MsgMouseMove, 1, intptr_t(x | (y << 16))); }
  void Release(int x, int y) { Send(MsgLButtonUp, 0, intptr_t(x | (y << 16))); }
  void Key(uint32_t key) { Send(MsgKeyDown, key); }
  void Wheel(int steps) { Send(MsgMouseWheel, uintptr_t(intptr_t(steps))); }
  void Command(int id) { Send(MsgCommand, uintptr_t(id)); }
  // A shortcut as the menus write it ("Ctrl+N"): the command of its entry.
  void Shortcut(const char* keys);
  void CloseButton() { Send(MsgSysCommand, SysClose); }
  // One tick of every running timer.
  void Tick();
  // Delivers posted messages in order until none is left; returns how many.
  int RunPosted();
  // Waits until a message of that number is posted (from any thread), then
  // delivers the posted messages in order up to and including it; false
  // when none comes within the wait's safety bound.
  bool RunUntilPosted(uint32_t message);
  uint32_t ScreenPixel(int x, int y) const { return Screen[size_t(y) * ScreenWidth + x]; }
  // The last text drawn inside the rectangle's top-left corner.
  std::string LastTextAt(int left, int top) const;
  void ClearRecord();

  // --- WindowSystem ---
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
  void CheckMenuItem(WindowHandle, int id, bool checked) override { MenuChecks[id] = checked; }
  void EnableMenuItem(WindowHandle, int id, bool enabled) override { MenuEnabled[id] = enabled; }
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
  void FillPolygon(DeviceHandle device, const TPoint* points, int count, uint32_t colour) override;
  void DrawMan(DeviceHandle device, const TRect& rect, uint8_t piece, int32_t theme) override;
  void DrawText(DeviceHandle device, const std::string& text, const TRect& rect, uint32_t align,
                const TFontStyle& font) override;
  void DrawLabel(DeviceHandle device, const std::string& text, const TRect& rect, uint32_t colour, uint32_t align,
                 const TFontStyle& font) override;
  int DevicePixels(int screenPixels) override { return screenPixels * DeviceScale; }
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
  void SetClipboardText(const std::string& text) override { Clipboard = text; }
  std::string GetClipboardText() override { return Clipboard; }
  bool ShowHelpWindow(WindowHandle owner, const std::string& path) override;
  std::string DocumentsFolder() override { return Documents; }

 private:
  friend class FakeDialog;
  FakeDialog* Open = nullptr;  // the dialog being run
  std::deque<TFakeMessage> DialogPosted;
  // Posted may grow from a worker thread.
  std::mutex PostedLock;
  std::condition_variable PostedSignal;
  bool TakePosted(TFakeMessage& message);
  static int32_t ChangeDisplay(TDisplayMode& mode, uint32_t flags);
  void Fill(const TRect& rect, uint32_t colour);
};

// The colour of a man's stand-in mark on the fake screen.
constexpr uint32_t FakeWhiteMan = 0xFFFFFF;
constexpr uint32_t FakeBlackMan = 0x000000;
