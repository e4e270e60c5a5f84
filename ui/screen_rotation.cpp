/*
 * Turns the display by 90 degrees and back through a function kept in App, so FindDisplaySettings
 * has to run before TurnScreen can act.
 */
#include "ui/screen_rotation.h"

#include "ui/app_state.h"

namespace {

constexpr uint32_t Degrees0 = 0;
constexpr uint32_t Degrees90 = 1;
constexpr uint32_t Degrees270 = 4;

}  // namespace

void FindDisplaySettings() { App->ChangeDisplay = Ws().FindChangeDisplaySettings(); }

uint32_t TurnedOrientation(uint32_t orientation) {
  return orientation == Degrees90 || orientation == Degrees270 ? Degrees0 : Degrees90;
}

void TurnScreen() {
  if (App->ChangeDisplay == nullptr) return;
  TDisplayMode mode;
  mode.Size = DisplayModeSize;
  mode.Fields = DisplayOrientationField;
  // This call comes first because the next line turns the orientation it leaves in mode.
  App->ChangeDisplay(mode, DisplayTest);
  mode.Orientation = TurnedOrientation(mode.Orientation);
  App->ChangeDisplay(mode, DisplayReset);
}
