// King and queen against king and one man (queen, rook, bishop or knight),
// solved by retrograde analysis: which positions with the queen's side
// (White) to move it wins. Also the plain rule for king and queen against
// bare king.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/bitbases/geometry.h"

// Bare king to move against king and queen: lost unless it can take the
// queen at once or is stalemated.
bool KqkDefenderLoses(int strongKing, int queen, int weakKing);

class TQueenEnding {
 public:
  explicit TQueenEnding(TManKind defender);
  // White to move; the position must be legal.
  bool WhiteWins(int strongKing, int queen, int weakKing, int man) const;
  TManKind Defender() const { return Kind; }

 private:
  TManKind Kind;
  std::vector<uint8_t> Won;  // white to move, by canonical index
};
