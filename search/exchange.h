// Static exchange evaluation: the material outcome of the exchange a capture
// starts on its destination square, in ExchangeValue units.
#pragma once

#include <cstdint>

#include "core/types.h"

// By piece type (code & 7).
extern const int32_t ExchangeValue[8];

constexpr int32_t KingExchange = 8192;
constexpr int32_t BehindQueen = 4096;  // a slider that can only join after a queen

// The attackers of one side, cheapest recapture first once sorted.
struct TAttackerList {
  static constexpr int Capacity = 10;
  int32_t Values[Capacity + 1];  // + the 0 that ends the list
  int Count;
  // Attackers beyond the capacity are left out of the exchange.
  void Append(int32_t value) {
    if (Count < Capacity) Values[Count++] = value;
  }
};

// White knights a knight's jump from sq, plus 16 times the black ones.
int KnightAttackers(const TChessBoard& board, int sq);
// Bishops and queens (diagonals) or rooks and queens (straight lines) that
// see sq, appended to the list of their colour.
void DiagonalAttackers(const TChessBoard& board, int sq, TAttackerList& white, TAttackerList& black);
void StraightAttackers(const TChessBoard& board, int sq, TAttackerList& white, TAttackerList& black);

void SortAscending(int32_t* values, int count);
// Best result for the side to move of stopping (stand) or recapturing with
// the next man of the 0-ended sequence.
int32_t SwapOff(int32_t gain, int32_t stand, const int32_t* sequence);

// side 0: White makes the capture. The board bytes are changed during the
// call and restored before it returns.
int32_t StaticExchange(TChessBoard& board, TMove move, uint8_t side);
