// The game controller: the one object through which a game is played. It
// owns the position stack, the engine that plays the opponent and the
// opening book, and keeps the side to move, the game's moves, the level and
// the resignation setting.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/book.h"
#include "core/fen.h"
#include "core/types.h"
#include "game/game_tags.h"
#include "game/local_date.h"
#include "search/board_list.h"
#include "search/engine.h"

class TZorvi {
 public:
  // Loads the book beside the program file, or the given book file. A book
  // that exists but cannot be read leaves the book empty and is reported in
  // BookLoad for the creator to show; the controller works either way.
  static std::unique_ptr<TZorvi> Create();
  static std::unique_ptr<TZorvi> Create(const std::filesystem::path& bookFile);

  bool NewGame();
  // An empty position text is the start position.
  bool SetUpGame(std::string_view position, std::string_view moves);
  // A position from outside the program, checked first: a refused text
  // changes nothing and the answer says why. The game starts there.
  TFenCheck SetUpFromFen(std::string_view fen);
  // Replays the first game of a PGN text from its [FEN] tag or the start.
  // A refused text (no game, a tag left open, a refused set-up) changes
  // nothing (Ok false); a move that cannot be played ends the replay there
  // and the game so far stays. The game record keeps the text's tags.
  struct TGameLoad {
    bool Ok = false;
    std::string Problem;  // what was refused or where the replay stopped; empty when all went in
  };
  TGameLoad LoadPgn(std::string_view text);
  // The current position as FEN, with the game's move number.
  std::string CurrentFen() const;
  bool PlayMoveList(std::string_view text);
  bool PlayMove(std::string_view text);
  bool IsPromotion(TMove move) const;
  void TakeBack();
  int CountLegalMoves() const;
  const TChessBoard& CurrentBoard() const { return Boards->Current(); }
  // The moves played since the base position.
  int Ply() const { return Boards->Count(); }
  const TChessBoardList& Stack() const { return *Boards; }
  Colour SideToMove() const { return SideOf(BlackToMove); }
  TEngine& Engine() { return *OpponentEngine; }
  std::string NumberedSan(TMove move) const;
  // The move that led to the current position, as NumberedSan wrote it
  // before it was played; empty at the game's first position.
  std::string LastNumberedSan() const;
  void SetLevel(int elo);
  void SetResignMargin(int pawns);
  // The opponent's move at the level: from the book while it has one, else
  // from an untimed think. The game is left as it was.
  TThinkResult Think(TThinkListener* listener = nullptr);
  // A think with these limits on the game's position, without the book.
  TThinkResult Think(const TThinkLimits& limits, TThinkListener* listener = nullptr);
  // The book's move at the level (End BookMove; Move NoMove when it has
  // none). plies counts the moves since the start position; by default the
  // game's.
  TThinkResult BookMove();
  TThinkResult BookMove(int plies);

  std::string EngineResigns(int32_t score);
  std::string GameResult() const;

  std::string GameMovesText(bool lineBreaks) const;
  // The header's tags in their order, values unescaped; PgnHeader writes them.
  TPgnTags HeaderTags(std::string_view white, std::string_view black, std::string_view result) const;
  std::string PgnHeader(std::string_view white, std::string_view black, std::string_view result) const;
  // The record appended to the games file: CR LF, the header, the moves with
  // line breaks, the full result, CR LF.
  std::string GameRecordText(std::string_view white, std::string_view black, std::string_view result) const;

  int32_t ResignThreshold = 0;
  int32_t ResignCount = 0;
  std::unique_ptr<TChessBook> Book;
  TMove GameMoves[GameLimit + 1] = {};
  std::unique_ptr<TChessBoardList> Boards;
  std::unique_ptr<TEngine> OpponentEngine;
  int32_t EloLevel = 0;
  bool BlackToMove = false;

  // The base position when the game did not start from the standard one:
  // its FEN, whether Black moved first and its move number.
  std::string SetUpFen;
  bool BlackStarts = false;
  int32_t FirstMoveNumber = 1;

  // The tags of a loaded game, which its record keeps; empty for a game
  // begun here. The Result tag stands only while the game's moves are
  // LoadedMoves, the moves the loaded game ended with.
  TGameTags LoadedTags;
  TPgnTags LoadedOtherTags;  // its valid tags beyond the roster, SetUp and FEN, in their order
  std::vector<TMove> LoadedMoves;
  // The loaded game's Result tag while the game stands where it ended;
  // empty otherwise.
  std::string_view LoadedResult() const;

  TBookLoadResult BookLoad;
  TDate (*Today)() = LocalDate;  // the date of the game record

 private:
  TZorvi() = default;
  void Init();
  void NoteBasePosition(bool whiteToMove, int fullMoveNumber);
  // The move number and the mover of ply i of the game.
  int MoveNumberOfPly(int ply) const { return FirstMoveNumber + (ply + (BlackStarts ? 1 : 0)) / 2; }
  bool BlackPly(int ply) const { return ((ply + (BlackStarts ? 1 : 0)) & 1) != 0; }
};
