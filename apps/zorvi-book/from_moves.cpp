#include <cctype>
#include <istream>
#include <limits>
#include <unordered_map>

#include "apps/zorvi-book/book_maker.h"
#include "core/escaped_text.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/move_input.h"
#include "core/movegen.h"
#include "core/notation.h"

namespace {

constexpr const char* ResultTokens[] = {"1-0", "0-1", "1/2-1/2", "*"};
// A word longer than any move is kept cut to one byte more, and a message
// quotes less of it still: a line may be as long as the file.
constexpr size_t MaxWordBytes = 16;
constexpr size_t QuotedWordBytes = 12;

// "12." or "12...", which a line of SAN may hold between its moves.
bool IsMoveNumber(const std::string& token) {
  const size_t digits = token.find_first_not_of("0123456789");
  return digits > 0 && digits != std::string::npos && token.find_first_not_of('.', digits) == std::string::npos;
}

bool IsResult(const std::string& token) {
  for (const char* r : ResultTokens)
    if (token == r) return true;
  return false;
}

struct TTally {
  std::unordered_map<uint64_t, size_t> Index;
  std::vector<TBookPosition> Positions;

  TBookPosition& At(const TBookKey& key, int ply) {
    const auto [it, added] = Index.try_emplace(key.Packed(), Positions.size());
    if (added) Positions.push_back({key, ply, 0.0, {}});
    TBookPosition& p = Positions[it->second];
    p.Ply = std::min(p.Ply, ply);
    return p;
  }

  void Count(const TBookKey& key, int ply, uint32_t code) {
    TBookPosition& p = At(key, ply);
    p.Priority += 1.0;
    for (TBookMove& m : p.Moves)
      if (m.Code == code) {
        ++m.Weight;
        return;
      }
    p.Moves.push_back({code, 1});
  }
};

// The words of a line, read from the stream as they come, so that neither a
// line nor a word is held whole.
class TWordReader {
 public:
  explicit TWordReader(std::istream& in) : In(in), Buffer(*in.rdbuf()) {}

  // The next word of the line, false at the line's end. A word longer than
  // MaxWordBytes is read no further: it is no move, and the line is refused.
  bool NextWord(std::string& word) {
    word.clear();
    int c = Buffer.sgetc();
    while (IsBlank(c)) c = Buffer.snextc();
    while (c != Eof && c != '\n' && !IsBlank(c) && word.size() <= MaxWordBytes) {
      word += char(c);
      c = Buffer.snextc();
    }
    return !word.empty();
  }
  // Passes over the rest of the line; false when the input has ended.
  bool NextLine() {
    if (Buffer.sgetc() == Eof) return false;
    In.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return true;
  }
  bool AtEnd() { return Buffer.sgetc() == Eof; }

 private:
  static constexpr int Eof = std::char_traits<char>::eof();
  static bool IsBlank(int c) { return c != Eof && c != '\n' && std::isspace(c); }
  std::istream& In;
  std::streambuf& Buffer;
};

}  // namespace

// A position's priority is how often it was reached, so that the most played
// lines are kept when the book is full.
bool PositionsFromMoves(std::istream& in, const TBuildOptions& options, std::vector<TBookPosition>& positions,
                        std::string& error) {
  TTally tally;
  TWordReader words(in);
  std::string token;
  for (int lineNo = 1; !words.AtEnd(); ++lineNo, words.NextLine()) {
    if (!words.NextWord(token) || token[0] == '[') continue;
    TChessBoard board;
    bool white = true;
    SetupFromFen(board, "", white);
    bool black = false;
    bool read = true;  // the line's first word is read already
    for (int ply = 0; ply < options.Plies && (read || words.NextWord(token)) && !IsResult(token); read = false) {
      if (IsMoveNumber(token)) continue;
      // pgn-extract writes the promotion piece in upper case (e7e8Q).
      if (token.size() == 5 && ParseCoordMove(token.substr(0, 4)) >= 0)
        token[4] = char(std::tolower(uint8_t(token[4])));
      // Coordinates, or SAN as PGN readers take it.
      const TMove asked = MoveOfText(board, black, token);
      if (asked == NoMove) {
        error = "line " + std::to_string(lineNo) + ", move " + std::to_string(ply + 1) + ": illegal move '" +
                EscapedStart(token, QuotedWordBytes) + "'";
        return false;
      }
      const TMove m = WithQueenPromotion(board, asked);
      if (!IsUnderPromotion(m)) tally.Count(BookKeyOf(board, black), ply, BookCodeOf(m, black));
      MakeMove(board, m);
      black = !black;
      ++ply;
    }
  }
  if (in.bad()) {
    error = "read error";
    return false;
  }
  positions = std::move(tally.Positions);
  if (positions.empty()) {
    error = "no moves found";
    return false;
  }
  return true;
}
