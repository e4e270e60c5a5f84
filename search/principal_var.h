// The triangular principal-variation table: row p holds the best line found
// from ply p; the root row is the engine's answer.
#pragma once

#include <cstdint>

#include "core/types.h"

class TPrincipalVar {
 public:
  static constexpr int Rows = 36;
  static constexpr int RowSlots = 37;  // 36 moves, then the length
  static constexpr int LengthSlot = 36;
  static constexpr int UsedRows = 35;    // rows 0..34
  static constexpr int UpdateRows = 34;  // lines are recorded up to ply 33

  TPrincipalVar() { Clear(); }

  void Clear();
  void InitPly(int ply) {
    if (ply < UsedRows) {
      Table[ply][LengthSlot] = 0;
      Table[ply][0] = 0;
    }
  }
  void Update(int ply, TMove move);
  void SetSingle(TMove move);
  int32_t Length() const { return Table[0][LengthSlot]; }
  TMove MoveAt(int k) const { return k < Length() && k >= 0 ? TMove(Table[0][k]) : NoMove; }
  // Row 0 as a 0-ended move array; valid until the table changes.
  const TMove* Line() const { return reinterpret_cast<const TMove*>(Table[0]); }

 private:
  int32_t Table[Rows][RowSlots];
};
