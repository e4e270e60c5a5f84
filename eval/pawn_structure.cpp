#include "eval/pawn_structure.h"

#include <bit>
#include <cstring>

#include "core/piece_counts.h"
#include "eval/geometry.h"
#include "eval/passed_bonus.h"
#include "eval/pawn_cache.h"

namespace {

// Pawn material by relative rank 0..7.
constexpr uint8_t PawnRankValue[8] = {0, 96, 96, 98, 100, 102, 104, 0};

// Middle-game placement by 64-index (White's view; Black reads 63 - x).
constexpr uint8_t PawnPlacement[64] = {
    0, 0, 0, 0,  0,  0, 0, 0, 0, 0, 0, 2,  2,  0, 0, 0, 0, 0, 4, 8, 8, 4, 0, 0, 0, 0, 8, 18, 18, 8, 0, 0,
    0, 0, 4, 17, 17, 4, 0, 0, 0, 0, 2, 10, 10, 2, 0, 0, 0, 0, 0, 4, 4, 0, 0, 0, 0, 0, 0, 0,  0,  0, 0, 0,
};

// Extra value of a passer defended or accompanied by an own pawn, by rank.
constexpr uint8_t PassedSupport[8] = {0, 2, 2, 4, 16, 40, 90, 0};

// A pawn's value is its rank value, less DoubledPenalty when another own
// pawn stands behind it on its file, raised by PawnEgOffset in the endgame
// and lowered by PawnMgOffset in the middle game.
constexpr int DoubledPenalty = 6;
constexpr int PawnEgOffset = 6;
constexpr int PawnMgOffset = 22;
constexpr int SideBySideBonus = 4;  // middle game: an own pawn beside it on a neighbouring file

// An isolated pawn: both phases lose IsolatedPenalty (plus
// IsolatedDoubledPenalty when doubled); the middle game also loses
// IsolatedOpenPenalty on a file without enemy pawns and gets
// IsolatedMgRelief back. An isolated passer loses IsolatedPasserPenalty
// of its passer value.
constexpr int IsolatedPenalty = 16;
constexpr int IsolatedDoubledPenalty = 12;
constexpr int IsolatedOpenPenalty = 7;
constexpr int IsolatedMgRelief = 8;
constexpr int IsolatedPasserPenalty = 16;
// A candidate passer is worth half its passer value less this, halved again
// in the middle game.
constexpr int CandidateDiscount = 8;

// Middle-game penalty of a backward pawn on an open file, by rank.
constexpr uint8_t BackwardPenalty[8] = {0, 23, 20, 12, 6, 1, 0, 0};

// Wing counters: weight of the outer, next and third file of a wing.
constexpr int WingWeight[3] = {2, 2, 1};
constexpr int WingStart = 5;

constexpr int NoOwnPawn = 255;
constexpr int NoEnemyPawn = -255;
constexpr int FirstScanned = 16;            // a2
constexpr int LastScanned = 103;            // h7
constexpr int FirstRank = 1, LastRank = 6;  // the ranks of FirstScanned and LastScanned
constexpr int WhiteThirdRank = 2, BlackThirdRank = 5;

// A rank's eight squares read as one word, the a-file in the low byte: a
// pawn's byte has exactly one of the pawn bits, no other man's byte has any.
static_assert(std::endian::native == std::endian::little);
constexpr uint64_t RankPawnBits = 0x6060606060606060ull;
constexpr uint64_t RankWhitePawnBits = 0x4040404040404040ull, RankBlackPawnBits = 0x2020202020202020ull;
constexpr uint64_t QueenSideBytes = 0xFFFFFFFFull;  // files a-d

uint64_t RankWord(const uint8_t* sq, int rank) {
  uint64_t word;
  std::memcpy(&word, sq + rank * 16, sizeof word);
  return word;
}

// ThirdRankBit of a side's third rank from the enemy pawn bits of its word.
int32_t ThirdRankBits(uint64_t enemyPawns, bool black) {
  return ((enemyPawns & QueenSideBytes) != 0 ? ThirdRankBit(black, false) : 0) |
         ((enemyPawns & ~QueenSideBytes) != 0 ? ThirdRankBit(black, true) : 0);
}
constexpr int DFile = 3, EFile = 4;
constexpr int CentreFiles = 0x18;  // d and e
constexpr uint32_t ListMask = 0xFFFFFF;
constexpr int NarrowSpanFiles = 4, WideSpanFiles = 7;
// The summary of a position without pawns: Black's king-side counter at 7.
constexpr int32_t NoPawnsWingInfo = 7 << BlackKingWing;

// The first scan seen from one side: relative ranks by file + 1, with the
// virtual files -1 and 8 always empty.
struct TFileView {
  int OwnRear[10];    // this side's rearmost pawn; NoOwnPawn when none
  int EnemyHigh[10];  // the enemy pawn furthest up from this side; NoEnemyPawn when none
  int EnemyFiles;     // the enemy's pawn-file mask
};

struct TScanState {
  uint32_t WhiteList = 0;
  uint32_t BlackList = 0;
  int BlackAppended = 0;
};

template <Colour C>
void AppendPasser(int s, TScanState& scan) {
  const uint32_t x = uint32_t(Index64(s));
  if constexpr (C == White) {
    if (s >= A4) scan.WhiteList = scan.WhiteList * 64 + x;  // wraps; only the low 24 bits are kept
  } else {
    if (s <= H5 && scan.BlackAppended < 4) {
      scan.BlackList = scan.BlackList * 64 + x;
      ++scan.BlackAppended;
    }
  }
}

// A candidate passer fails on one side when it lacks a partner or the
// enemy pawns there hold it.
template <Colour C>
bool CandidateFails(const uint8_t* sq, int s, int side) {
  using S = Side<C>;
  constexpr int U = S::Up;
  const int j = side;  // +1 right, -1 left
  if (sq[s + j] != S::OwnPawn && sq[s - U + j] != S::OwnPawn) return true;
  if (sq[s + U + j] != S::EnemyPawn && sq[s + U + 2 * j] == S::EnemyPawn) return true;
  return sq[s + 3 * U + j] == S::EnemyPawn && sq[s + 2 * U + 2 * j] == S::EnemyPawn;
}

template <Colour C>
void PawnTerm(const uint8_t* sq, int s, const TFileView& view, TPawnInfo& info, TScanState& scan) {
  using S = Side<C>;
  using CS = ContextSide<C>;
  constexpr int U = S::Up;
  constexpr int Sign = CS::Sign;
  const int f = FileOf(s);
  const int r = CS::RelativeRank(RankOf(s));
  const int x = CS::RelativeIndex(Index64(s));
  const int* own = view.OwnRear + 1;
  const int* enemy = view.EnemyHigh + 1;

  // Rams and closedness are counted from the white pawn's side only.
  if constexpr (C == White) {
    if (sq[s + U] == BlackPawn) {
      if (IsLight(s)) ++info.LightRams;
      else ++info.DarkRams;
      if (f == DFile || f == EFile) ++info.Closedness;
    }
  }

  const bool isolated = own[f - 1] == NoOwnPawn && own[f + 1] == NoOwnPawn;
  const bool doubled = own[f] != r;
  const bool open = ((view.EnemyFiles >> f) & 1) == 0;

  const int base = PawnRankValue[r] - (doubled ? DoubledPenalty : 0);
  info.EgScore += Sign * (base + PawnEgOffset);
  info.MgScore += Sign * (base - PawnMgOffset);
  const int p = PawnPlacement[x];
  info.MgScore += Sign * p;
  info.EgScore -= Sign * (p >> 2);

  if (own[f - 1] == r || own[f + 1] == r) info.MgScore += Sign * SideBySideBonus;

  if (enemy[f - 1] <= r && enemy[f] <= r && enemy[f + 1] <= r) {
    AppendPasser<C>(s, scan);
    int v = PassedBonus[x];
    if (sq[s - U - 1] == S::OwnPawn || sq[s - U + 1] == S::OwnPawn || sq[s - 1] == S::OwnPawn ||
        sq[s + 1] == S::OwnPawn)
      v += PassedSupport[r];
    if (isolated) v -= IsolatedPasserPenalty;
    info.EgScore += Sign * v;
    info.MgScore += Sign * (v >> 1);
    return;
  }

  if (isolated) {
    int pen = IsolatedPenalty + (doubled ? IsolatedDoubledPenalty : 0);
    info.EgScore -= Sign * pen;
    if (open) pen += IsolatedOpenPenalty;
    info.MgScore -= Sign * (pen - IsolatedMgRelief);
    return;
  }

  if (!open) return;

  if (own[f - 1] > r && own[f + 1] > r && (sq[s + 2 * U - 1] == S::EnemyPawn || sq[s + 2 * U + 1] == S::EnemyPawn))
    info.MgScore -= Sign * BackwardPenalty[r];

  bool fails = false;
  if (enemy[f + 1] > r) fails = CandidateFails<C>(sq, s, +1);
  if (enemy[f - 1] > r) fails = fails || CandidateFails<C>(sq, s, -1);
  if (!fails) {
    const int v = (PassedBonus[x] - CandidateDiscount) >> 1;
    info.EgScore += Sign * v;
    info.MgScore += Sign * (v >> 1);
  }
}

// How far a side's three pawns of one wing have left home: 0 all at home,
// 5 all beyond the third rank, 10 all missing.
template <Colour C>
int WingCounter(const uint8_t* sq, int files, int outerFile, int inwards) {
  using S = Side<C>;
  constexpr int SecondRank = S::IsWhite ? A2 : A7;
  constexpr int ThirdRank = S::IsWhite ? A3 : A6;
  int counter = WingStart;
  for (int k = 0; k < 3; ++k) {
    const int file = outerFile + k * inwards;
    if (((files >> file) & 1) == 0) counter += WingWeight[k];
    if (sq[SecondRank + file] == S::OwnPawn || sq[ThirdRank + file] == S::OwnPawn) counter -= WingWeight[k];
  }
  return counter;
}

// The shelter word of one side from its rearmost pawns by relative rank
// (files -1..8, NoOwnPawn where there is none).
uint32_t ShelterWord(const int* ownRear) {
  constexpr int FifthRank = 4;  // relative rank of the last sheltering pawn
  uint32_t word = ShelterBesideBoard;
  for (int f = 0; f < 8; ++f) {
    const int r = ownRear[f + 1];
    if (r <= FifthRank) word |= uint32_t(FifthRank + 1 - r) << ShelterShift(f);
  }
  return word;
}

}  // namespace

void ComputePawnInfo(const TChessBoard& position, TPawnInfo& info) {
  const uint8_t* sq = position.Board + BoardBase;

  // First scan: file masks, rearmost white and foremost black pawn per file.
  int wMin[10], bMax[10];
  for (int i = 0; i < 10; ++i) wMin[i] = NoOwnPawn, bMax[i] = NoEnemyPawn;
  int whiteFiles = 0, blackFiles = 0, lowFile = 7, highFile = 0;
  // The second scan visits the same pawns in the same order: keep them.
  uint8_t pawns[LastScanned - FirstScanned + 1];
  int count = 0;
  for (int r = FirstRank; r <= LastRank; ++r) {
    for (uint64_t bits = RankWord(sq, r) & RankPawnBits; bits != 0; bits &= bits - 1) {
      const int f = std::countr_zero(bits) >> 3;
      const int s = r * 16 + f;
      pawns[count++] = uint8_t(s);
      if (sq[s] == WhitePawn) {
        whiteFiles |= 1 << f;
        if (wMin[f + 1] == NoOwnPawn) wMin[f + 1] = r;
      } else {
        blackFiles |= 1 << f;
        bMax[f + 1] = r;
      }
      if (f < lowFile) lowFile = f;
      if (f > highFile) highFile = f;
    }
  }

  TFileView whiteView, blackView;
  whiteView.EnemyFiles = blackFiles;
  blackView.EnemyFiles = whiteFiles;
  for (int i = 0; i < 10; ++i) {
    whiteView.OwnRear[i] = wMin[i];
    whiteView.EnemyHigh[i] = bMax[i];
    blackView.OwnRear[i] = bMax[i] == NoEnemyPawn ? NoOwnPawn : 7 - bMax[i];
    blackView.EnemyHigh[i] = wMin[i] == NoOwnPawn ? NoEnemyPawn : 7 - wMin[i];
  }

  info = TPawnInfo{};
  info.WhitePawnFiles = whiteFiles;
  info.BlackPawnFiles = blackFiles;
  info.WhiteShelter = ShelterWord(whiteView.OwnRear);
  info.BlackShelter = ShelterWord(blackView.OwnRear);
  info.ThirdRankPawns = ThirdRankBits(RankWord(sq, WhiteThirdRank) & RankBlackPawnBits, false) |
                        ThirdRankBits(RankWord(sq, BlackThirdRank) & RankWhitePawnBits, true);

  // Second scan, same order: every pawn's own terms.
  TScanState scan;
  for (int i = 0; i < count; ++i) {
    const int s = pawns[i];
    if (sq[s] == WhitePawn) PawnTerm<White>(sq, s, whiteView, info, scan);
    else PawnTerm<Black>(sq, s, blackView, info, scan);
  }

  if (info.Closedness == 2) info.Closedness = 3;
  else if ((whiteFiles & CentreFiles) == CentreFiles && (blackFiles & CentreFiles) == CentreFiles) ++info.Closedness;

  info.WhitePassers = int32_t(scan.WhiteList & ListMask);
  info.BlackPassers = int32_t(scan.BlackList & ListMask);

  const int blackQueenSide = WingCounter<Black>(sq, blackFiles, 0, +1);
  const int whiteKingSide = WingCounter<White>(sq, whiteFiles, 7, -1);
  const int blackKingSide = WingCounter<Black>(sq, blackFiles, 7, -1);
  const int whiteQueenSide = WingCounter<White>(sq, whiteFiles, 0, +1);
  info.WingInfo = (blackQueenSide << BlackQueenWing) | (whiteKingSide << WhiteKingWing) |
                  (blackKingSide << BlackKingWing) | (whiteQueenSide << WhiteQueenWing) |
                  ((lowFile + highFile) << PawnFileSum);

  const int span = highFile - lowFile + 1;
  info.SpanFlags = (span <= NarrowSpanFiles ? NarrowSpan : 0) | (span >= WideSpanFiles ? WideSpan : 0);
}

void EvaluatePawnsUncached(TPawnCache& cache, const TChessBoard& position, TPawnInfo& info) {
  if (PawnCount(position.WhiteMaterial | position.BlackMaterial) == 0) {
    info = TPawnInfo{};
    info.SpanFlags = NarrowSpan;
    info.WingInfo = NoPawnsWingInfo;
    info.WhiteShelter = info.BlackShelter = ShelterBesideBoard;
    return;
  }
  ComputePawnInfo(position, info);
  cache.Store(position.PawnHashA, position.PawnHashB, info);
}
