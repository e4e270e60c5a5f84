// The status line under the board (move, clock, level), the thinking bar
// and the engine-information text, and the human's clock.
#pragma once

#include <string>

#include "ui/window_system.h"

struct TThinkProgress;

constexpr uint32_t ClockTimerId = 130172;
constexpr uint32_t ClockPeriodMs = 1000;
constexpr int32_t ClockStartSeconds = 7200;
constexpr const char* StatusFontFace = "Tahoma";
constexpr int FieldFontHeight = 14;
constexpr int ClockFontHeight = 18;
constexpr int LowClockFontHeight = 14;
constexpr int LowScreenHeight = 240;  // a screen below this is low
constexpr int BarHeight = 15;
constexpr int LowBarHeight = 12;
constexpr TRect InfoRect = {0, 0, 240, 270};
constexpr uint32_t BarWhite = 0xFFFFFF;
constexpr uint32_t BarYellow = 0xFFEE00;
constexpr uint32_t BarStep = 0x300;

// The texts, blanks included.
std::string MoveFieldText(const std::string& lastMove);
std::string LevelFieldText(int level);
std::string ClockText(int seconds);

// The rectangles in client coordinates, and the bar's place.
TRect MoveFieldRect();
TRect ClockRect();
TRect LevelFieldRect();
int BarLeft();
int BarTop();
bool LowScreen();

void DrawMoveField(DeviceHandle device);
void DrawLevelField(DeviceHandle device);
void DrawClock(DeviceHandle device);
void RedrawMoveField(WindowHandle window);
void RedrawLevelField(WindowHandle window);
void RedrawClock(WindowHandle window);
// The engine-information lines at the window's top left.
void DrawInfoLines(WindowHandle window);

void DrawProgress(WindowHandle window, int percent);
void StartClock(WindowHandle window);
void StopClock(WindowHandle window);
void ClockTick(WindowHandle window);
// The search's progress hook during the engine's think.
void ThinkProgress(const TThinkProgress& progress, bool showInfo);
