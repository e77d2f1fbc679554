// Basic types shared by the whole engine: squares, bitboards, move words, move lists.
#pragma once

#include <cstdint>

typedef uint64_t Bitboard;

constexpr Bitboard FILE_A = 0x0101010101010101ull;
constexpr Bitboard FILE_H = 0x8080808080808080ull;

// Square = 8 * row + file; row 0 is rank 8, so a8 = 0, h8 = 7, a1 = 56, h1 = 63.
inline int rowOf(int square) { return square >> 3; }
inline int fileOf(int square) { return square & 7; }

// Side flag: 1 White, 0 Black.
constexpr int WHITE = 1;
constexpr int BLACK = 0;

enum PieceType { NO_PIECE = 0, PAWN = 1, KNIGHT = 2, BISHOP = 3, ROOK = 4, QUEEN = 5, KING = 6 };

// Move word: from 0-5, to 6-11, moving type 12-15, captured type 16-19,
// castling flag 20, en-passant flag 21, promotion type 22-25.
typedef uint32_t Move;

constexpr Move CASTLE_FLAG = 1u << 20;
constexpr Move EP_FLAG = 1u << 21;

constexpr Move WHITE_CASTLE_KING_SIDE = 0x00106FBC;
constexpr Move WHITE_CASTLE_QUEEN_SIDE = 0x00106EBC;
constexpr Move BLACK_CASTLE_KING_SIDE = 0x00106184;
constexpr Move BLACK_CASTLE_QUEEN_SIDE = 0x00106084;

inline int moveFrom(Move m) { return m & 63; }
inline int moveTo(Move m) { return (m >> 6) & 63; }
inline int movePiece(Move m) { return (m >> 12) & 15; }
inline int moveCaptured(Move m) { return (m >> 16) & 15; }
inline int movePromotion(Move m) { return (m >> 22) & 15; }
inline bool moveIsCastle(Move m) { return (m & CASTLE_FLAG) != 0; }
inline bool moveIsEnPassant(Move m) { return (m & EP_FLAG) != 0; }

inline Move makeMoveWord(int from, int to, int piece, int captured, int promotion = 0) {
  return Move(from) | (Move(to) << 6) | (Move(piece) << 12) | (Move(captured) << 16) |
         (Move(promotion) << 22);
}

struct ScoredMove {
  Move move;
  int32_t score;
};

// Per-node move list. No legal chess position comes near the capacity; addMove
// still refuses to write past it, since edit mode can build any board at all.
constexpr int MOVE_LIST_SIZE = 300;

struct MoveList {
  int32_t count;
  int32_t current;
  ScoredMove entries[MOVE_LIST_SIZE];
};

// Search plies: the root is ply 1; a node at ply 59 returns at once.
constexpr int MAX_PLY = 60;

// History stacks hold the game's half-moves plus the deepest line the search makes.
// The front end refuses a move that would take the game past GAME_PLY_LIMIT.
constexpr int GAME_PLY_LIMIT = 2048;
constexpr int STACK_SIZE = GAME_PLY_LIMIT + MAX_PLY + 4;

// Material values by piece type.
constexpr int MATERIAL_VALUE[7] = {0, 100, 320, 330, 500, 900, 0};
