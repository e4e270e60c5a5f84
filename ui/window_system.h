// The few window-system services the trainer needs, in the shape of the
// handheld's own calls (message numbers, styles and flags keep their values),
// so that the interface logic builds and runs on any window system: Qt for
// the desktop program, a scripted fake for the tests.
#pragma once

#include <cstdint>
#include <string>

using WindowHandle = uintptr_t;  // 0: no window
using DeviceHandle = uintptr_t;  // 0: no device

using WindowProc = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t first, intptr_t second);
// Dialog procedures answer true when they handled the message.
using DialogProc = intptr_t (*)(WindowHandle dialog, uint32_t message, uintptr_t first, intptr_t second);

// Messages.
constexpr uint32_t MsgCreate = 0x0001;
constexpr uint32_t MsgDestroy = 0x0002;
constexpr uint32_t MsgActivate = 0x0006;  // low word of first: 0 inactive, else active
constexpr uint32_t MsgPaint = 0x000F;
constexpr uint32_t MsgClose = 0x0010;
constexpr uint32_t MsgKeyDown = 0x0100;  // first: the virtual key
constexpr uint32_t MsgInitDialog = 0x0110;
constexpr uint32_t MsgCopyData = 0x004A;     // second: the const std::string* handed over (SendText)
constexpr uint32_t MsgCommand = 0x0111;      // low word of first: the command or control id
constexpr uint32_t MsgSysCommand = 0x0112;   // first: SysClose from the window's close button
constexpr uint32_t MsgTimer = 0x0113;        // first: the timer id
constexpr uint32_t MsgVScroll = 0x0115;      // low word of first: the code, high word: thumb position
constexpr uint32_t MsgMouseMove = 0x0200;    // with the button held; second: x and y as below
constexpr uint32_t MsgLButtonDown = 0x0201;  // second: x in the low word, y in the high word
constexpr uint32_t MsgLButtonUp = 0x0202;    // second: x and y as above
constexpr uint32_t MsgUser = 0x0400;

// System commands.
constexpr uint32_t SysClose = 0xF060;

// Virtual keys.
constexpr uint32_t KeyEnter = 0x0D;
constexpr uint32_t KeyEscape = 0x1B;
constexpr uint32_t KeyLeft = 0x25;
constexpr uint32_t KeyUp = 0x26;
constexpr uint32_t KeyRight = 0x27;
constexpr uint32_t KeyDown = 0x28;

// Scroll codes.
constexpr uint32_t ScrollLineUp = 0;
constexpr uint32_t ScrollLineDown = 1;
constexpr uint32_t ScrollPageUp = 2;
constexpr uint32_t ScrollPageDown = 3;
constexpr uint32_t ScrollThumbTrack = 5;

// Message box styles and answers.
constexpr uint32_t BoxOk = 0x0;
constexpr uint32_t BoxOkCancel = 0x1;
constexpr uint32_t BoxYesNo = 0x4;
constexpr uint32_t BoxIconStop = 0x10;
constexpr uint32_t BoxIconQuestion = 0x20;
constexpr uint32_t BoxIconInformation = 0x40;
constexpr uint32_t BoxTaskModal = 0x2000;
constexpr uint32_t BoxTopmost = 0x40000;
constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int IdYes = 6;
constexpr int IdNo = 7;

// Text alignment of DrawText and DrawLabel; TextBottom (labels only) joins
// a horizontal one. TextFit (DrawText, left alignment) narrows a line whose
// visible part is wider than the rectangle until it fits, instead of
// clipping it.
constexpr uint32_t TextLeft = 0;
constexpr uint32_t TextCentre = 1;
constexpr uint32_t TextRight = 2;
constexpr uint32_t TextAlignMask = 3;
constexpr uint32_t TextBottom = 8;
constexpr uint32_t TextFit = 16;

// System metrics.
constexpr int MetricScreenWidth = 0;
constexpr int MetricScreenHeight = 1;

// Window styles used by the dialog templates.
constexpr uint32_t StylePopup = 0x80000000;
constexpr uint32_t StyleCaption = 0x00C00000;
constexpr uint32_t StyleVScroll = 0x00200000;
constexpr uint32_t StyleSysMenu = 0x00080000;
constexpr uint32_t StyleModalFrame = 0x00000080;
constexpr uint32_t StyleCentre = 0x00000800;
constexpr uint32_t ExStyleCaptionOk = 0x80000000;  // an OK button in the caption

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A corner of a polygon, in sixteenths of a screen pixel, so that a shape
// keeps its slopes when the display enlarges the screen.
constexpr int32_t PointUnit = 16;
struct TPoint {
  int32_t X = 0, Y = 0;
};

// One board square as the window system paints it: the man (a piece code:
// type in bits 0..2, 0x08 black; 0 none) from the piece set over the plain
// ground colour (0x00RRGGBB), every pixel then tinted by SquareTint
// (ui/theme.h). The window system draws it at the display's resolution.
struct TSquareLook {
  uint8_t Piece = 0;
  uint32_t Ground = 0;
  bool Selected = false;
  int32_t Theme = 0;
};

// A font asked for by face, cell height in pixels and weight; an empty face
// is the device's default font.
struct TFontStyle {
  const char* Face = "";
  int32_t Height = 0;
  int32_t Weight = 400;
  int32_t CharSet = 0;
};

// Dialog templates, in dialog units. A default button is the one Return
// presses.
enum class TControlKind : uint8_t { PushButton, Static, Icon, DefaultButton };

struct TDialogControl {
  TControlKind Kind;
  const char* Text;
  int32_t Id;
  int32_t X, Y, Width, Height;
  uint32_t Align;  // statics: TextLeft or TextCentre
};

struct TDialogTemplate {
  int32_t Resource;
  const char* Caption;
  int32_t Width, Height;
  const char* Face;
  int32_t FontSize;  // points
  uint32_t Style;
  uint32_t ExStyle;
  const TDialogControl* Controls;
  int32_t ControlCount;
};

// The save dialog's settings.
struct TSaveDialogSettings {
  const char* InitialName;
  const char* FilterDescription;
  const char* FilterPattern;
  const char* Title;
  const char* InitialFolder = nullptr;  // none: the dialog's own choice
};

// The display-mode record of the display-settings function: only its size,
// field mask and orientation are used.
struct TDisplayMode {
  uint32_t Size = 0;
  uint32_t Fields = 0;
  uint32_t Orientation = 0;  // 0, 1 (90 degrees), 2 (180), 4 (270)
};
constexpr uint32_t DisplayModeSize = 192;
constexpr uint32_t DisplayOrientationField = 0x00800000;
constexpr uint32_t DisplayTest = 2;
constexpr uint32_t DisplayReset = 0x40000000;
using ChangeDisplayProc = int32_t (*)(TDisplayMode& mode, uint32_t flags);

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Windows and the message loop.
  virtual WindowHandle FindWindow(const std::string& title) = 0;
  virtual void SetForegroundWindow(WindowHandle window) = 0;
  // Hands a text to a window, also one of another instance, as MsgCopyData;
  // true when its procedure took it (answered non-zero).
  virtual bool SendText(WindowHandle window, const std::string& text) = 0;
  virtual bool RegisterClass(const std::string& className, WindowProc procedure) = 0;
  // Sends MsgCreate to the class's procedure before it returns.
  virtual WindowHandle CreateWindow(const std::string& className, const std::string& title) = 0;
  virtual void ShowWindow(WindowHandle window) = 0;
  // Paints a pending update now.
  virtual void UpdateWindow(WindowHandle window) = 0;
  virtual void RunMessageLoop() = 0;
  virtual intptr_t DefaultWindowProc(WindowHandle window, uint32_t message, uintptr_t first, intptr_t second) = 0;
  virtual bool PostMessage(WindowHandle window, uint32_t message, uintptr_t first, intptr_t second) = 0;
  virtual void PostQuitMessage(int code) = 0;
  virtual bool CreateMenuBar(WindowHandle window, int resource) = 0;
  // Shows a checkable menu entry checked or not.
  virtual void CheckMenuItem(WindowHandle window, int id, bool checked) = 0;
  // A disabled entry is greyed and its shortcut does nothing.
  virtual void EnableMenuItem(WindowHandle window, int id, bool enabled) = 0;
  virtual int GetSystemMetrics(int index) = 0;
  virtual void SetTimer(WindowHandle window, uint32_t id, uint32_t periodMs) = 0;
  virtual void KillTimer(WindowHandle window, uint32_t id) = 0;

  // Drawing.
  virtual DeviceHandle BeginPaint(WindowHandle window) = 0;
  virtual void EndPaint(WindowHandle window, DeviceHandle device) = 0;
  virtual DeviceHandle GetDC(WindowHandle window) = 0;
  virtual void ReleaseDC(WindowHandle window, DeviceHandle device) = 0;
  // Copies a 24-bit picture, rows bottom first, to (x, y) of the device.
  virtual void BlitBits(DeviceHandle device, int x, int y, int width, int height, const uint8_t* pixels,
                        int stride) = 0;
  // One board square over the rectangle, in screen pixels.
  virtual void DrawSquare(DeviceHandle device, const TRect& rect, const TSquareLook& look) = 0;
  // An opaque rectangle of one colour 0x00RRGGBB (marks on the board).
  virtual void FillRect(DeviceHandle device, const TRect& rect, uint32_t colour) = 0;
  // A filled polygon of one colour, its edges smoothed at the display's
  // resolution (arrows, the evaluation graph).
  virtual void FillPolygon(DeviceHandle device, const TPoint* points, int count, uint32_t colour) = 0;
  // A man alone over the rectangle, the board showing round it, tinted by
  // the theme as the squares are (the dragged man).
  virtual void DrawMan(DeviceHandle device, const TRect& rect, uint8_t piece, int32_t theme) = 0;
  // Black text on an opaque white ground, clipped to the rectangle; lines
  // break at "\r\n" only.
  virtual void DrawText(DeviceHandle device, const std::string& text, const TRect& rect, uint32_t align,
                        const TFontStyle& font) = 0;
  // One line of text in a colour 0x00RRGGBB with no ground, over what is
  // drawn, in a corner of the rectangle (top unless TextBottom), clipped to
  // it; anti-aliased at the display's resolution (the board's coordinates).
  virtual void DrawLabel(DeviceHandle device, const std::string& text, const TRect& rect, uint32_t colour,
                         uint32_t align, const TFontStyle& font) = 0;
  // How many of the display's pixels a length of screen pixels covers at
  // the scale the window is shown at.
  virtual int DevicePixels(int screenPixels) = 0;

  // Boxes and dialogs.
  virtual int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption, uint32_t style) = 0;
  virtual int DialogBox(WindowHandle owner, const TDialogTemplate& dialog, DialogProc procedure) = 0;
  virtual void EndDialog(WindowHandle dialog, int result) = 0;
  virtual void SetItemText(WindowHandle dialog, int id, const std::string& text) = 0;
  virtual void SetItemFocus(WindowHandle dialog, int id) = 0;
  virtual void MoveItem(WindowHandle dialog, int id, int x, int y, int width, int height) = 0;
  virtual TRect GetClientRect(WindowHandle dialog) = 0;
  // The height in screen pixels that the item's text takes, wrapped at the
  // item's width.
  virtual int GetItemTextHeight(WindowHandle dialog, int id) = 0;
  virtual void InitFullScreenDialog(WindowHandle dialog) = 0;
  virtual void SetScrollRange(WindowHandle dialog, int minimum, int maximum) = 0;
  virtual void SetScrollPos(WindowHandle dialog, int position) = 0;
  virtual int GetScrollPos(WindowHandle dialog) = 0;
  // The owner is the main window; false when the user cancels. path is the
  // chosen file, whole, in UTF-8.
  virtual bool GetSaveFileName(WindowHandle owner, const TSaveDialogSettings& settings, std::string& path) = 0;

  // The rest of the device.
  virtual void MessageBeep(uint32_t type) = 0;
  virtual void Sleep(uint32_t ms) = 0;
  // The program file's path, whole.
  virtual std::string ProgramPath() = 0;
  // Starts a viewer program with a "file:" address; false when it cannot.
  virtual bool StartProcess(const std::string& application, const std::string& commandLine) = 0;
  // The display-settings function, or none.
  virtual ChangeDisplayProc FindChangeDisplaySettings() = 0;

  // The desktop's services.
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string GetClipboardText() = 0;
  // Shows the page (a file path, whole) in the program's own help window;
  // false when the page cannot be shown there.
  virtual bool ShowHelpWindow(WindowHandle owner, const std::string& path) = 0;
  // The user's documents folder, whole, or the home folder when there is
  // no documents folder; empty when there is neither.
  virtual std::string DocumentsFolder() = 0;
};

// The one window system of the process.
WindowSystem& Ws();
void SetWindowSystem(WindowSystem* system);
