// Position keys of the Polyglot book format.
#pragma once

#include <cstdint>

#include "core/types.h"

constexpr int PolyglotKeyCount = 781;
constexpr int PolyglotCastleKeys = 768;
constexpr int PolyglotEpKeys = 772;
constexpr int PolyglotTurnKey = 780;

extern const uint64_t PolyglotRandom[PolyglotKeyCount];

// The Polyglot key of a position: men, castling rights, the en-passant file
// (only when a pawn of the side to move stands beside the pawn that made the
// double step) and the side to move.
uint64_t PolyglotKey(const TChessBoard& board, bool blackToMove);
