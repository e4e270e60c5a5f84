// The four colour themes, applied to every board pixel, and the selection
// highlight applied before them.
#pragma once

#include <cstdint>

#include "ui/window_system.h"

constexpr int ThemeCount = 4;

// Theme 0 keeps the pictures' colours; 1 swaps red and blue, 2 red and
// green; 3 is a grey of weight 1/4 red, 1/2 green, 1/4 blue.
uint32_t ApplyTheme(int theme, uint32_t colour);

// Half brightness, tinted towards blue: the selected square.
constexpr uint32_t Highlight(uint32_t c) { return ((c & 0xFEFEFE) >> 1) + 0x001020; }

// A pixel of a square's picture as the screen shows it: highlighted when the
// square is selected, then themed.
inline uint32_t SquareTint(const TSquareLook& look, uint32_t colour) {
  return ApplyTheme(look.Theme, look.Selected ? Highlight(colour) : colour);
}
// True when SquareTint leaves every colour as it is.
inline bool PlainTint(const TSquareLook& look) { return !look.Selected && unsigned(look.Theme) % ThemeCount == 0; }
