// The two records the evaluation terms pass to each other: the pawn summary
// (cached per pawn configuration) and the per-call scratch context.
#pragma once

#include <cstdint>

#include "core/invariant.h"
#include "core/side.h"
#include "core/types.h"

// The pawn structure of a position; scores are White minus Black.
struct TPawnInfo {
  int32_t EgScore;
  int32_t MgScore;
  int32_t Closedness;    // how blocked the centre is
  int32_t WhitePassers;  // up to four 6-bit 64-indices, from bit 0 up
  int32_t BlackPassers;
  int32_t WhitePawnFiles;  // bit f: a white pawn on file f
  int32_t BlackPawnFiles;
  int32_t LightRams;  // white pawns on light squares blocked by a black pawn
  int32_t DarkRams;
  int32_t SpanFlags;  // NarrowSpan, WideSpan
  int32_t WingInfo;   // four wing counters, file sum from bit 16
  // Pawn shelter by file -1..8 (ShelterField), read by the king safety term.
  uint32_t WhiteShelter;
  uint32_t BlackShelter;
  int32_t ThirdRankPawns;  // ThirdRankBit: enemy pawns on a side's third rank, by board half
};

// SpanFlags bits: how many files the pawns of both sides cover.
constexpr int32_t NarrowSpan = 1;  // four files or fewer
constexpr int32_t WideSpan = 2;    // seven or eight files

// WingInfo: four-bit counters of how far a side's wing pawns have left
// home, at these shifts, and the sum of the lowest and highest pawn file.
constexpr int BlackQueenWing = 0, WhiteKingWing = 4, BlackKingWing = 8, WhiteQueenWing = 12, PawnFileSum = 16;
constexpr int32_t WingField(int32_t wingInfo, int shift) { return (wingInfo >> shift) & 15; }

// Shelter words: the quality 0..4 of each file in three bits, file -1 from
// bit 0: 4 for an own pawn on the second rank, down to 1 on the fifth, 0
// for none nearer; files -1 and 8 lie beside the board and count 4.
constexpr int ShelterBits = 3;
constexpr uint32_t ShelterMask = 7;
constexpr int ShelterShift(int file) { return ShelterBits * (file + 1); }
constexpr int ShelterField(uint32_t shelter, int file) { return int((shelter >> ShelterShift(file)) & ShelterMask); }
constexpr uint32_t ShelterBesideBoard = (4u << ShelterShift(-1)) | (4u << ShelterShift(8));

// ThirdRankPawns: bit 0 an enemy pawn on White's third rank on files a-d,
// bit 1 on e-h; bits 2 and 3 the same on Black's third rank.
constexpr int32_t ThirdRankBit(bool black, bool kingSide) { return 1 << (2 * int(black) + int(kingSide)); }

constexpr int NoSlot = 255;  // a piece-square slot not yet filled

// Scratch record of one evaluation. Squares addresses the position's board
// by 0x88 square, border bytes included.
struct TEvalContext {
  int32_t WhiteBishopSq;
  int32_t WhiteRookSq;
  int32_t WhiteRook2Sq;
  int32_t WhiteQueenSq;
  int32_t WhiteKingSq;
  int32_t BlackBishopSq;
  int32_t BlackRookSq;
  int32_t BlackRook2Sq;
  int32_t BlackQueenSq;
  int32_t BlackKingSq;
  int32_t EgScore;
  int32_t MgScore;
  int32_t BlackAttack;  // Black's pressure on the white king
  int32_t WhiteAttack;  // White's pressure on the black king
  int32_t Phase;        // 0 bare endgame .. 32 full middle game
  int32_t PieceSq;      // square of the piece whose term runs
  int32_t WhiteMaterial;
  int32_t BlackMaterial;
  uint32_t CastleRights;
  const uint8_t* Squares;
};

// What a white term reads in the context and what its black twin reads.
template <Colour C>
struct ContextSide {
  static constexpr bool IsWhite = C == White;
  // +1 for White, -1 for Black: a term scores for its own side.
  static constexpr int Sign = IsWhite ? 1 : -1;

  // clang-format off
  template <class T> static auto& BishopSq(T& c) { if constexpr (IsWhite) return c.WhiteBishopSq; else return c.BlackBishopSq; }
  template <class T> static auto& RookSq(T& c) { if constexpr (IsWhite) return c.WhiteRookSq; else return c.BlackRookSq; }
  template <class T> static auto& Rook2Sq(T& c) { if constexpr (IsWhite) return c.WhiteRook2Sq; else return c.BlackRook2Sq; }
  template <class T> static auto& QueenSq(T& c) { if constexpr (IsWhite) return c.WhiteQueenSq; else return c.BlackQueenSq; }
  // clang-format on
  static int32_t OwnKing(const TEvalContext& c) { return IsWhite ? c.WhiteKingSq : c.BlackKingSq; }
  static int32_t EnemyKing(const TEvalContext& c) { return IsWhite ? c.BlackKingSq : c.WhiteKingSq; }
  static int32_t OwnMaterial(const TEvalContext& c) { return IsWhite ? c.WhiteMaterial : c.BlackMaterial; }
  static int32_t EnemyMaterial(const TEvalContext& c) { return IsWhite ? c.BlackMaterial : c.WhiteMaterial; }
  // This side's pressure on the enemy king, and the enemy's on ours.
  // clang-format off
  template <class T> static auto& Attack(T& c) { if constexpr (IsWhite) return c.WhiteAttack; else return c.BlackAttack; }
  template <class T> static auto& EnemyAttack(T& c) { if constexpr (IsWhite) return c.BlackAttack; else return c.WhiteAttack; }
  // clang-format on

  static int32_t OwnPawnFiles(const TPawnInfo& p) { return IsWhite ? p.WhitePawnFiles : p.BlackPawnFiles; }
  static int32_t EnemyPawnFiles(const TPawnInfo& p) { return IsWhite ? p.BlackPawnFiles : p.WhitePawnFiles; }
  static int32_t OwnPassers(const TPawnInfo& p) { return IsWhite ? p.WhitePassers : p.BlackPassers; }
  static uint32_t OwnShelter(const TPawnInfo& p) { return IsWhite ? p.WhiteShelter : p.BlackShelter; }

  // Tables are laid out for White: Black reads them at 63 - x and 7 - r.
  static constexpr int RelativeIndex(int x) {
    ZORVI_ASSERT(x >= 0 && x < 64);
    return IsWhite ? x : 63 - x;
  }
  static constexpr int RelativeRank(int r) { return IsWhite ? r : 7 - r; }
};
