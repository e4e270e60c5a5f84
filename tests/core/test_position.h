// Shared by the core tests: positions from FEN and a walk over a perft tree.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/attack.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"

struct TPosition {
  TChessBoard Board;
  bool Black = false;
};

inline TPosition Position(const std::string& fen) {
  TPosition p;
  const TFenCheck check = SetupFromOutsideFen(p.Board, fen);
  EXPECT_TRUE(check.Ok) << fen << ": " << check.Reason;
  p.Black = !check.WhiteToMove;
  return p;
}

inline int LegalMoves(const TPosition& p, TMove* out) {
  return GenerateLegalMoves(p.Board, p.Black ? Black : White, out);
}

// Calls visit(position, move) for every legal move of every position of the
// tree below p, depth plies deep.
template <class F>
void WalkTree(const TPosition& p, int depth, F&& visit) {
  if (depth == 0) return;
  TMove moves[MaxMoves];
  const int n = LegalMoves(p, moves);
  for (int i = 0; i < n; ++i) {
    visit(p, moves[i]);
    TPosition child{p.Board, !p.Black};
    MakeMove(child.Board, moves[i]);
    WalkTree(child, depth - 1, visit);
  }
}

// Positions that cross castling, en passant, promotions, pins and checks.
inline const char* const TreeFens[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
};
