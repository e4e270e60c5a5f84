// Readers of the packed piece counters (WhiteCounts, BlackCounts: the sum of
// CountStep over a side's men) and of the pawn count in a material field.
#pragma once

#include <cstdint>

// Counter layout: bits 0-7 all men, king and pawns included; 8-11 knights;
// 12-15 bishops; 16-19 rooks; 20-23 queens; 24-31 pieces other than king
// and pawns.
constexpr uint32_t CountMask = 15;  // one four-bit counter
constexpr int KnightShift = 8, BishopShift = 12, RookShift = 16, QueenShift = 20, PieceShift = 24;

constexpr uint32_t MenMask = 0xFF;
constexpr uint32_t HasKnight = CountMask << KnightShift;
constexpr uint32_t HasDiagonalSlider = (CountMask << BishopShift) | (CountMask << QueenShift);  // bishop or queen
constexpr uint32_t HasStraightSlider = (CountMask << RookShift) | (CountMask << QueenShift);    // rook or queen
constexpr uint32_t HasSlider = HasDiagonalSlider | HasStraightSlider;                           // bishop, rook or queen

constexpr uint32_t MenCount(uint32_t counts) { return counts & MenMask; }
constexpr uint32_t KnightCount(uint32_t counts) { return (counts >> KnightShift) & CountMask; }
constexpr uint32_t BishopCount(uint32_t counts) { return (counts >> BishopShift) & CountMask; }
constexpr uint32_t RookCount(uint32_t counts) { return (counts >> RookShift) & CountMask; }
constexpr uint32_t QueenCount(uint32_t counts) { return (counts >> QueenShift) & CountMask; }
constexpr uint32_t PieceCount(uint32_t counts) { return counts >> PieceShift; }

// Piece values are multiples of 16, so a material field's low four bits
// are the side's pawns and the rest is the value of its pieces.
constexpr int32_t PawnCount(int32_t material) { return material & int32_t(CountMask); }
constexpr int32_t PieceValue(int32_t material) { return material & ~int32_t(CountMask); }

// The heavy-piece counters (HeavyFiles, HeavyRanks): rooks and queens per
// file or rank, counter i at bits 4i.
constexpr uint32_t HeavyCount(uint32_t counters, int i) { return (counters >> (4 * i)) & CountMask; }

static_assert(HasKnight == 0xF00 && HasDiagonalSlider == 0xF0F000 && HasStraightSlider == 0xFF0000 &&
              HasSlider == 0xFFF000);
