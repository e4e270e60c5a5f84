/*
 * Replays reviewed PGN games and collects the positions where the player went wrong. Each game's
 * text is read twice: ReadFirstPgnGame supplies the tags and the start, and ReadMoveText gathers
 * the main line's moves with their marks and comments. ReadPracticeGame picks the player's side,
 * plays the moves on a board and turns the marked ones into positions, weighted by the drop
 * between neighbouring evaluations. ReadPracticeJournal does this for a list of games and drops
 * repeated keys; the three list functions at the end each run it whole and return one part of its
 * result.
 */
#include "review/practice_positions.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "core/fen.h"
#include "core/make_move.h"
#include "core/move_input.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "game/pgn_input.h"
#include "game/results.h"
#include "search/board_list.h"

namespace {

// Sought in comments whose white space ReadMoveText has reduced to single spaces, so these words
// must hold single spaces only.
constexpr const char* MissedMateWords = "Misses a forced mate.";
constexpr const char* SummaryStart = "White:";
// Plies read of a game: the longest game the trainer plays.
constexpr size_t MaxPlies = size_t(GameLimit);

// One move of the main line with what follows it up to the next move.
struct TAnnotatedPly {
  std::string Token;
  int Nag = 0;  // the first NAG after the move, 0 when none
  std::string Comment;
};

struct TMoveText {
  std::string Opening;  // the comment before the first move
  std::vector<TAnnotatedPly> Plies;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// "$4" without its "$"; 0 for anything but the 0..255 PGN allows.
int NagNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  int n = 0;
  for (const char c : digits) n = n * 10 + (c - '0');
  return n <= 255 ? n : 0;
}

// A move number: digits and dots only ("14.", "14...", "14").
bool IsMoveNumber(std::string_view t) {
  bool digit = false;
  for (const char c : t) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c != '.') return false;
  }
  return digit || (!t.empty() && t.find_first_not_of('.') == std::string_view::npos);
}

// Where the movetext begins: after the tag lines and the blank lines.
size_t MoveTextStart(std::string_view pgn) {
  size_t at = 0;
  while (at < pgn.size()) {
    size_t end = pgn.find('\n', at);
    if (end == std::string_view::npos) end = pgn.size();
    std::string_view line = pgn.substr(at, end - at);
    while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
    // The first line that is neither blank nor a tag ends the search, so a wrapped comment line
    // that later starts with "[%eval" is still movetext.
    if (!line.empty() && line.front() != '[') return at;
    at = end + 1;
  }
  return pgn.size();
}

// The main line's moves with their NAGs and comments; variations are
// passed over whole.
TMoveText ReadMoveText(std::string_view pgn) {
  TMoveText text;
  size_t i = MoveTextStart(pgn);
  int depth = 0;  // of variations
  while (i < pgn.size()) {
    const char c = pgn[i];
    if (IsSpace(c)) {
      ++i;
    } else if (c == '{') {
      // A comment is consumed whole even inside a variation, so a parenthesis in it does not
      // change depth; without a closing brace it runs to the end of the text.
      const size_t end = pgn.find('}', i + 1);
      const std::string_view body = pgn.substr(i + 1, (end == std::string_view::npos ? pgn.size() : end) - i - 1);
      if (depth == 0) {
        std::string& into = text.Plies.empty() ? text.Opening : text.Plies.back().Comment;
        // Writers wrap comments anywhere: words are read with single spaces.
        for (const char b : body) {
          const bool space = IsSpace(b);
          if (space && (into.empty() || into.back() == ' ')) continue;
          into += space ? ' ' : b;
        }
        if (!into.empty() && into.back() != ' ') into += ' ';
      }
      i = end == std::string_view::npos ? pgn.size() : end + 1;
    } else if (c == ';' || (c == '%' && (i == 0 || pgn[i - 1] == '\n'))) {
      const size_t end = pgn.find('\n', i);
      i = end == std::string_view::npos ? pgn.size() : end + 1;
    } else if (c == '(') {
      ++depth;
      ++i;
    } else if (c == ')') {
      // A stray closing parenthesis must not take depth below zero, or the next variation would be
      // read as the main line.
      if (depth > 0) --depth;
      ++i;
    } else {
      size_t end = i;
      while (end < pgn.size() && !IsSpace(pgn[end]) && pgn[end] != '{' && pgn[end] != '(' && pgn[end] != ')' &&
             pgn[end] != ';')
        ++end;
      std::string_view token = pgn.substr(i, end - i);
      i = end;
      if (depth > 0) continue;
      if (token.front() == '$') {
        // The first usable NAG wins: "$4 $14" keeps 4, while an unusable one leaves 0 and the slot
        // open for the next.
        if (!text.Plies.empty() && text.Plies.back().Nag == 0) text.Plies.back().Nag = NagNumber(token.substr(1));
        continue;
      }
      if (IsPgnResultToken(token)) break;
      // "14.Qe7" carries its number in front.
      const size_t dots = token.find_last_of('.');
      // "14...Qe7" loses its first five characters and leaves "Qe7"; "14." leaves nothing and is
      // passed over below.
      if (dots != std::string_view::npos && IsMoveNumber(token.substr(0, dots + 1))) token.remove_prefix(dots + 1);
      if (token.empty() || IsMoveNumber(token)) continue;
      text.Plies.push_back({std::string(token), 0, {}});
    }
  }
  return text;
}

TMoveClass ClassOfNag(int nag) {
  switch (nag) {
    case 6: return TMoveClass::Inaccuracy;
    case 2: return TMoveClass::Mistake;
    case 4: return TMoveClass::Blunder;
    default: return TMoveClass::Good;
  }
}

// The "[%eval ...]" of a comment.
bool CommentEval(const std::string& comment, TReviewScore& score) {
  const size_t at = comment.find("[%eval ");
  if (at == std::string::npos) return false;
  const size_t from = at + 7;
  const size_t end = comment.find(']', from);
  if (end == std::string::npos) return false;
  return ParseEval(std::string_view(comment).substr(from, end - from), score);
}

// "Nf6 was best." of a comment.
std::string CommentBest(const std::string& comment) {
  const size_t at = comment.find(" was best.");
  if (at == std::string::npos || at == 0) return "";
  // In "Blunder. Nf6 was best." the words are found at 12 and the space before the move at 8, so
  // the three characters from 9 are the answer.
  const size_t start = comment.rfind(' ', at - 1);
  return comment.substr(start == std::string::npos ? 0 : start + 1, at - (start == std::string::npos ? 0 : start + 1));
}

// The loss a class stands for when the scores around the move are unknown.
double ClassLoss(TMoveClass c) {
  switch (c) {
    case TMoveClass::Blunder: return BlunderLoss;
    case TMoveClass::Mistake: return MistakeLoss;
    case TMoveClass::Inaccuracy: return InaccuracyLoss;
    default: return 0;
  }
}

// A mistake, a blunder or a mate let go: the ply's marks, whoever played it.
bool Practised(const TAnnotatedPly& ply) {
  // The comparison needs the classes of TMoveClass in rising order of loss; an inaccuracy counts
  // only with the missed mate words.
  return ClassOfNag(ply.Nag) >= TMoveClass::Mistake || ply.Comment.find(MissedMateWords) != std::string::npos;
}

// The SAN's own letters, without the marks writers add.
std::string_view Bare(std::string_view san) {
  while (!san.empty() && std::string_view("+#!?").find(san.back()) != std::string_view::npos) san.remove_suffix(1);
  return san;
}

// The move a SAN token names. A journal's moves are the trainer's own SAN:
// only the legal moves to the token's last square are written out to
// compare; any other spelling goes to MoveOfText, which reads them all.
TMove PlayedMove(const TChessBoard& board, bool blackToMove, const std::string& token) {
  const std::string_view bare = Bare(token);
  int target = -1;
  // Pairs are tried from the end, so a promotion does not hide the square: "exd8=Q" tries "=Q",
  // "8=" and then "d8". Castling names no square and goes on to MoveOfText.
  for (size_t i = bare.size(); i >= 2 && target < 0; --i) target = ParseSquare(bare.substr(i - 2, 2));
  if (target >= 0) {
    TMove moves[MaxMoves];
    const int n = GenerateLegalMoves(board, SideOf(blackToMove), moves);
    for (int i = 0; i < n; ++i)
      if (MoveTarget(moves[i]) == target && Bare(SanOfMove(board, moves[i], blackToMove)) == bare) return moves[i];
  }
  return MoveOfText(board, blackToMove, token);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Cuts at the fourth space, which leaves out the two move counters: "... w KQkq - 12 14" becomes
// "... w KQkq -". With fewer than four spaces the FEN comes back unchanged.
std::string FirstFourFields(const std::string& fen) {
  size_t at = 0;
  for (int field = 0; field < 4 && at != std::string::npos; ++field) {
    at = fen.find(' ', at);
    if (at != std::string::npos && field < 3) ++at;
  }
  return at == std::string::npos ? fen : fen.substr(0, at);
}

}  // namespace

std::string PracticeListLine(const TPracticePosition& p) {
  const char* words = p.Class == TMoveClass::Blunder      ? "blunder"
                      : p.Class == TMoveClass::Mistake    ? "mistake"
                      : p.Class == TMoveClass::Inaccuracy ? "inaccuracy"
                                                          : "good";
  return p.Fen + "\t" + p.Played + "\t" + words + (p.Mate == TMateNote::MissedMate ? ", missed mate" : "");
}

bool ParseEval(std::string_view text, TReviewScore& score) {
  if (text.empty()) return false;
  if (text.front() == '#') {
    text.remove_prefix(1);
    // "#-3" is mate in 3 for Black; "#" or "#-" alone is refused, and four digits at most keep
    // atoi from overflowing.
    const bool black = !text.empty() && text.front() == '-';
    if (black) text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos || text.size() > 4) return false;
    score = MateScoreFor(black ? Black : White, std::atoi(std::string(text).c_str()));
    return true;
  }
  const std::string value(text);
  char* end = nullptr;
  const double pawns = std::strtod(value.c_str(), &end);
  // The whole text must be a number; the limit of 1000 pawns keeps the product within 100000
  // centipawns. "-1.20" gives -120.
  if (end != value.c_str() + value.size() || !std::isfinite(pawns) || std::fabs(pawns) > 1000) return false;
  score = CentipawnScore(int32_t(std::lround(pawns * 100)));
  return true;
}

bool SummaryAccuracy(std::string_view comment, bool black, double& accuracy) {
  const std::string side = black ? "Black: accuracy " : "White: accuracy ";
  const size_t at = comment.find(side);
  if (at == std::string_view::npos) return false;
  const std::string rest(comment.substr(at + side.size(), 16));
  char* end = nullptr;
  const double value = std::strtod(rest.c_str(), &end);
  // A number cut off by the end of the text stops at the terminator, not at '%', and is refused;
  // the negated range test refuses NaN as well.
  if (end == rest.c_str() || *end != '%' || !(value >= 0 && value <= 100)) return false;
  accuracy = value;
  return true;
}

TPracticeGame ReadPracticeGame(std::string_view pgn, const std::string& player, int32_t gameIndex) {
  TPracticeGame game;
  const TPgnGame tags = ReadFirstPgnGame(pgn, 0);
  const std::string& white = tags.Tags.White;
  const std::string& black = tags.Tags.Black;
  // When both sides bear the player's name, both tests fail and the prefix test below sees two
  // equal names, so the game has no player.
  if (white == player && black != player) {
    game.HasPlayer = true;
  } else if (black == player && white != player) {
    game.HasPlayer = true;
    game.PlayerIsBlack = true;
  } else if (StartsWith(black, EngineNamePrefix) != StartsWith(white, EngineNamePrefix)) {
    game.HasPlayer = true;
    game.PlayerIsBlack = StartsWith(white, EngineNamePrefix);
  }
  const TMoveText text = ReadMoveText(pgn);
  game.Reviewed = text.Opening.find(SummaryStart) != std::string::npos;
  // Built before the early return because unreviewed games are matched by it. NAGs, comments and
  // the result stay out, so a review's additions do not change it; a mark within a token, as in
  // "Nf3!", does.
  game.Identity = tags.Tags.White + '\n' + tags.Tags.Black + '\n' + tags.Tags.Date + '\n' + tags.Tags.Round + '\n' +
                  tags.Fen + '\n';
  for (const TAnnotatedPly& ply : text.Plies) game.Identity += ply.Token + ' ';
  if (!game.HasPlayer || !game.Reviewed) return game;
  game.HasAccuracy = SummaryAccuracy(text.Opening, game.PlayerIsBlack, game.Accuracy);

  TChessBoard board;
  const TFenCheck start = SetupFromOutsideFen(board, tags.HasFen ? tags.Fen : std::string(StartFen));
  // Reviewed and the accuracy are already set here, so such a game still counts in the trend
  // although it yields no positions.
  if (!start.Ok) {
    game.Problem = "the starting position cannot be set up: " + start.Reason;
    return game;
  }
  bool blackToMove = !start.WhiteToMove;
  int moveNumber = start.FullMoveNumber;
  // The moves are replayed only as far as the player's last marked one.
  size_t last = 0;
  // Marks of either side count here; with none, last stays 0, nothing is replayed and an
  // unplayable move goes unreported.
  for (size_t i = 0; i < text.Plies.size(); ++i)
    if (Practised(text.Plies[i])) last = i + 1;
  bool knownBefore = false;  // the score before the next move, from the comment of the one before
  TReviewScore before;
  for (size_t i = 0; i < last; ++i) {
    const TAnnotatedPly& ply = text.Plies[i];
    if (i == MaxPlies) {
      game.Problem = "longer than " + std::to_string(MaxPlies) + " plies; read up to there";
      break;
    }
    const TMove move = PlayedMove(board, blackToMove, ply.Token);
    if (move == NoMove) {
      game.Problem = "move " + std::to_string(moveNumber) + (blackToMove ? "... " : ". ") + ply.Token +
                     " cannot be played; read up to the move before it";
      break;
    }
    TReviewScore after;
    const bool knownAfter = CommentEval(ply.Comment, after);
    const TMoveClass cls = ClassOfNag(ply.Nag);
    const bool missedMate = ply.Comment.find(MissedMateWords) != std::string::npos;
    if (blackToMove == game.PlayerIsBlack && Practised(ply)) {
      TPracticePosition p;
      // The FEN and the SAN describe the position before the move, so both must be taken before
      // MakeMove.
      p.Fen = WriteFen(board, !blackToMove, moveNumber);
      p.Played = SanOfMove(board, move, blackToMove);
      p.MoveText = std::to_string(moveNumber) + (blackToMove ? "... " : ". ") + p.Played;
      p.BestSan = CommentBest(ply.Comment);
      // Uses the SAN made from the board, not the token, so "Nf3" and "Nf3!" share one key.
      p.Key = FirstFourFields(p.Fen) + " " + p.Played;
      p.Class = cls;
      p.Mate = missedMate ? TMateNote::MissedMate : TMateNote::None;
      const Colour mover = SideOf(blackToMove);
      // The score before comes from the previous move's comment. Chances of 0.5 before and -0.3
      // after give 0.8, and a gain counts as 0. A game's first move has no score before it, so it
      // takes the fixed loss of its class, which is 0 for a missed mate without a bad mark.
      p.Badness = knownBefore && knownAfter
                      ? std::max(0.0, WinningChancesOf(before, mover) - WinningChancesOf(after, mover))
                      : ClassLoss(cls);
      p.Game = gameIndex;
      p.Ply = int32_t(i);
      p.PlayerIsBlack = blackToMove;
      game.Positions.push_back(std::move(p));
    }
    // Carried over even when unknown, so that a move without an evaluation does not leave an older
    // score to be compared with the next one.
    knownBefore = knownAfter;
    before = after;
    MakeMove(board, move);
    if (blackToMove) ++moveNumber;
    blackToMove = !blackToMove;
  }
  return game;
}

TPracticeJournal ReadPracticeJournal(const std::vector<std::string>& games, const std::string& player,
                                     size_t trendGames) {
  TPracticeJournal journal;
  std::set<std::string> keys, reviewed, seen;
  std::vector<std::pair<size_t, std::string>> plain;  // the player's games without a review, by identity
  for (size_t g = 0; g < games.size(); ++g) {
    TPracticeGame game = ReadPracticeGame(games[g], player, int32_t(g));
    if (!game.HasPlayer) continue;
    // Set aside until every game is read, since the reviewed copy may come later in the list.
    if (!game.Reviewed) {
      plain.emplace_back(g, std::move(game.Identity));
      continue;
    }
    reviewed.insert(std::move(game.Identity));
    if (game.HasAccuracy) journal.Trend.push_back(game.Accuracy);
    for (TPracticePosition& p : game.Positions)
      if (keys.insert(p.Key).second) journal.Positions.push_back(std::move(p));
  }
  // The size test keeps the end of the erased range from falling before begin; with 23 scores and
  // a limit of 20 the first three go.
  if (journal.Trend.size() > trendGames)
    journal.Trend.erase(journal.Trend.begin(), journal.Trend.end() - long(trendGames));
  for (auto& [g, identity] : plain)
    if (reviewed.count(identity) == 0 && seen.insert(identity).second) journal.Unreviewed.push_back(g);
  return journal;
}

std::vector<TPracticePosition> PracticePositions(const std::vector<std::string>& games, const std::string& player) {
  return ReadPracticeJournal(games, player).Positions;
}

std::vector<size_t> UnreviewedGames(const std::vector<std::string>& games, const std::string& player) {
  return ReadPracticeJournal(games, player).Unreviewed;
}

std::vector<double> AccuracyTrend(const std::vector<std::string>& games, const std::string& player, size_t count) {
  return ReadPracticeJournal(games, player, count).Trend;
}
