#include "game/pgn_writer.h"

#include <algorithm>

#include "core/escaped_text.h"
#include "core/make_move.h"
#include "core/notation.h"
#include "game/results.h"

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A comment's text: no brace that would end or open one, control bytes
// written out as \xNN.
std::string CommentText(std::string_view text) {
  std::string safe(text);
  for (char& c : safe)
    if (c == '}' || c == '{') c = ' ';
  return EscapedText(safe);
}

// Words laid out as the layout says.
class TPgnWords {
 public:
  explicit TPgnWords(const TPgnLayout& layout) : Layout(layout) {}

  void Word(std::string_view w) {
    if (Spaced()) {
      Text.append(w).append(" ");
      return;
    }
    if (LineBytes > 0 && Layout.Width > 0 && LineBytes + 1 + w.size() > Layout.Width) Break();
    if (LineBytes > 0) {
      Text += ' ';
      ++LineBytes;
    }
    Text.append(w);
    LineBytes += w.size();
  }
  // A text of space-separated words.
  void Words(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      const size_t end = std::min(text.find(' ', i), text.size());
      if (end > i) Word(text.substr(i, end - i));
      i = end + 1;
    }
  }
  void Comment(std::string_view command, std::string_view text) {
    Word("{");
    if (!command.empty()) Word(command);
    Words(CommentText(text));
    Word("}");
  }
  // After a full move: the games file's line end every MovesPerLine moves.
  void FullMoveDone(int movesOnLines) {
    if (Spaced() && Layout.MovesPerLine > 0 && movesOnLines % Layout.MovesPerLine == Layout.MovesPerLine - 1)
      Text += Layout.LineEnd;
  }
  // The result ends the text, with the line end after it.
  std::string Done(std::string_view result) {
    if (Spaced()) {
      Text.append(result).append(Layout.LineEnd);
      return std::move(Text);
    }
    Words(result);
    if (LineBytes > 0) Text += Layout.LineEnd;
    return std::move(Text);
  }
  std::string Moves() { return std::move(Text); }

 private:
  bool Spaced() const { return Layout.MovesPerLine > 0 || Layout.Width == 0; }
  void Break() {
    Text += Layout.LineEnd;
    LineBytes = 0;
  }
  const TPgnLayout& Layout;
  std::string Text;
  size_t LineBytes = 0;
};

std::string Number(int moveNumber, bool black) { return std::to_string(moveNumber) + (black ? "..." : "."); }

// A line played instead of a move, numbered as PGN numbers a variation.
void WriteVariation(TPgnWords& out, const TChessBoard& board, bool black, int number, const std::vector<TMove>& line) {
  TChessBoard b = board;
  for (size_t k = 0; k < line.size(); ++k) {
    const std::string san = PgnSan(b, line[k], black);
    if (san.empty()) break;  // the line no longer follows from the board
    MakeMove(b, line[k]);
    if (k == 0) out.Word(std::string(1, '(').append(Number(number, black)));
    else if (!black) out.Word(Number(number, false));
    out.Word(k + 1 == line.size() ? san + ")" : san);
    if (black) ++number;
    black = !black;
  }
}

}  // namespace

bool IsPgnTagName(std::string_view name) {
  if (name.empty() || !IsLetter(name[0])) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return IsLetter(c) || IsDigit(c) || c == '_'; });
}

std::string PgnTagValue(std::string_view value) {
  std::string text;
  for (const char c : value) {
    if (static_cast<unsigned char>(c) < ' ' || c == 127) continue;
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text;
}

std::string_view PgnResultToken(std::string_view result) {
  const std::string_view first = result.substr(0, result.find(' '));
  for (const std::string_view token : PgnResultTokens)
    if (first == token) return token;
  return {};
}

std::string WrittenResultToken(std::string_view result) {
  const std::string_view token = PgnResultToken(result);
  return std::string(token.empty() ? std::string_view(ResultUnfinished) : token);
}

std::string PgnSan(const TChessBoard& board, TMove move, bool blackToMove) {
  std::string san = SanOfMove(board, move, blackToMove);
  if (!san.empty() && san.back() == '=') san.pop_back();
  return san;
}

std::string PgnTagSection(const TPgnTags& tags, std::string_view resultToken, const TPgnLayout& layout) {
  std::string text;
  for (const auto& [name, value] : tags) {
    if (!IsPgnTagName(name)) continue;
    const std::string_view v = name == "Result" ? resultToken : std::string_view(value);
    text.append("[").append(name).append(" \"").append(PgnTagValue(v)).append("\"]").append(layout.LineEnd);
  }
  return text + layout.LineEnd;
}

std::string PgnMoveText(const TPgnGameText& game, const TPgnLayout& layout) {
  TPgnWords out(layout);
  if (!game.OpeningComment.empty()) out.Comment({}, game.OpeningComment);
  TChessBoard board = game.Start;
  bool black = game.BlackStarts;
  int number = game.FirstMoveNumber;
  bool numberNext = true;  // a comment or a variation came since the last number
  for (size_t i = 0; i < game.Moves.size(); ++i) {
    const TMove m = game.Moves[i];
    const std::string san = PgnSan(board, m, black);
    if (san.empty()) break;  // no move of the position: nothing after it follows
    if (!black || numberNext) out.Word(Number(number, black));
    out.Word(san);
    numberNext = false;
    if (i < game.Notes.size()) {
      const TPgnPlyNote& n = game.Notes[i];
      if (!n.Nag.empty()) out.Word(n.Nag);
      if (!n.Command.empty() || !n.Comment.empty()) out.Comment(n.Command, n.Comment);
      if (!n.Variation.empty()) WriteVariation(out, board, black, number, n.Variation);
      numberNext = !n.Command.empty() || !n.Comment.empty() || !n.Variation.empty();
    }
    MakeMove(board, m);
    if (black) {
      out.FullMoveDone(number - game.FirstMoveNumber);
      ++number;
    }
    black = !black;
  }
  if (!game.ClosingComment.empty()) out.Comment({}, game.ClosingComment);
  if (game.Result.empty()) return out.Moves();
  const std::string_view token = PgnResultToken(game.Result);
  if (token.empty()) {
    // Only a result token may end the moves; anything else would be read as
    // more moves or hide the games after it.
    out.Comment({}, "The result \"" + game.Result + "\" is not a PGN result.");
    return out.Done(ResultUnfinished);
  }
  // What follows the token is its comment ("1-0 {White mates}").
  std::string_view rest = std::string_view(game.Result).substr(token.size());
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '{')) rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '}')) rest.remove_suffix(1);
  if (rest.empty()) return out.Done(token);
  return out.Done(std::string(token) + " {" + CommentText(rest) + "}");
}

std::string WritePgn(const TPgnGameText& game, const TPgnLayout& layout) {
  return PgnTagSection(game.Tags, WrittenResultToken(game.Result), layout) + PgnMoveText(game, layout);
}
