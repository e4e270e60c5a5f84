// The game controller: the one object through which a game is played. It
// owns the position stack (which also thinks) and the opening book, and
// keeps the side to move, the game's moves, the level and the resignation
// setting.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "book/book.h"
#include "core/types.h"
#include "game/local_date.h"
#include "search/board_list.h"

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
  bool PlayMoveList(std::string_view text);
  bool PlayMove(std::string_view text);
  bool IsPromotion(TMove move) const;
  void TakeBack();
  int CountLegalMoves() const;
  const TChessBoard& CurrentBoard() const { return *Boards->Current; }
  std::string NumberedSan(TMove move) const;
  void SetLevel(int elo);
  void SetResignMargin(int pawns);
  int32_t ThinkMove();
  bool BookMove();

  std::string EngineResigns(int32_t score);
  std::string GameResult() const;

  std::string GameMovesText(bool lineBreaks) const;
  std::string PgnHeader(std::string_view white, std::string_view black, std::string_view result) const;
  // The record appended to the games file: CR LF, the header, the moves with
  // line breaks, the full result, CR LF.
  std::string GameRecordText(std::string_view white, std::string_view black, std::string_view result) const;

  int32_t ResignThreshold = 0;
  int32_t ResignCount = 0;
  std::unique_ptr<TChessBook> Book;
  TMove GameMoves[GameLimit + 1] = {};
  std::unique_ptr<TChessBoardList> Boards;
  int32_t EloLevel = 0;
  bool BlackToMove = false;

  TBookLoadResult BookLoad;
  TDate (*Today)() = LocalDate;  // the date of the game record

 private:
  TZorvi() = default;
  void Init();
};
