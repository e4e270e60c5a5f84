#include "apps/zorvi-book/book_maker.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "apps/zorvi-book/book_output.h"
#include "core/board.h"
#include "core/escaped_text.h"
#include "core/fen.h"

TBookKey BookKeyOf(const TChessBoard& board, bool blackToMove) {
  TChessBoard copy = board;
  if (blackToMove) FlipColours(copy);
  Recompute(copy);
  return {copy.PawnHashA, copy.HashA};
}

uint32_t BookCodeOf(TMove move, bool blackToMove) {
  const uint32_t code = uint32_t(Sq88To64[MoveOrigin(move)]) * 64 + Sq88To64[MoveTarget(move)];
  return blackToMove ? MirrorBookMove(code) : code;
}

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
    for (int k = 0; k < n; ++k) edges.push_back({p.Priority * (total > 0 ? p.Moves[k].Weight / total : 1.0 / n), i, k});
  }
  std::stable_sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.Priority > b.Priority; });
  TSelection s;
  if (edges.size() > size_t(maxRecords)) {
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
    s.Records.push_back({{p.Key.PawnHashA, p.Key.HashA, (m.Code & 4095) | std::min(m.Weight, BookMaxWeight) << 12}});
    if (e == 0 || edges[e - 1].Position != edges[e].Position) {
      ++s.Positions;
      s.DeepestPly = std::max(s.DeepestPly, p.Ply);
    }
  }
  return s;
}

namespace {

void PutWord(std::vector<uint8_t>& out, uint32_t w) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(w >> (8 * i)));
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

}  // namespace

bool WriteBookFile(const std::filesystem::path& path, const std::vector<TBookRecord>& records, std::string& error,
                   const TFileId* input) {
  if (records.size() > size_t(BookMaxRecords)) {
    error = std::to_string(records.size()) + " records exceed the book's limit of " + std::to_string(BookMaxRecords);
    return false;
  }
  TBookOutput output;
  if (!ResolveBookOutput(path, input, output, error)) return false;
  std::vector<uint8_t> bytes;
  bytes.reserve(4 + records.size() * BookRecordBytes);
  PutWord(bytes, uint32_t(records.size()));
  for (const TBookRecord& r : records)
    for (const uint32_t w : r.Words) PutWord(bytes, w);

  const std::string name = EscapedText(path.string());
  std::string temp = output.Target.string() + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = name + ": " + std::strerror(errno);
    return false;
  }
  const bool written = WriteAll(fd, bytes) && ::fchmod(fd, output.Mode) == 0 && ::fsync(fd) == 0;
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    error = name + ": " + std::strerror(written ? errno : savedErrno);
    ::unlink(temp.c_str());
    return false;
  }
  // The path is looked at again just before the rename, so that what took
  // its place meanwhile is not replaced.
  TBookOutput now;
  const bool same = ResolveBookOutput(path, input, now, error) && now.Target == output.Target &&
                    now.Exists == output.Exists && (!now.Exists || now.Id == output.Id);
  if (!same || std::rename(temp.c_str(), output.Target.c_str()) != 0) {
    if (same) error = name + ": " + std::strerror(errno);
    else if (error.empty()) error = name + ": changed while the book was written; left as it is";
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}
