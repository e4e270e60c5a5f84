#pragma once

#include "core/types.h"

// Applies a move of the man on its origin square; keeps every derived field.
void MakeMove(TChessBoard& board, TMove move);

// XORs the keys of a man into the hash words (and the pawn words for a pawn).
void ToggleKey(TChessBoard& board, uint8_t code, int square);

// The hash words after a move that neither takes, promotes, castles nor
// takes en passant, told without making it.
void HashAfterPlainMove(const TChessBoard& board, TMove move, uint32_t& hashA, uint32_t& hashB);

// Replaces the entry naming square oldSq, if there is one.
void ListReplace(uint8_t (&list)[16], uint8_t oldSq, uint8_t newSq);
