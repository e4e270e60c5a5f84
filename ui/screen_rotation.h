// Turning the screen between portrait and landscape.
#pragma once

#include <cstdint>

// A screen lower than this is turned at the start when asked, and turned
// back at Quit.
constexpr int RotateBelowHeight = 320;
constexpr const char* OrientationCaption = "Screen orientation";

void FindDisplaySettings();
// Portrait becomes landscape (90 degrees) and back; without the display
// settings function nothing happens.
void TurnScreen();
// The orientation TurnScreen sets after reading o.
uint32_t TurnedOrientation(uint32_t orientation);
