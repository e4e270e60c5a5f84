// Shared set-up of the search tests: the program's start-up, a fresh table
// and a position stack holding one position.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/types.h"
#include "search/board_list.h"

// Runs the start-up once per process (bitbases, evaluation, a 16 MB table).
void SearchStartup();

// A stack set up from FEN; side is 0 for White to move.
struct TSetUp {
  std::unique_ptr<TChessBoardList> List;
  uint8_t Side = 0;
};
TSetUp SetUpPosition(const std::string& fen);

// The word of a legal move given as coordinates, 0 when not legal.
TMove LegalMove(const TChessBoard& board, const std::string& text, uint8_t side);

// A clock the tests drive: each reading advances it by Step.
struct TFakeClock {
  static uint32_t Now;
  static uint32_t Step;
  static uint32_t Read() {
    const uint32_t t = Now;
    Now += Step;
    return t;
  }
};
