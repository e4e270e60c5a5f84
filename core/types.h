// Basic types and constants shared by every subsystem: squares, piece codes,
// the move word and the position record.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Sides. Inside the search, the evaluation and the book a side is a byte:
// 0 White to move, 1 Black to move.

enum Colour : uint8_t { White = 0, Black = 1 };

constexpr Colour Opponent(Colour c) { return Colour(c ^ 1); }
// The seam with code that keeps the side to move as a flag.
constexpr Colour SideOf(bool blackToMove) { return blackToMove ? Black : White; }

// ---------------------------------------------------------------------------
// Squares are 0x88 indices: rank * 16 + file, a1 = 0, h8 = 119.

// clang-format off
enum Square : int {
  A1 = 0x00, B1, C1, D1, E1, F1, G1, H1,
  A2 = 0x10, B2, C2, D2, E2, F2, G2, H2,
  A3 = 0x20, B3, C3, D3, E3, F3, G3, H3,
  A4 = 0x30, B4, C4, D4, E4, F4, G4, H4,
  A5 = 0x40, B5, C5, D5, E5, F5, G5, H5,
  A6 = 0x50, B6, C6, D6, E6, F6, G6, H6,
  A7 = 0x60, B7, C7, D7, E7, F7, G7, H7,
  A8 = 0x70, B8, C8, D8, E8, F8, G8, H8,
};
// clang-format on

constexpr int NoSquare = 255;  // en-passant square when there is none

constexpr int FileOf(int sq) { return sq & 7; }
constexpr int RankOf(int sq) { return sq >> 4; }
constexpr bool IsSquare(int sq) { return (sq & ~0x77) == 0; }

// 0x88 steps.
enum Step : int {
  North = 16,
  South = -16,
  East = 1,
  West = -1,
  NorthEast = 17,
  NorthWest = 15,
  SouthEast = -15,
  SouthWest = -17,
};

// ---------------------------------------------------------------------------
// Piece codes: type in bits 0-2, 0x08 black man, 0x10 white man,
// 0x20 black pawn, 0x40 white pawn, 0x80 not a square.

enum PieceType : uint8_t {
  King = 2,
  Pawn = 3,
  Knight = 4,
  Bishop = 5,
  Rook = 6,
  Queen = 7,
};

enum PieceCode : uint8_t {
  Empty = 0,
  WhiteKing = 0x12,
  WhitePawn = 0x53,
  WhiteKnight = 0x14,
  WhiteBishop = 0x15,
  WhiteRook = 0x16,
  WhiteQueen = 0x17,
  BlackKing = 0x0A,
  BlackPawn = 0x2B,
  BlackKnight = 0x0C,
  BlackBishop = 0x0D,
  BlackRook = 0x0E,
  BlackQueen = 0x0F,
  ListHole = 128,  // a captured man's entry in a piece list
  OffBoard = 129,  // border byte, and the end mark of a piece list
};

constexpr uint8_t TypeMask = 7;
constexpr uint8_t BlackMan = 0x08;
constexpr uint8_t WhiteMan = 0x10;
constexpr uint8_t PawnBits = 0x60;
constexpr uint8_t ColourSwap = 0x18;

constexpr int TypeOf(uint8_t code) { return code & TypeMask; }

// ---------------------------------------------------------------------------
// The move word.

using TMove = uint32_t;

constexpr TMove NoMove = 0;
constexpr TMove MoveTo = 0x7F;
constexpr TMove MoveFrom = 0x3F80;
constexpr TMove MoveSquares = 0x3FFF;  // two words are the same move when these agree
constexpr TMove MoveCapture = 0x4000;
constexpr TMove MovePromotion = 0x8000;
constexpr TMove MovePromoPiece = 0x30000;  // 0 knight, 1 bishop, 2 rook, 3 queen
constexpr TMove MoveEnPassant = 0x40000;
constexpr TMove MoveCastle = 0x80000;
constexpr TMove MoveSeventh = 0x100000;   // pawn arriving on its seventh rank
constexpr TMove MoveUntested = 0x200000;  // king move whose legality is still to be tested
constexpr TMove MovePawn = 0x400000;      // set by the capture generator
constexpr TMove MoveTactical = 0xC000;    // capture or promotion
constexpr TMove MoveQueenPromotion = 0x38000;
constexpr TMove MoveSpecial = 0xC8000;  // promotion, castling or en passant

constexpr int MoveOrigin(TMove m) { return int((m >> 7) & 0x7F); }
constexpr int MoveTarget(TMove m) { return int(m & MoveTo); }
constexpr int PromotionType(TMove m) { return 4 + int((m >> 16) & 3); }
constexpr bool SameMove(TMove a, TMove b) { return ((a ^ b) & MoveSquares) == 0; }

constexpr TMove CastleWhiteShort = 0x80206;
constexpr TMove CastleWhiteLong = 0x80202;
constexpr TMove CastleBlackShort = 0x83A76;
constexpr TMove CastleBlackLong = 0x83A72;

// Castling rights.
constexpr uint32_t WhiteShortRight = 1, WhiteLongRight = 2;
constexpr uint32_t BlackShortRight = 16, BlackLongRight = 32;

// Move lists: one size for every list a generator fills, the move
// generator's own pseudo-legal list included, so that it holds every word
// written for any position the record can hold. Each side has its king (8
// steps and 2 castlings) and at most 15 other men (the room of its piece
// list); none of them writes more words than a queen reaches from the centre
// of an empty board (a pawn writes at most 12: three targets times four
// promotions; 4 with an en-passant capture). The legality filter and the
// capture generator keep a part of those words. The most legal moves known
// in a position, 218, are well within this bound.
constexpr int KingWords = 8 + 2;
constexpr int OtherMen = 15;
constexpr int QueenReach = 27;
constexpr int MaxMoves = KingWords + OtherMen * QueenReach;
static_assert(MaxMoves == 415);

// ---------------------------------------------------------------------------
// Scores, in hundredths of a pawn, from the side to move's point of view.

constexpr int Infinity = 999999999;
constexpr int MateScore = 10000;
constexpr int MateBound = 9000;  // beyond it a score is a mate score
constexpr int StalemateScore = -1;

// ---------------------------------------------------------------------------
// The position record: flat, pointer-free, copied whole by value.

constexpr int BoardBase = 36;  // square s is Board[s + BoardBase]
constexpr int BoardBytes = 192;

struct TChessBoard {
  int32_t EpSquare;
  uint32_t CastleRights;
  int32_t HalfMoveClock;
  int32_t WhiteKingSq;
  int32_t BlackKingSq;
  uint32_t HashA;
  uint32_t HashB;
  uint32_t PawnHashA;
  uint32_t PawnHashB;
  int32_t WhiteMaterial;
  int32_t BlackMaterial;
  uint32_t WhiteCounts;
  uint32_t BlackCounts;
  uint32_t WhiteHeavyFiles;
  uint32_t WhiteHeavyRanks;
  uint32_t BlackHeavyFiles;
  uint32_t BlackHeavyRanks;
  uint8_t Board[BoardBytes];
  uint8_t WhitePieces[16];
  uint8_t BlackPieces[16];

  uint8_t& At(int sq) { return Board[sq + BoardBase]; }
  uint8_t At(int sq) const { return Board[sq + BoardBase]; }
};

static_assert(sizeof(TChessBoard) == 17 * 4 + BoardBytes + 32);
static_assert(offsetof(TChessBoard, Board) == 68);
static_assert(offsetof(TChessBoard, WhitePieces) == 260);
static_assert(offsetof(TChessBoard, BlackPieces) == 276);
