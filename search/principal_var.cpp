/*
 * Builds best lines from the bottom up: a row is its own move followed by the row one ply deeper,
 * so the deeper row must be finished before Update copies it.
 */
#include "search/principal_var.h"

void TPrincipalVar::Clear() {
  for (int p = 0; p < UsedRows; ++p) {
    for (int k = 0; k < UsedRows; ++k) Table[p][k] = 0;
    Table[p][LengthSlot] = 0;
  }
  // Row 35 is never written by the search; keep it defined.
  for (int k = 0; k < RowSlots; ++k) Table[Rows - 1][k] = 0;
}

void TPrincipalVar::Update(int ply, TMove move) {
  if (ply >= UpdateRows) return;
  int32_t* row = Table[ply];
  const int32_t* next = Table[ply + 1];
  // Row 34 stays empty, so a line has at most 34 moves and its closing 0 never reaches the length
  // slot.
  const int n = next[LengthSlot];
  for (int k = 0; k < n; ++k) row[k + 1] = next[k];
  row[0] = int32_t(move);
  row[LengthSlot] = n + 1;
  row[n + 1] = 0;
}

void TPrincipalVar::SetSingle(TMove move) {
  Table[0][0] = int32_t(move);
  Table[0][1] = 0;
  Table[0][LengthSlot] = 1;
  Table[1][LengthSlot] = 0;
}
