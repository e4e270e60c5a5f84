/*
 * Stands in for the real window system so that the program's window and dialog procedures can run
 * in a test without a screen. Calls made by the program change a pixel buffer, lists of what was
 * drawn or asked, and a few flags, while the test's own calls push messages into the registered
 * procedure. RegisterClass must come before CreateWindow, and messages reach the main procedure
 * through Send only until the window is destroyed. Posted messages wait in two queues, a locked
 * one for the main window and a plain one for the open dialog, until they are run. The item and
 * scroll calls ignore their handle and act on Open, the innermost dialog.
 */
#include "platform/fake/fake_window_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/types.h"
#include "ui/menu.h"
#include "ui/theme.h"

namespace {

// PostMessage chooses its queue by comparing handles, so the main window and the dialogs need
// different ones. Nested dialogs share the one dialog handle, and 0 stays free to mean no window.
constexpr WindowHandle FakeMainWindow = 1;
constexpr WindowHandle FakeDialogHandle = 2;
constexpr DeviceHandle FakeDevice = 1;
constexpr uint32_t BlankScreen = 0xFFFFFF;
// Only so that a message that never comes fails the test instead of hanging it.
constexpr auto PostedWaitBound = std::chrono::seconds(120);

FakeWindowSystem* Current = nullptr;  // for the display-settings function

}  // namespace

// Copies the template's texts and places into maps that the procedure can change later, turning
// position and size into edges: X 10 with Width 50 gives Left 10, Right 60. The template itself is
// held by reference and must outlive the dialog.
FakeDialog::FakeDialog(FakeWindowSystem& system, const TDialogTemplate& dialog, DialogProc procedure,
                       WindowHandle handle)
    : Template(dialog), Procedure(procedure), Handle(handle), System(system) {
  for (int i = 0; i < dialog.ControlCount; ++i) {
    const TDialogControl& control = dialog.Controls[i];
    Texts[control.Id] = control.Text;
    Places[control.Id] = {control.X, control.Y, control.X + control.Width, control.Y + control.Height};
  }
}

intptr_t FakeDialog::Send(uint32_t message, uintptr_t first, intptr_t second) {
  return Procedure(Handle, message, first, second);
}

void FakeDialog::RunPosted() {
  while (!System.DialogPosted.empty()) {
    const TFakeMessage m = System.DialogPosted.front();
    // Taken off before it is sent, so a handler that runs the queue again cannot deliver it twice.
    // What handlers post meanwhile is delivered in this same loop.
    System.DialogPosted.pop_front();
    Send(m.Message, m.First, m.Second);
  }
}

// The newest fake becomes Current, the one that ChangeDisplay acts on.
FakeWindowSystem::FakeWindowSystem(int screenWidth, int screenHeight)
    : ScreenWidth(screenWidth), ScreenHeight(screenHeight) {
  Screen.assign(size_t(screenWidth) * size_t(screenHeight), BlankScreen);
  Current = this;
}

FakeWindowSystem::~FakeWindowSystem() {
  // A fake created later may have taken over Current, and its registration must survive this one's
  // end.
  if (Current == this) Current = nullptr;
}

intptr_t FakeWindowSystem::Send(uint32_t message, uintptr_t first, intptr_t second) {
  // Before RegisterClass and after the window's end a message is dropped and answered with 0.
  if (Procedure == nullptr || Destroyed) return 0;
  return Procedure(MainWindow, message, first, second);
}

void FakeWindowSystem::Shortcut(const char* keys) {
  // An id of 0 sends no command.
  if (const int id = CommandOfShortcut(keys)) Command(id);
}

void FakeWindowSystem::Tick() {
  // A handler may start or kill timers, which would upset a loop over Timers itself. With the
  // copy, a timer started during the tick waits for the next one, and one killed during it still
  // gets this tick's message.
  const std::set<uint32_t> running = Timers;
  for (uint32_t id : running) Send(MsgTimer, id);
}

// Holds the lock only while taking the message, so the handler that gets it later can post again
// without a deadlock.
bool FakeWindowSystem::TakePosted(TFakeMessage& message) {
  const std::lock_guard<std::mutex> hold(PostedLock);
  if (Posted.empty()) return false;
  message = Posted.front();
  Posted.pop_front();
  return true;
}

int FakeWindowSystem::RunPosted() {
  int delivered = 0;
  TFakeMessage m;
  // Destroyed is tested first, so messages left when the window goes stay in the queue and are not
  // counted.
  while (!Destroyed && TakePosted(m)) {
    Send(m.Message, m.First, m.Second);
    ++delivered;
  }
  return delivered;
}

bool FakeWindowSystem::RunUntilPosted(uint32_t message) {
  for (;;) {
    TFakeMessage m;
    {
      std::unique_lock<std::mutex> hold(PostedLock);
      // The condition looks at the queue itself, so a message posted before the wait began is
      // found at once and a false wake-up does no harm. The bound starts afresh for each message,
      // not once for the whole call.
      if (!PostedSignal.wait_for(hold, PostedWaitBound, [this] { return !Posted.empty(); })) return false;
      m = Posted.front();
      Posted.pop_front();
    }
    // The message just taken is lost here, since no window is left to receive it.
    if (Destroyed) return false;
    Send(m.Message, m.First, m.Second);
    if (m.Message == message) return true;
  }
}

std::string FakeWindowSystem::LastTextAt(int left, int top) const {
  // Texts grows in drawing order, so the search from the back finds the newest text whose corner
  // matches exactly. An area painted over since then still gives its old text.
  for (auto it = Texts.rbegin(); it != Texts.rend(); ++it)
    if (it->Rect.Left == left && it->Rect.Top == top) return it->Text;
  return {};
}

// Forgets what was drawn and asked so far but keeps the script, the timers, the queues and the
// screen's pixels. Drawings runs on, so sequence numbers keep rising across a clear. With Updates
// at 0, boxes count as not over the window until the next UpdateWindow.
void FakeWindowSystem::ClearRecord() {
  Boxes.clear();
  Dialogs.clear();
  Texts.clear();
  Labels.clear();
  Blits.clear();
  Squares.clear();
  Fills.clear();
  Shades.clear();
  Polygons.clear();
  Started.clear();
  Beeps = 0;
  Sleeps.clear();
  Updates = 0;
}

WindowHandle FakeWindowSystem::FindWindow(const std::string&) { return RunningInstance; }

void FakeWindowSystem::SetForegroundWindow(WindowHandle window) { Foreground = window; }

// The running instance answers by the script; the own window by its procedure.
bool FakeWindowSystem::SendText(WindowHandle window, const std::string& text) {
  if (window == RunningInstance && window != 0) {
    TextsSent.push_back(text);
    return RunningTakesText;
  }
  if (window != MainWindow || Procedure == nullptr || Destroyed) return false;
  // The text travels as the address of the caller's string, valid only during this call. A nonzero
  // answer from the procedure means it was taken.
  return Procedure(window, MsgCopyData, 0, reinterpret_cast<intptr_t>(&text)) != 0;
}

bool FakeWindowSystem::RegisterClass(const std::string&, WindowProc procedure) {
  if (!ClassRegisters) return false;
  Procedure = procedure;
  return true;
}

WindowHandle FakeWindowSystem::CreateWindow(const std::string&, const std::string&) {
  // Set before MsgCreate goes out, so the handler can already use the handle, for example to post
  // to itself.
  MainWindow = FakeMainWindow;
  Procedure(MainWindow, MsgCreate, 0, 0);
  return MainWindow;
}

void FakeWindowSystem::ShowWindow(WindowHandle) { Shown = true; }

void FakeWindowSystem::UpdateWindow(WindowHandle) { ++Updates; }

// The test runs the messages itself.
void FakeWindowSystem::RunMessageLoop() {}

// The main procedure passes on what it does not handle, so a MsgClose arriving here means the
// close was accepted. MsgDestroy goes out while Destroyed is still false, so the handler's own
// sends still work; a later close does nothing.
intptr_t FakeWindowSystem::DefaultWindowProc(WindowHandle window, uint32_t message, uintptr_t, intptr_t) {
  if (message == MsgClose && window == MainWindow && !Destroyed) {
    Procedure(MainWindow, MsgDestroy, 0, 0);
    Destroyed = true;
  }
  return 0;
}

bool FakeWindowSystem::PostMessage(WindowHandle window, uint32_t message, uintptr_t first, intptr_t second) {
  // The main window is ruled out first, so a worker thread posting to it never reads Open or
  // touches the dialog queue, which has no lock.
  if (window != MainWindow && Open != nullptr && window == Open->Handle) {
    DialogPosted.push_back({window, message, first, second});
    return true;
  }
  {
    const std::lock_guard<std::mutex> hold(PostedLock);
    Posted.push_back({window, message, first, second});
  }
  // Signalled after the lock is released, so the woken thread can take it at once.
  PostedSignal.notify_all();
  return true;
}

void FakeWindowSystem::PostQuitMessage(int code) { QuitCode = code; }

bool FakeWindowSystem::CreateMenuBar(WindowHandle, int) { return MenuBarWorks; }

int FakeWindowSystem::GetSystemMetrics(int index) {
  if (index == MetricScreenWidth) return ScreenWidth;
  if (index == MetricScreenHeight) return ScreenHeight;
  return 0;
}

// Timers holds ids only: setting a running timer again leaves one entry, and the period plays no
// part because Tick decides when time passes.
void FakeWindowSystem::SetTimer(WindowHandle, uint32_t id, uint32_t) { Timers.insert(id); }

void FakeWindowSystem::KillTimer(WindowHandle, uint32_t id) { Timers.erase(id); }

// Counts up here and in GetDC, and down in EndPaint and ReleaseDC, so OpenDevices is back at 0
// when each device has been given back.
DeviceHandle FakeWindowSystem::BeginPaint(WindowHandle) {
  ++OpenDevices;
  return FakeDevice;
}

void FakeWindowSystem::EndPaint(WindowHandle, DeviceHandle) { --OpenDevices; }

DeviceHandle FakeWindowSystem::GetDC(WindowHandle) {
  ++OpenDevices;
  return FakeDevice;
}

void FakeWindowSystem::ReleaseDC(WindowHandle, DeviceHandle) { --OpenDevices; }

void FakeWindowSystem::BlitBits(DeviceHandle, int x, int y, int width, int height, const uint8_t* pixels, int stride) {
  Blits.push_back({x, y, width, height, ++Drawings});
  for (int row = 0; row < height; ++row) {
    const int sy = y + height - 1 - row;  // bitmap rows are stored bottom first
    if (sy < 0 || sy >= ScreenHeight) continue;
    const uint8_t* p = pixels + size_t(row) * size_t(stride);
    // The pointer moves on in the loop header, so a column skipped at the screen's edge still uses
    // up its three bytes.
    for (int col = 0; col < width; ++col, p += 3) {
      const int sx = x + col;
      if (sx < 0 || sx >= ScreenWidth) continue;
      // The bytes come blue, green, red, and end up as 0x00RRGGBB.
      Screen[size_t(sy) * ScreenWidth + sx] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
  }
}

// Right and Bottom are exclusive, and the part off the screen is cut away; an empty or inverted
// rectangle paints nothing.
void FakeWindowSystem::Fill(const TRect& rect, uint32_t colour) {
  for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, ScreenHeight); ++y)
    for (int x = std::max(rect.Left, 0); x < std::min(rect.Right, ScreenWidth); ++x)
      Screen[size_t(y) * ScreenWidth + x] = colour;
}

// The ground in its tinted colour; a man is a stand-in block over the middle
// third of the square, white or black, tinted alike.
void FakeWindowSystem::DrawSquare(DeviceHandle, const TRect& rect, const TSquareLook& look) {
  Squares.push_back({rect, look});
  Fill(rect, SquareTint(look, look.Ground));
  // Piece types below 2 leave the bare ground.
  if (TypeOf(look.Piece) < 2) return;
  const int w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
  const uint32_t man = (look.Piece & BlackMan) ? FakeBlackMan : FakeWhiteMan;
  // Rounding goes to the block: a side of 32 leaves 10 at both edges and 12 in the middle.
  Fill({rect.Left + w / 3, rect.Top + h / 3, rect.Right - w / 3, rect.Bottom - h / 3}, SquareTint(look, man));
}

// The man as the squares show it: its middle third.
void FakeWindowSystem::DrawMan(DeviceHandle, const TRect& rect, uint8_t piece, int32_t theme) {
  const int w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
  TSquareLook look;
  look.Theme = theme;
  const uint32_t man = (piece & BlackMan) ? FakeBlackMan : FakeWhiteMan;
  Fill({rect.Left + w / 3, rect.Top + h / 3, rect.Right - w / 3, rect.Bottom - h / 3}, SquareTint(look, man));
}

void FakeWindowSystem::FillRect(DeviceHandle, const TRect& rect, uint32_t colour) {
  Fills.push_back({rect, colour});
  Fill(rect, colour);
}

void FakeWindowSystem::ShadeRect(DeviceHandle, const TRect& rect, uint32_t colour, int opacity) {
  Shades.push_back({rect, colour});
  // Blends one colour channel, with opacity from 0 (unchanged) to 255 (covered); adding 127 rounds
  // to the nearest value. For 200 under 0 at opacity 128: (200 * 127 + 127) / 255 = 100.
  const auto mix = [opacity](uint32_t under, uint32_t over, int shift) {
    const int a = int(under >> shift & 0xFF), b = int(over >> shift & 0xFF);
    return uint32_t((a * (255 - opacity) + b * opacity + 127) / 255) << shift;
  };
  for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, ScreenHeight); ++y)
    for (int x = std::max(rect.Left, 0); x < std::min(rect.Right, ScreenWidth); ++x) {
      uint32_t& pixel = Screen[size_t(y) * ScreenWidth + x];
      pixel = mix(pixel, colour, 16) | mix(pixel, colour, 8) | mix(pixel, colour, 0);
    }
}

// Even-odd at pixel centres, as a rasteriser without smoothing fills it.
void FakeWindowSystem::FillPolygon(DeviceHandle, const TPoint* points, int count, uint32_t colour) {
  Polygons.push_back({std::vector<TPoint>(points, points + count), colour});
  for (int y = 0; y < ScreenHeight; ++y) {
    const double cy = (y + 0.5) * PointUnit;
    std::vector<double> crossings;
    for (int i = 0; i < count; ++i) {
      const TPoint a = points[i], b = points[(i + 1) % count];
      // An edge counts only when its ends lie on different sides of the row's centre. That skips
      // level edges, which would divide by zero below, and counts a corner shared by two edges
      // correctly, so the crossings come in pairs.
      if ((a.Y <= cy) == (b.Y <= cy)) continue;
      crossings.push_back(a.X + (cy - a.Y) * (b.X - a.X) / double(b.Y - a.Y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // A pixel is filled when its centre lies from the left crossing up to, but not including,
      // the right one. Crossings at 2.5 and 5.5 pixels give from 2 and to 5, so pixels 2, 3 and 4;
      // polygons sharing an edge do not overlap.
      const int from = std::max(0, int(std::ceil(crossings[i] / PointUnit - 0.5)));
      const int to = std::min(ScreenWidth, int(std::ceil(crossings[i + 1] / PointUnit - 0.5)));
      for (int x = from; x < to; ++x) Screen[size_t(y) * ScreenWidth + x] = colour;
    }
  }
}

// Leaves the pixels alone. The number shares its counter with BlitBits, so a test can tell whether
// a text came before or after a picture.
void FakeWindowSystem::DrawText(DeviceHandle, const std::string& text, const TRect& rect, uint32_t align,
                                const TFontStyle& font) {
  Texts.push_back({text, rect, align, font.Face, font.Height, ++Drawings});
}

// A block of the label's colour in its corner, half the font's height wide
// per character and as high as the font.
void FakeWindowSystem::DrawLabel(DeviceHandle, const std::string& text, const TRect& rect, uint32_t colour,
                                 uint32_t align, const TFontStyle& font) {
  Labels.push_back({text, rect, colour, align, font.Face, font.Height});
  // Three characters at font height 12 make a block 18 wide; the Fill below cuts it to the
  // rectangle.
  const int width = int(text.size()) * font.Height / 2;
  const int left = (align & TextRight) ? rect.Right - width : rect.Left;
  const int top = (align & TextBottom) ? rect.Bottom - font.Height : rect.Top;
  Fill({std::max(left, rect.Left), std::max(top, rect.Top), std::min(left + width, rect.Right),
        std::min(top + font.Height, rect.Bottom)},
       colour);
}

int FakeWindowSystem::MessageBox(WindowHandle, const std::string& text, const std::string& caption, uint32_t style) {
  int answer = DefaultAnswer;
  if (!BoxAnswers.empty()) {
    answer = BoxAnswers.front();
    BoxAnswers.pop_front();
  }
  // The low four bits of the style choose the buttons. A scripted IdCancel thus becomes IdOk in an
  // OK box, while a scripted 0 stays 0.
  if ((style & 0xF) == BoxOk && answer != 0) answer = IdOk;  // an OK box has only OK
  Boxes.push_back({text, caption, style, answer, Shown && Updates > 0});
  return answer;
}

int FakeWindowSystem::DialogBox(WindowHandle, const TDialogTemplate& dialog, DialogProc procedure) {
  Dialogs.push_back(dialog.Resource);
  FakeDialog open(*this, dialog, procedure, FakeDialogHandle);
  FakeDialog* outer = Open;
  // Open must point here before MsgInitDialog, because the item calls made by its handler act on
  // Open.
  Open = &open;
  open.Send(MsgInitDialog);
  if (!DialogScripts.empty()) {
    auto script = std::move(DialogScripts.front());
    // Removed before it runs, so a dialog opened from inside this script takes the next script.
    DialogScripts.pop_front();
    script(open);
  }
  // A script that returns without ending the dialog has it cancelled. If the procedure does not
  // end it even then, Result stays at -1.
  if (!open.Ended) open.Command(IdCancel);
  // Dialogs share one handle, so messages left over would otherwise reach the next one.
  DialogPosted.clear();
  Open = outer;
  return open.Result;
}

// Only marks the dialog as ended; it stays open until its script returns. A second call overwrites
// the result.
void FakeWindowSystem::EndDialog(WindowHandle, int result) {
  if (Open == nullptr) return;
  Open->Ended = true;
  Open->Result = result;
}

void FakeWindowSystem::SetItemText(WindowHandle, int id, const std::string& text) {
  if (Open != nullptr) Open->Texts[id] = text;
}

void FakeWindowSystem::SetItemFocus(WindowHandle, int id) {
  if (Open != nullptr) Open->Focus = id;
}

void FakeWindowSystem::MoveItem(WindowHandle, int id, int x, int y, int width, int height) {
  if (Open != nullptr) Open->Places[id] = {x, y, x + width, y + height};
}

TRect FakeWindowSystem::GetClientRect(WindowHandle) { return Open != nullptr ? Open->Client : TRect{}; }

int FakeWindowSystem::GetItemTextHeight(WindowHandle, int id) {
  if (Open == nullptr) return 0;
  const auto given = Open->TextHeights.find(id);
  if (given != Open->TextHeights.end()) return given->second;
  const TRect& place = Open->Places[id];
  // Characters that fit on a line, at least 1 so that a narrow or unknown item does not divide by
  // zero.
  const int perLine = std::max(1, (place.Right - place.Left) / 6);
  const int chars = int(Open->Texts[id].size());
  // Rounds up to whole lines: 40 characters in a width of 100 fit 16 to a line, so 3 lines and 42
  // pixels. An empty text has height 0.
  return 14 * ((chars + perLine - 1) / perLine);
}

void FakeWindowSystem::InitFullScreenDialog(WindowHandle) {
  if (Open != nullptr) Open->FullScreen = true;
}

// The current position is not moved into the new range until the next SetScrollPos.
void FakeWindowSystem::SetScrollRange(WindowHandle, int minimum, int maximum) {
  if (Open == nullptr) return;
  Open->ScrollMin = minimum;
  Open->ScrollMax = maximum;
}

// Like a scroll bar, the position stays inside the range.
void FakeWindowSystem::SetScrollPos(WindowHandle, int position) {
  // std::clamp needs its upper bound not below the lower one, so an inverted range shrinks to its
  // minimum. In a range of 0 to 50, position 70 becomes 50.
  if (Open != nullptr)
    Open->ScrollPos = std::clamp(position, Open->ScrollMin, std::max(Open->ScrollMin, Open->ScrollMax));
}

int FakeWindowSystem::GetScrollPos(WindowHandle) { return Open != nullptr ? Open->ScrollPos : 0; }

// The title and folder are recorded even when the answer is Cancel. An empty script also counts as
// Cancel, and path is written only on success.
bool FakeWindowSystem::GetSaveFileName(WindowHandle, const TSaveDialogSettings& settings, std::string& path) {
  SaveDialogTitles.push_back(settings.Title);
  SaveDialogFolders.push_back(settings.InitialFolder != nullptr ? settings.InitialFolder : "");
  if (SaveAnswers.empty()) return false;
  const std::optional<std::string> answer = SaveAnswers.front();
  SaveAnswers.pop_front();
  if (!answer) return false;
  path = *answer;
  return true;
}

void FakeWindowSystem::MessageBeep(uint32_t) { ++Beeps; }

void FakeWindowSystem::Sleep(uint32_t ms) { Sleeps.push_back(ms); }

std::string FakeWindowSystem::ProgramPath() { return ProgramFile; }

// The attempt is recorded whether or not the application is among StartableViewers.
bool FakeWindowSystem::StartProcess(const std::string& application, const std::string& commandLine) {
  Started.emplace_back(application, commandLine);
  return StartableViewers.count(application) != 0;
}

bool FakeWindowSystem::ShowHelpWindow(WindowHandle, const std::string& path, const std::string& note) {
  HelpPages.push_back(path);
  HelpNotes.push_back(note);
  return HelpWindowShows;
}

// A plain function pointer carries no object, so ChangeDisplay is static and finds its fake
// through Current. A null answer plays a system without display settings.
ChangeDisplayProc FakeWindowSystem::FindChangeDisplaySettings() {
  return HasDisplaySettings ? &FakeWindowSystem::ChangeDisplay : nullptr;
}

// Turning between an even and an odd quarter swaps the screen's sides.
int32_t FakeWindowSystem::ChangeDisplay(TDisplayMode& mode, uint32_t flags) {
  FakeWindowSystem* self = Current;
  if (self == nullptr) return -1;
  self->DisplayCalls.push_back(flags);
  // A test call changes nothing and only reports the present orientation through mode.
  if (flags == DisplayTest) {
    mode.Orientation = self->Orientation;
    return 0;
  }
  const bool wasUpright = self->Orientation == 0 || self->Orientation == 2;
  const bool upright = mode.Orientation == 0 || mode.Orientation == 2;
  // Going from 0 to 1 turns 240 by 320 into 320 by 240, while 0 to 2 keeps the sides. The pixel
  // count stays the same, so Screen needs no new size, but its old contents are not rearranged for
  // the new width.
  if (wasUpright != upright) std::swap(self->ScreenWidth, self->ScreenHeight);
  self->Orientation = mode.Orientation;
  return 0;
}
