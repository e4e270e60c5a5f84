/*
 * Lays out and paints the fields under the board, the thinking bar and the information text, and
 * counts down the clock. The fields' texts come from the shared App, so a caller changes App first
 * and then redraws. The field painters take a device already held, while their Redraw forms fetch
 * the window's own for one call. The places of fields and bar are worked out from the board's
 * position and size at each draw.
 */
#include "ui/status_line.h"

#include <cstdio>

#include "search/engine.h"
#include "ui/app_state.h"
#include "ui/screen_stack.h"
#include "ui/udib.h"

namespace {

constexpr const char* TimeOutText = "       * TIME *       ";
constexpr const char* ClockBlanksBefore = "        ";
constexpr const char* ClockBlanksAfter = "       ";
constexpr const char* MoveFieldBlanks = "                ";
constexpr int LowFieldShift = 6;
constexpr int LowClockShift = 4;
constexpr int LowBarShift = 5;

int SquareWidth() { return App->BoardWidth / 8; }

// The gap depends on the square's width: a board 240 wide has squares of 30, so the fields start
// (30 + 2) / 4 = 8 pixels below it, or 2 on a low screen.
int FieldTop() {
  return App->BoardTop + App->BoardHeight + (SquareWidth() + 2) / 4 - (LowScreen() ? LowFieldShift : 0);
}

TFontStyle StatusFont(int height) { return TFontStyle{StatusFontFace, height, 400, 0}; }

void DrawField(DeviceHandle device, const std::string& text, const TRect& rect, uint32_t align, int height) {
  Ws().DrawText(device, text, rect, align, StatusFont(height));
}

// The painter is a template argument, so one body pairs GetDC with ReleaseDC for all three fields.
template <void (*Draw)(DeviceHandle)>
void OnWindow(WindowHandle window) {
  const DeviceHandle device = Ws().GetDC(window);
  Draw(device);
  Ws().ReleaseDC(window, device);
}

}  // namespace

bool LowScreen() { return App->ScreenHeight < LowScreenHeight; }

// The trailing blanks carry the opaque white ground past the move, over what a longer one left
// there.
std::string MoveFieldText(const std::string& lastMove) { return " " + lastMove + MoveFieldBlanks; }

std::string LevelFieldText(int level) { return "  " + std::to_string(level) + " elo "; }

// Zero still shows as 0:00:00; only a negative count gives the time-out text. 3725 seconds show as
// 1:02:05 between the blanks.
std::string ClockText(int seconds) {
  if (seconds < 0) return TimeOutText;
  const int hours = seconds / 3600;
  const int minutes = (seconds - 3600 * hours) / 60;
  const int rest = seconds - 3600 * hours - 60 * minutes;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%d:%02d:%02d", hours, minutes, rest);
  return ClockBlanksBefore + std::string(digits) + ClockBlanksAfter;
}

// The three fields stand side by side, about 2.5, 3 and 2.5 squares wide. With squares of 30 and
// the board at 0 they span 0 to 75, 75 to 165 and 165 to 240. ClockRect and LevelFieldRect repeat
// the sum for their left edges, so the three must change together.
TRect MoveFieldRect() {
  const int sq = SquareWidth(), top = FieldTop();
  return {App->BoardLeft, top, App->BoardLeft + 2 * sq + sq / 2, top + FieldFontHeight};
}

TRect ClockRect() {
  const int sq = SquareWidth();
  const int left = App->BoardLeft + 2 * sq + sq / 2;
  const int top = App->BoardTop + App->BoardHeight + sq / 5 - (LowScreen() ? LowClockShift : 0);
  return {left, top, left + 3 * sq, top + ClockFontHeight};
}

TRect LevelFieldRect() {
  const int sq = SquareWidth(), top = FieldTop();
  const int left = App->BoardLeft + 5 * sq + sq / 2;
  return {left, top, left + 2 * sq + sq / 2, top + FieldFontHeight};
}

int BarLeft() { return App->BoardLeft + (App->BoardWidth - App->ProgressDib->Width) / 2; }

int BarTop() { return App->BoardTop + App->BoardHeight + App->BoardHeight / 30 - (LowScreen() ? LowBarShift : 0); }

// The field is narrower than a capturing promotion with check and its number
// (the small board's also than a promotion or a long castling): such a move
// is narrowed, not cut, so the piece it promotes to stays in sight.
void DrawMoveField(DeviceHandle device) {
  DrawField(device, MoveFieldText(App->LastMoveText), MoveFieldRect(), TextLeft | TextFit, FieldFontHeight);
}

void DrawLevelField(DeviceHandle device) {
  DrawField(device, LevelFieldText(App->ChosenLevel), LevelFieldRect(), TextRight, FieldFontHeight);
}

void DrawClock(DeviceHandle device) {
  DrawField(device, ClockText(App->ClockSeconds), ClockRect(), TextCentre,
            LowScreen() ? LowClockFontHeight : ClockFontHeight);
}

void RedrawMoveField(WindowHandle window) { OnWindow<DrawMoveField>(window); }
void RedrawLevelField(WindowHandle window) { OnWindow<DrawLevelField>(window); }
void RedrawClock(WindowHandle window) { OnWindow<DrawClock>(window); }

void DrawInfoLines(WindowHandle window) {
  const DeviceHandle device = Ws().GetDC(window);
  Ws().DrawText(device, App->InfoLines, InfoRect, TextLeft, TFontStyle{});
  Ws().ReleaseDC(window, device);
}

void DrawProgress(WindowHandle window, int percent) {
  TUDib& bar = *App->ProgressDib;
  if (percent < 0) percent = 0;
  const int w = bar.Width, h = bar.Height;
  // A bar 103 wide at 50 percent has 50 * 100 / 100 = 50 filled columns, 0 to 49.
  const int filled = percent * (w - 3) / 100;
  // Unfilled columns are written too, so a smaller percent wipes out a longer fill. The green part
  // falls by 3 a column: column 10 is 0xFFD000.
  for (int i = 0; i < w; ++i) bar.VLine(i, 0, h - 1, i < filled ? BarYellow - BarStep * uint32_t(i) : BarWhite);
  bar.Frame(0, 0, w - 1, h - 1, 0);
  bar.DrawTo(window, BarLeft(), BarTop());
}

void StartClock(WindowHandle window) {
  if (App->TimerRunning) return;
  Ws().SetTimer(window, ClockTimerId, ClockPeriodMs);
  App->TimerRunning = true;
}

// The remaining seconds are kept, so stopping and starting again only pauses the clock.
void StopClock(WindowHandle window) {
  if (!App->TimerRunning) return;
  Ws().KillTimer(window, ClockTimerId);
  App->TimerRunning = false;
}

// A tick counts only for a game going on and in sight: the timer can run on
// after the game's end or under another screen (a window activated again
// after a box restarts it), and the human's time then waits.
void ClockTick(WindowHandle window) {
  if (!App->Playing || App->Result != "*" || BottomCovered()) return;
  // The count runs on below zero, where ClockText switches to the time-out text.
  --App->ClockSeconds;
  RedrawClock(window);
}

void ThinkProgress(const TThinkProgress& progress, bool showInfo) {
  // The added 1 keeps a budget of 0 from dividing by zero; with it 1000 nodes of 1000 give 99.
  const int64_t percent = progress.Nodes * 100 / (progress.NodeBudget + 1);
  DrawProgress(App->Window, int(percent));
  if (!showInfo || !App->InfoMode) return;
  // Reports pile up in App->InfoLines, and the whole text is drawn again each time.
  if (!App->InfoLines.empty()) App->InfoLines += "\r\n";
  App->InfoLines += ProgressText(progress, true);
  DrawInfoLines(App->Window);
}
