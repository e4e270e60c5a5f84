/*
 * Recolours one 0x00RRGGBB value at a time, with the theme number picking a function from a table.
 */
#include "ui/theme.h"

namespace {

uint32_t KeepColours(uint32_t c) { return c; }

uint32_t SwapRedBlue(uint32_t c) { return (c & 0x00FF00) | (c >> 16 & 0xFF) | (c & 0xFF) << 16; }

uint32_t SwapRedGreen(uint32_t c) { return (c & 0x0000FF) | (c >> 8 & 0xFF00) | (c & 0xFF00) << 8; }

uint32_t Grey(uint32_t c) {
  // White gives 127 + 127 = 254, as both halves round down.
  const uint32_t v = (((c & 0xFF) + (c >> 16)) >> 2) + ((c >> 9) & 0x7F);
  return v * 0x010101;
}

using ThemeFunction = uint32_t (*)(uint32_t);
constexpr ThemeFunction Themes[ThemeCount] = {KeepColours, SwapRedBlue, SwapRedGreen, Grey};

}  // namespace

// The unsigned remainder keeps the index in the table: -1 gives 3.
uint32_t ApplyTheme(int theme, uint32_t colour) { return Themes[unsigned(theme) % ThemeCount](colour); }
