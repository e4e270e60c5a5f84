/*
 * Walks one ray of squares and returns a weight out of 16, halved for each piece passed.
 */
#include "eval/king_zone.h"

namespace {

constexpr uint8_t StopsWalk = 0xE0;  // pawn bits and the not-a-square bit

}  // namespace

int KingZoneRay(const uint8_t* squares, int s, uint8_t code) {
  if (code == 0) return 0;
  int w = 16;
  const int n = code >> 4;
  const int step = ZoneStep[code & 15];
  for (int i = 1; i <= n; ++i) {
    const uint8_t c = squares[s + i * step];
    if (c == Empty) continue;
    // A pawn or the border before the last step gives 0; on the last step it only halves, so 16
    // becomes 8.
    if (c & StopsWalk) return i < n ? 0 : w >> 1;
    w >>= 1;
  }
  return w;
}
