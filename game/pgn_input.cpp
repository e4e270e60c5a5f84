#include "game/pgn_input.h"
#include "game/results.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// Annotations written apart from their move, as pgn-extract passes them.
constexpr std::string_view Annotations[] = {"!", "?", "!!", "??", "!?", "?!"};
constexpr std::string_view TokenEnds = "{}()[];";

template <size_t N>
bool IsOneOf(std::string_view token, const std::string_view (&list)[N]) {
  return std::find(std::begin(list), std::end(list), token) != std::end(list);
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsControl(char c) { return static_cast<unsigned char>(c) < ' ' || c == 127; }
bool IsLineSpace(char c) { return c == ' ' || c == '\t'; }
// Lines end with LF, CR LF or CR alone.
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The roster tag a name stands for, or null.
std::string* RosterTag(TGameTags& tags, std::string_view name) {
  if (name == "Event") return &tags.Event;
  if (name == "Site") return &tags.Site;
  if (name == "Date") return &tags.Date;
  if (name == "Round") return &tags.Round;
  if (name == "White") return &tags.White;
  if (name == "Black") return &tags.Black;
  if (name == "Result") return &tags.Result;
  return nullptr;
}

// The move number a token starts with ("12.", "12...", "12.e4"), else -1.
long long MoveNumberOf(std::string_view token) {
  size_t digits = 0;
  while (digits < token.size() && IsDigit(token[digits])) ++digits;
  if (digits == 0 || digits == token.size() || token[digits] != '.') return -1;
  long long number = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + digits, number);
  return error == std::errc() ? number : LLONG_MAX;
}

std::string_view WithoutNumber(std::string_view token) {
  if (MoveNumberOf(token) < 0) return token;
  const size_t dots = token.find('.');
  const size_t move = token.find_first_not_of('.', dots);
  return move == std::string_view::npos ? std::string_view() : token.substr(move);
}

class TPgnReader {
 public:
  TPgnReader(std::string_view text, size_t maxMoves) : Text(text), MaxMoves(maxMoves) {
    if (Text.substr(0, ByteOrderMark.size()) == ByteOrderMark) Text.remove_prefix(ByteOrderMark.size());
  }

  TPgnGame Read() {
    bool atLineStart = true;
    while (At < Text.size()) {
      const char c = Text[At];
      if (IsLineEnd(c)) {
        atLineStart = true;
        ++At;
        continue;
      }
      if (IsSpace(c)) {
        ++At;
        continue;
      }
      const bool lineStart = atLineStart;
      atLineStart = false;
      if (c == '[') {
        if (!Game.Moves.empty()) break;  // the next game's tags
        if (!ReadTag()) break;
        continue;
      }
      if (SkipAside(lineStart)) {
        atLineStart = IsLineEnd(Text[At - 1]);  // a comment to the line's end took the line end
        continue;
      }
      if (!ReadToken()) break;
    }
    Game.Termination = EndResult;
    if (Game.Tags.Result.empty()) Game.Tags.Result = EndResult;
    return std::move(Game);
  }

 private:
  std::string_view Text;
  size_t MaxMoves;
  size_t At = 0;
  long long LastNumber = 0;
  std::string EndResult;
  TPgnGame Game;

  void SkipPast(char close) {
    const size_t end = Text.find(close, At + 1);
    At = end == std::string_view::npos ? Text.size() : end + 1;
  }
  void SkipLine() {
    const size_t end = Text.find_first_of("\r\n", At + 1);
    At = end == std::string_view::npos ? Text.size() : end + 1;
  }

  // What stands beside the moves: comments, escape lines, variations, NAGs
  // and stray closing brackets. False when the text at At is none of them.
  bool SkipAside(bool lineStart) {
    const char c = Text[At];
    if (c == ';' || (c == '%' && lineStart)) SkipLine();
    else if (c == '{') SkipPast('}');
    else if (c == '(') SkipVariation();
    else if (c == ')' || c == '}' || c == ']') ++At;
    else if (c == '$') {
      ++At;
      while (At < Text.size() && IsDigit(Text[At])) ++At;
    } else return false;
    return true;
  }

  // A variation with the ones nested in it; its comments may hold brackets.
  void SkipVariation() {
    int depth = 0;
    while (At < Text.size()) {
      const char c = Text[At];
      if (c == '{' || c == ';') {
        if (c == '{') SkipPast('}');
        else SkipLine();
        continue;
      }
      ++At;
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) return;
    }
  }

  int LineOf(size_t at) const {
    int line = 1;
    for (size_t i = 0; i < at; ++i)
      if (Text[i] == '\n' || (Text[i] == '\r' && (i + 1 == Text.size() || Text[i + 1] != '\n'))) ++line;
    return line;
  }

  // A tag pair [Name "value"] on one line, its escaped quotes and
  // backslashes taken as written. False, with the line noted, when the line
  // ends first.
  bool ReadTag() {
    const size_t start = At++;
    auto skipSpace = [&] {
      while (At < Text.size() && IsLineSpace(Text[At])) ++At;
    };
    auto open = [&] {
      Game.OpenTagLine = LineOf(start);
      return false;
    };
    skipSpace();
    const size_t nameStart = At;
    while (At < Text.size() && !IsSpace(Text[At]) && Text[At] != '"' && Text[At] != ']') ++At;
    const std::string_view name = Text.substr(nameStart, At - nameStart);
    skipSpace();
    std::string value;
    if (At < Text.size() && Text[At] == '"') {
      ++At;
      while (At < Text.size() && Text[At] != '"' && !IsLineEnd(Text[At])) {
        if (Text[At] == '\\' && At + 1 < Text.size() && !IsLineEnd(Text[At + 1])) ++At;
        if (value.size() < MaxTagValueBytes) value += Text[At];
        ++At;
      }
      if (At == Text.size() || Text[At] != '"') return open();
      ++At;
      skipSpace();
    }
    if (At == Text.size() || Text[At] != ']') return open();
    ++At;
    Game.AllTags.emplace_back(name, value);
    if (name == "FEN") {
      Game.HasFen = true;
      Game.Fen = std::move(value);
    } else if (std::string* tag = RosterTag(Game.Tags, name)) {
      // The record writes the tag again: it keeps no control byte.
      value.erase(std::remove_if(value.begin(), value.end(), IsControl), value.end());
      *tag = std::move(value);
    }
    return true;
  }

  // A move, a move number, an annotation or the result. False when the
  // game ends here.
  bool ReadToken() {
    size_t end = At;
    while (end < Text.size() && !IsSpace(Text[end]) && TokenEnds.find(Text[end]) == std::string_view::npos) ++end;
    const std::string_view token = Text.substr(At, end - At);
    At = end;
    if (IsPgnResultToken(token)) {
      EndResult = token;
      return false;
    }
    const long long number = MoveNumberOf(token);
    if (number >= 0) {
      if (number < LastNumber) return false;  // a game without result or tags ended before
      LastNumber = number;
    }
    const std::string_view move = WithoutNumber(token);
    if (move.empty() || move.find_first_not_of("0123456789.") == std::string_view::npos || IsOneOf(move, Annotations))
      return true;
    if (Game.Moves.size() == MaxMoves) {
      Game.MoreMoves = true;
      return false;
    }
    Game.Moves.emplace_back(move.substr(0, MaxMoveTokenBytes + 1));
    return true;
  }
};

}  // namespace

TPgnGame ReadFirstPgnGame(std::string_view text, size_t maxMoves) { return TPgnReader(text, maxMoves).Read(); }
