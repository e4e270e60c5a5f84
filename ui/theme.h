// The four colour themes, applied to every board pixel.
#pragma once

#include <cstdint>

constexpr int ThemeCount = 4;

// Theme 0 keeps the pictures' colours; 1 swaps red and blue, 2 red and
// green; 3 is a grey of weight 1/4 red, 1/2 green, 1/4 blue.
uint32_t ApplyTheme(int theme, uint32_t colour);
