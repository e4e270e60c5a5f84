#include "ui/layout.h"

#include "ui/app_state.h"

namespace {

// The default and its two exceptions, tried in this order; the later rule
// that holds wins (the two exceptions cannot both hold). Left -1 centres the
// board on the screen.
struct TLayoutRule {
  int32_t MinWidth, MinHeight, MaxWidth, MaxHeight;
  TBoardLayout Layout;
};
constexpr int Centred = -1;
constexpr int Unbounded = 1 << 30;
constexpr TLayoutRule LayoutRules[] = {
    {0, 0, Unbounded, Unbounded, {240, 240, 0, 0}},
    {320, 320, Unbounded, Unbounded, {240, 240, Centred, 4}},
    {0, 0, 320, 240, {176, 168, Centred, 0}},
};

}  // namespace

TBoardLayout ComputeLayout(int screenWidth, int screenHeight) {
  TBoardLayout chosen = LayoutRules[0].Layout;
  for (const TLayoutRule& rule : LayoutRules) {
    if (screenWidth >= rule.MinWidth && screenHeight >= rule.MinHeight && screenWidth <= rule.MaxWidth &&
        screenHeight <= rule.MaxHeight)
      chosen = rule.Layout;
  }
  if (chosen.Left == Centred) chosen.Left = (screenWidth - chosen.Width) / 2;
  return chosen;
}

void ApplyLayout() {
  const TBoardLayout layout = ComputeLayout(App->ScreenWidth, App->ScreenHeight);
  App->BoardWidth = layout.Width;
  App->BoardHeight = layout.Height;
  App->BoardLeft = layout.Left;
  App->BoardTop = layout.Top;
}
