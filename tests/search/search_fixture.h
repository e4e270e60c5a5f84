// Shared set-up of the search tests: the program's start-up, a fresh engine
// and a position stack holding one position.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/types.h"
#include "search/board_list.h"
#include "search/engine.h"

constexpr uint32_t SearchSeed = 12345;
constexpr int32_t SearchTableMB = 16;

// Runs the start-up once per process (bitbases, evaluation).
void SearchStartup();

// A stack set up from FEN and an engine with a fresh 16 MB table whose
// generator has the tests' seed.
struct TSetUp {
  std::unique_ptr<TChessBoardList> List;
  std::unique_ptr<TEngine> Engine;
  Colour Side = White;
  // A think on the stack with these limits (the defaults: untimed, full
  // strength, every iteration).
  TThinkResult Think(const TThinkLimits& limits, TThinkListener* listener = nullptr) {
    return Engine->Think(*List, Side, limits, listener);
  }
};
TSetUp SetUpPosition(const std::string& fen);
// Limits of maxDepth iterations at a level.
TThinkLimits DepthLimits(int32_t maxDepth, int32_t level = 0);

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
