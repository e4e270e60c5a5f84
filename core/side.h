// Colour traits: what a white generator, test or term reads and what its
// black twin reads instead. Code written once as a template over the colour
// takes its codes, steps and fields from here.
#pragma once

#include "core/types.h"

template <Colour C>
struct Side {
  static constexpr Colour Us = C;
  static constexpr Colour Them = Opponent(C);
  static constexpr bool IsWhite = C == White;

  static constexpr uint8_t OwnMan = IsWhite ? WhiteMan : BlackMan;
  static constexpr uint8_t EnemyMan = IsWhite ? BlackMan : WhiteMan;
  // A knight or king may not enter a square whose byte has one of these bits.
  static constexpr uint8_t Blocked = IsWhite ? 0x90 : 0x88;

  static constexpr uint8_t OwnKing = IsWhite ? WhiteKing : BlackKing;
  static constexpr uint8_t OwnPawn = IsWhite ? WhitePawn : BlackPawn;
  static constexpr uint8_t OwnKnight = IsWhite ? WhiteKnight : BlackKnight;
  static constexpr uint8_t OwnBishop = IsWhite ? WhiteBishop : BlackBishop;
  static constexpr uint8_t OwnRook = IsWhite ? WhiteRook : BlackRook;
  static constexpr uint8_t OwnQueen = IsWhite ? WhiteQueen : BlackQueen;
  static constexpr uint8_t EnemyKing = IsWhite ? BlackKing : WhiteKing;
  static constexpr uint8_t EnemyPawn = IsWhite ? BlackPawn : WhitePawn;
  static constexpr uint8_t EnemyKnight = IsWhite ? BlackKnight : WhiteKnight;
  static constexpr uint8_t EnemyBishop = IsWhite ? BlackBishop : WhiteBishop;
  static constexpr uint8_t EnemyRook = IsWhite ? BlackRook : WhiteRook;
  static constexpr uint8_t EnemyQueen = IsWhite ? BlackQueen : WhiteQueen;

  static constexpr int Up = IsWhite ? North : South;
  // Pawn capture steps in generation order: left-hand diagonal first.
  static constexpr int CaptureLeft = IsWhite ? NorthWest : SouthWest;
  static constexpr int CaptureRight = IsWhite ? NorthEast : SouthEast;
  static constexpr int StartRank = IsWhite ? 1 : 6;
  static constexpr int SeventhRank = IsWhite ? 6 : 1;
  static constexpr int SixthRank = IsWhite ? 5 : 2;
  static constexpr int HomeRank = IsWhite ? 0 : 7;

  static constexpr uint32_t ShortRight = IsWhite ? WhiteShortRight : BlackShortRight;
  static constexpr uint32_t LongRight = IsWhite ? WhiteLongRight : BlackLongRight;
  static constexpr TMove ShortCastle = IsWhite ? CastleWhiteShort : CastleBlackShort;
  static constexpr TMove LongCastle = IsWhite ? CastleWhiteLong : CastleBlackLong;
  static constexpr int KingHome = IsWhite ? E1 : E8;

  // Relative rank: 0 is this side's first rank.
  static constexpr int RelativeRank(int sq) { return IsWhite ? RankOf(sq) : 7 - RankOf(sq); }

  // clang-format off
  template <class B> static auto& KingSq(B& b) { if constexpr (IsWhite) return b.WhiteKingSq; else return b.BlackKingSq; }
  template <class B> static auto& Material(B& b) { if constexpr (IsWhite) return b.WhiteMaterial; else return b.BlackMaterial; }
  template <class B> static auto& Counts(B& b) { if constexpr (IsWhite) return b.WhiteCounts; else return b.BlackCounts; }
  template <class B> static auto& HeavyFiles(B& b) { if constexpr (IsWhite) return b.WhiteHeavyFiles; else return b.BlackHeavyFiles; }
  template <class B> static auto& HeavyRanks(B& b) { if constexpr (IsWhite) return b.WhiteHeavyRanks; else return b.BlackHeavyRanks; }
  template <class B> static auto& Pieces(B& b) { if constexpr (IsWhite) return b.WhitePieces; else return b.BlackPieces; }
  // clang-format on
};

using WhiteSide = Side<White>;
using BlackSide = Side<Black>;
