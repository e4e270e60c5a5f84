#include "ui/board_marks.h"

#include <algorithm>
#include <string>

#include "game/results.h"
#include "ui/app_state.h"
#include "ui/board_render.h"
#include "ui/theme.h"

namespace {

constexpr int LabelMargin = 1;     // screen pixels between a label and its square's edge
constexpr int LabelHeightDiv = 4;  // a label's cell is a quarter of a square's height
constexpr const char* LabelFace = "Tahoma";
constexpr int LabelWeight = 700;
constexpr int MinLabelDevicePixels = 8;  // smaller letters cannot be read
constexpr uint32_t BandColour = 0x303030;
constexpr int BandOpacity = 150;  // of 255: the men under the band still show, the words stand out
constexpr uint32_t BandTextColour = 0xFFFFFF;
constexpr int BandTextDiv = 2;  // the band's letters are half a square high

// Draws say how the game was drawn; the score would add nothing.
struct TResultWords {
  const char* Result;
  const char* Words;
};
constexpr TResultWords DrawWords[] = {
    {ResultStalemate, "Draw by stalemate"},
    {ResultRepetition, "Draw by repetition"},
    {ResultMaterial, "Draw by insufficient material"},
    {ResultFiftyMoves, "Draw by the fifty-move rule"},
};

constexpr TResultWords PlainResultWords[] = {
    {"1-0", "White wins: 1-0"},
    {"0-1", "Black wins: 0-1"},
    {"1/2-1/2", "Draw: 1/2-1/2"},
};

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

std::string ResultWords(const std::string& result) {
  for (const TResultWords& draw : DrawWords)
    if (result == draw.Result) return draw.Words;
  // A loaded game's result tag says who won, not how.
  for (const TResultWords& plain : PlainResultWords)
    if (result == plain.Result) return plain.Words;
  // "1-0 {White mates}": the comment, then the score.
  const size_t open = result.find(" {"), close = result.rfind('}');
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  return result.substr(open + 2, close - open - 2) + ": " + result.substr(0, open);
}

void DrawResultBand(DeviceHandle device, const std::string& result) {
  const std::string words = ResultWords(result);
  if (words.empty()) return;
  const int sh = App->BoardHeight / 8;
  const int top = App->BoardTop + App->BoardHeight / 2 - sh / 2;
  const TRect band{App->BoardLeft, top, App->BoardLeft + App->BoardWidth, top + sh};
  Ws().ShadeRect(device, band, BandColour, BandOpacity);
  const TFontStyle font{LabelFace, std::max(1, sh / BandTextDiv), LabelWeight, 0};
  const int textTop = top + (sh - font.Height) / 2;
  Ws().DrawLabel(device, words, {band.Left, textTop, band.Right, textTop + font.Height + 1}, BandTextColour, TextCentre,
                 font);
}
