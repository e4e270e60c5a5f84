#pragma once

#include "core/types.h"

// Applies a move of the man on its origin square; keeps every derived field.
void MakeMove(TChessBoard& board, TMove move);

// XORs the keys of a man into the hash words (and the pawn words for a pawn).
void ToggleKey(TChessBoard& board, uint8_t code, int square);

// Replaces the entry naming square oldSq, if there is one.
void ListReplace(uint8_t (&list)[16], uint8_t oldSq, uint8_t newSq);
