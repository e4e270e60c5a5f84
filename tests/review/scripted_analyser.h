// An analyser that answers from a script, so that the review's judgement is
// tested apart from the engine's.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/fen.h"
#include "core/make_move.h"
#include "core/move_input.h"
#include "review/position_analyser.h"
#include "review/review_game.h"

struct TScriptedPosition {
  TReviewScore Score;             // White's view
  std::vector<std::string> Line;  // moves as text; none: the move played there
};

class TScriptedAnalyser final : public TPositionAnalyser {
 public:
  std::map<int, TScriptedPosition> Script;  // by the plies played before the position
  int Calls = 0;
  double Scale = 1;

  void NewGame() override {}
  std::string Name() const override { return "Scripted"; }
  double ScoreScale() const override { return Scale; }
  TAnalysis Analyse(const TReviewGame& game, int plies, int64_t nodes, const std::atomic<bool>*,
                    const TNodeProgress&) override {
    ++Calls;
    TAnalysis a;
    a.Nodes = nodes;
    const auto it = Script.find(plies);
    if (it != Script.end()) a.Score = it->second.Score;
    bool black = false;
    TChessBoard board = PositionAfter(game, plies, black);
    if (it == Script.end() || it->second.Line.empty()) {
      if (size_t(plies) < game.Moves.size()) a.Line.push_back(game.Moves[size_t(plies)]);
      return a;
    }
    for (const std::string& text : it->second.Line) {
      const TMove m = MoveOfText(board, black, text);
      a.Line.push_back(m);
      MakeMove(board, m);
      black = !black;
    }
    return a;
  }
};

// A game from a FEN (empty: the start position) and its moves as text.
inline TReviewGame GameOf(const std::string& fen, const std::vector<std::string>& moves) {
  TReviewGame game;
  const TFenCheck check = SetupFromOutsideFen(game.Start, fen.empty() ? std::string(StartFen) : fen);
  game.BlackStarts = !check.WhiteToMove;
  game.FirstMoveNumber = check.FullMoveNumber;
  TChessBoard board = game.Start;
  bool black = game.BlackStarts;
  for (const std::string& text : moves) {
    const TMove m = MoveOfText(board, black, text);
    game.Moves.push_back(m);
    MakeMove(board, m);
    black = !black;
  }
  return game;
}

// PGN text with its line breaks as spaces, for looking up what a line
// break may split.
inline std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}
