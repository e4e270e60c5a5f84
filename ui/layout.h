// Where the board goes on the screen, chosen once from the screen size.
#pragma once

#include <cstdint>

struct TBoardLayout {
  int32_t Width, Height, Left, Top;
};

TBoardLayout ComputeLayout(int screenWidth, int screenHeight);
// Fills the layout fields of the application record from its screen size.
void ApplyLayout();
