#include "ui/board_marks.h"

#include <algorithm>
#include <string>

#include "ui/app_state.h"
#include "ui/board_render.h"
#include "ui/theme.h"

namespace {

constexpr int LabelMargin = 1;     // screen pixels between a label and its square's edge
constexpr int LabelHeightDiv = 4;  // a label's cell is a quarter of a square's height
constexpr const char* LabelFace = "Tahoma";
constexpr int LabelWeight = 700;
constexpr int MinLabelDevicePixels = 8;  // smaller letters cannot be read

TRect Inset(const TRect& r) {
  return {r.Left + LabelMargin, r.Top + LabelMargin, r.Right - LabelMargin, r.Bottom - LabelMargin};
}

}  // namespace

uint32_t MarkedGround(const TBoardMarks& marks, int square, int theme, uint32_t ground) {
  const int t = unsigned(theme) % 4;
  if (square == marks.CheckedKing) return Tinted(ground, CheckTint[t]);
  if (square == marks.LastFrom || square == marks.LastTo)
    return Tinted(ground, ground == LightSquareColour ? LastMoveTintLight[t] : LastMoveTintDark[t]);
  return ground;
}

void DrawCoordinates(DeviceHandle device, bool flipped, int theme) {
  const int sh = App->BoardHeight / 8;
  const TFontStyle font{LabelFace, std::max(1, sh / LabelHeightDiv), LabelWeight, 0};
  if (Ws().DevicePixels(font.Height) < MinLabelDevicePixels) return;
  for (int i = 0; i < 8; ++i) {
    const int shown = flipped ? 7 - i : i;
    // Screen square (i, 0) and (0, i) are dark when i is even (a1 is dark):
    // their labels take the light colour.
    const uint32_t colour = ApplyTheme(theme, (i & 1) == 0 ? LightSquareColour : DarkSquareColour);
    // Where no man reaches: the file letter low right, the rank number high left.
    Ws().DrawLabel(device, std::string(1, char('a' + shown)), Inset(ScreenSquareRect(i, 0)), colour,
                   TextRight | TextBottom, font);
    Ws().DrawLabel(device, std::string(1, char('1' + shown)), Inset(ScreenSquareRect(0, i)), colour, TextLeft, font);
  }
}
