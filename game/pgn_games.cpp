#include "game/pgn_games.h"

#include <string_view>

#include "game/results.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t LongestResult = 7;
constexpr std::string_view TokenEnds = "{}()[];";
constexpr int Eof = std::char_traits<char>::eof();

bool IsLineEnd(int c) { return c == '\n' || c == '\r'; }
bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

}  // namespace

int TPgnGameReader::Get() {
  if (Pending != -1) {
    const int c = Pending;
    Pending = -1;
    return c;
  }
  const int c = In.sbumpc();
  if (c != Eof) ++Consumed;
  return c;
}

void TPgnGameReader::Keep(std::string& text, char c) {
  if (text.size() < MaxPgnGameBytes) text += c;
  else Cut = true;
}

bool TPgnGameReader::Next(std::string& text) {
  text.clear();
  Cut = false;
  TPlace place = TPlace::Moves;
  bool moves = false;     // a move token seen: a tag now begins the next game
  bool lineStart = true;  // only blanks since the last line end
  int depth = 0;          // open variations
  std::string token;      // the start of the token being read, to see a result
  size_t tokenBytes = 0;
  bool any = false;
  bool ended = false;      // the result is read: only blanks and comments may follow in this game
  bool brokenTag = false;  // a tag ran to its line's end unclosed: the record is cut short
  for (int c = Get(); c != Eof; c = Get()) {
    any = true;
    const char ch = char(c);
    const bool inTag = place == TPlace::Tag || place == TPlace::TagValue || place == TPlace::TagEscape;
    if (inTag && IsLineEnd(c)) {
      place = TPlace::Moves;  // a tag does not run past its line
      brokenTag = true;
    }
    switch (place) {
      case TPlace::Tag:
        if (ch == '"') place = TPlace::TagValue;
        else if (ch == ']') place = TPlace::Moves;
        break;
      case TPlace::TagValue:
        if (ch == '\\') place = TPlace::TagEscape;
        else if (ch == '"') place = TPlace::Tag;
        break;
      case TPlace::TagEscape: place = TPlace::TagValue; break;
      case TPlace::Comment:
        if (ch == '}') place = TPlace::Moves;
        break;
      case TPlace::LineComment:
        if (IsLineEnd(c)) place = TPlace::Moves;
        break;
      case TPlace::Moves: {
        if (Consumed - 1 == MarkBytes && MarkBytes < ByteOrderMark.size() && ch == ByteOrderMark[MarkBytes]) {
          ++MarkBytes;  // a byte-order mark that starts the input is no move
          break;
        }
        const bool ends = IsLineEnd(c) || IsBlank(c) || TokenEnds.find(ch) != std::string_view::npos;
        if (ends && tokenBytes > 0) {
          const bool result = depth == 0 && tokenBytes <= LongestResult && IsPgnResultToken(token);
          token.clear();
          tokenBytes = 0;
          ended = ended || result;
        }
        // A comment after the result ("0-1 {Black mates}") is still the
        // game's; anything else begins what follows it.
        if (ended && !IsLineEnd(c) && !IsBlank(c) && ch != '{' && ch != ';') {
          Pending = c;
          return true;
        }
        // A tag after the moves begins the next game; one that starts a
        // line does so even inside a variation left open, where no tag can
        // stand, and after a tag broken off at its line's end.
        if (ch == '[' && ((moves && (depth == 0 || lineStart)) || (brokenTag && lineStart))) {
          Pending = c;
          return true;
        }
        if (ch == '[') place = TPlace::Tag;
        else if (ch == '{') place = TPlace::Comment;
        else if (ch == ';' || (ch == '%' && lineStart)) place = TPlace::LineComment;
        else if (ch == '(') ++depth;
        else if (ch == ')' && depth > 0) --depth;
        else if (!ends) {
          moves = true;
          if (++tokenBytes <= LongestResult) token += ch;
        }
        break;
      }
    }
    if (place == TPlace::Moves || place == TPlace::LineComment) {
      if (IsLineEnd(c)) lineStart = true;
      else if (!IsBlank(c)) lineStart = false;
    } else {
      lineStart = false;
    }
    Keep(text, ch);
  }
  // Blank lines after the last game are no game.
  return any && text.find_first_not_of(" \t\f\v\r\n") != std::string::npos;
}
