/*
 * Turns positions and their weighted moves into the bytes of a book file. BookKeyOf and BookCodeOf
 * bring both colours to White's view, so a position and its colour-flipped twin share records.
 * SelectRecords ranks the moves of all positions together, cuts them to the limit and packs them;
 * WriteBookFile puts the result on disk through TOutputFile.
 */
#include "apps/zorvi-book/book_maker.h"

#include <algorithm>

#include "apps/output_file.h"
#include "core/board.h"
#include "core/fen.h"

TBookKey BookKeyOf(const TChessBoard& board, bool blackToMove) {
  TChessBoard copy = board;
  if (blackToMove) FlipColours(copy);
  Recompute(copy);
  return {copy.PawnHashA, copy.HashA};
}

// Origin index 12 and target index 28 give 12 * 64 + 28 = 796. The code has no room for a
// promotion piece.
uint32_t BookCodeOf(TMove move, bool blackToMove) {
  const uint32_t code = uint32_t(Sq88To64[MoveOrigin(move)]) * 64 + Sq88To64[MoveTarget(move)];
  return blackToMove ? MirrorBookMove(code) : code;
}

// Needs the board before the move is made, since it looks at the piece on the origin square.
TMove WithQueenPromotion(const TChessBoard& board, TMove move) {
  const int to = MoveTarget(move);
  const bool lastRank = RankOf(to) == 0 || RankOf(to) == 7;
  if (TypeOf(board.At(MoveOrigin(move))) == Pawn && lastRank && !(move & MovePromotion)) move |= MoveQueenPromotion;
  return move;
}

bool IsUnderPromotion(TMove move) {
  return (move & MovePromotion) && (move & MoveQueenPromotion) != MoveQueenPromotion;
}

// Every record is one move of a line; its priority is the chance of the line
// it continues (the position's priority times the move's share), so a rare
// move of a common position can lose its place to a main line further on.
TSelection SelectRecords(std::vector<TBookPosition> positions, int maxRecords) {
  struct TEdge {
    double Priority;
    size_t Position;
    int Move;
  };
  std::vector<TEdge> edges;
  for (size_t i = 0; i < positions.size(); ++i) {
    TBookPosition& p = positions[i];
    std::stable_sort(p.Moves.begin(), p.Moves.end(),
                     [](const TBookMove& a, const TBookMove& b) { return a.Weight > b.Weight; });
    const int n = std::min<int>(int(p.Moves.size()), BookMaxCandidates);
    double total = 0;
    for (int k = 0; k < n; ++k) total += p.Moves[k].Weight;
    // With priority 0.5, weights 3 and 1 give 0.375 and 0.125. When all weights are zero the moves
    // share equally, which avoids dividing by zero.
    for (int k = 0; k < n; ++k) edges.push_back({p.Priority * (total > 0 ? p.Moves[k].Weight / total : 1.0 / n), i, k});
  }
  std::stable_sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.Priority > b.Priority; });
  TSelection s;
  if (edges.size() > size_t(maxRecords)) {
    // Counts only what the record limit cuts, not moves beyond BookMaxCandidates.
    s.Skipped = int(edges.size() - size_t(maxRecords));
    edges.resize(size_t(maxRecords));
  }
  // Written position by position, best move first.
  std::stable_sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) {
    return a.Position != b.Position ? a.Position < b.Position : a.Move < b.Move;
  });
  for (size_t e = 0; e < edges.size(); ++e) {
    const TBookPosition& p = positions[edges[e].Position];
    const TBookMove& m = p.Moves[size_t(edges[e].Move)];
    // Code in the low 12 bits, weight above: code 796 with weight 5 gives 5 * 4096 + 796 = 21276.
    // The weight is capped only here, so the shares above use the full counts.
    s.Records.push_back({{p.Key.PawnHashA, p.Key.HashA, (m.Code & 4095) | std::min(m.Weight, BookMaxWeight) << 12}});
    // Records of one position are adjacent after the sort, so a change of index marks a new one.
    if (e == 0 || edges[e - 1].Position != edges[e].Position) {
      ++s.Positions;
      s.DeepestPly = std::max(s.DeepestPly, p.Ply);
    }
  }
  return s;
}

namespace {

constexpr const char* BookKind = "a book";

// Lowest byte first on any machine: 0x01020304 is written as 04 03 02 01.
void PutWord(std::string& out, uint32_t w) {
  for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(w >> (8 * i))));
}

}  // namespace

bool WriteBookFile(const std::filesystem::path& path, const std::vector<TBookRecord>& records, std::string& error,
                   const TFileId* input) {
  if (records.size() > size_t(BookMaxRecords)) {
    error = std::to_string(records.size()) + " records exceed the book's limit of " + std::to_string(BookMaxRecords);
    return false;
  }
  std::string bytes;
  bytes.reserve(4 + records.size() * BookRecordBytes);
  PutWord(bytes, uint32_t(records.size()));
  for (const TBookRecord& r : records)
    for (const uint32_t w : r.Words) PutWord(bytes, w);
  TOutputFile file;
  // Stops at the first step that fails; the destructor of file then removes what was written.
  return file.Open(path, input, BookKind, error) && file.Write(bytes, error) && file.Commit(error);
}
