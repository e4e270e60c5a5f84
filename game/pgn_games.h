// A PGN file read game by game: the text of one game at a time, so that a
// file of any size is read in bounded memory.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

// A game's own bytes are kept up to this size; the rest of it is read and
// dropped, and its neighbours lose nothing.
constexpr size_t MaxPgnGameBytes = size_t(4) << 20;

// Games end as PGN readers end them: at the result that ends the moves (the
// blanks and comments after it still the game's), or where a tag follows
// the moves. Brackets and braces inside a tag's value,
// an escape line ("%" first on a line) and a comment hide nothing; a line
// may end with LF, CR LF or CR alone, and one line may hold many games.
class TPgnGameReader {
 public:
  explicit TPgnGameReader(std::istream& in) : In(*in.rdbuf()) {}
  // The next game's text, as it is in the input (its tags, then its moves);
  // false at the end of the input. A game longer than MaxPgnGameBytes is cut
  // there and TooLong says so.
  bool Next(std::string& text);
  bool TooLong() const { return Cut; }
  // The bytes read from the input so far.
  size_t BytesRead() const { return Consumed; }

 private:
  enum class TPlace { Moves, Tag, TagValue, TagEscape, Comment, LineComment };
  int Get();
  void Keep(std::string& text, char c);
  std::streambuf& In;
  int Pending = -1;      // a byte read that belongs to the next game
  size_t MarkBytes = 0;  // of a byte-order mark at the input's start
  bool Cut = false;
  size_t Consumed = 0;
};
