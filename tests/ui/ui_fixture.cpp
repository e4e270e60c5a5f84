/*
 * Runs the application against a FakeWindowSystem and turns square names into screen positions, so
 * that tests can tap squares and look at pixels. Start must come before the helpers that play, tap
 * or read pixels, since they use App. TearDown ends the application while the window system is
 * still installed.
 */
#include "tests/ui/ui_fixture.h"

#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "game/zorvi.h"
#include "ui/app_state.h"
#include "ui/application.h"

namespace {

// The engine's tables are made once for the whole test program.
class EngineTables : public ::testing::Environment {
 public:
  void SetUp() override { UnpackBitbases(); }
};
// Registers the environment during static initialisation; GoogleTest then owns it and calls SetUp
// ahead of the first test.
const auto* const Tables = ::testing::AddGlobalTestEnvironment(new EngineTables);

}  // namespace

// Sixteen squares to a rank: e2 is 1 * 16 + 4 = 20.
int SquareOf(const char* name) { return (name[1] - '1') * 16 + (name[0] - 'a'); }

void UiTest::Start(int width, int height) {
  // A system the test made itself is kept, with its queued answers; width and height then have no
  // effect.
  if (!System) System = std::make_unique<FakeWindowSystem>(width, height);
  SetWindowSystem(System.get());
  RunApplication();
  ASSERT_NE(App, nullptr);
  // The opponent's level noise and book choice repeat from run to run.
  if (App->Controller) App->Controller->Engine().Random().Seed(4711);
}

void UiTest::TearDown() {
  if (App != nullptr) EndApplication();
  SetWindowSystem(nullptr);
}

void UiTest::Play(const std::string& moves) { ASSERT_TRUE(Game().PlayMoveList(moves)) << moves; }

int UiTest::SquareX(const char* square) const {
  const int sw = App->BoardWidth / 8;
  int file = square[0] - 'a';
  if (App->Flipped) file = 7 - file;
  return App->BoardLeft + file * sw + sw / 2;
}

// Screen y grows downwards while ranks grow upwards: with 30-pixel squares e2 lies 6 * 30 + 15 =
// 195 below BoardTop, or 45 when flipped.
int UiTest::SquareY(const char* square) const {
  const int sh = App->BoardHeight / 8;
  int rank = square[1] - '1';
  if (App->Flipped) rank = 7 - rank;
  return App->BoardTop + (7 - rank) * sh + sh / 2;
}

void UiTest::TapSquare(const char* square) { System->Tap(SquareX(square), SquareY(square)); }

uint32_t UiTest::SquarePixel(const char* square, int dx, int dy) const {
  const int sw = App->BoardWidth / 8, sh = App->BoardHeight / 8;
  return System->ScreenPixel(SquareX(square) - sw / 2 + dx, SquareY(square) - sh / 2 + dy);
}
