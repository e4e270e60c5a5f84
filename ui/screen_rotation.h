// Turning the screen between portrait and landscape.
#pragma once

#include <cstdint>

void FindDisplaySettings();
// Portrait becomes landscape (90 degrees) and back; without the display
// settings function nothing happens.
void TurnScreen();
// The orientation TurnScreen sets after reading o.
uint32_t TurnedOrientation(uint32_t orientation);
