// The one game-state record: mailbox and bitboards, counts, stacks, attack tables,
// per-ply move lists and search arrays. A single global, changed in place.
#pragma once

#include "position/types.h"

struct KillerPair {
  Move move1;
  int32_t count1;
  Move move2;
  int32_t count2;
};

struct Position {
  int32_t ply;
  ScoredMove moveStack[STACK_SIZE];
  int32_t castleStack[STACK_SIZE];
  int32_t fiftyCount;
  int32_t fiftyStack[STACK_SIZE];
  uint64_t hashKey;
  uint64_t keyStack[STACK_SIZE];
  // Bits of lost castling rights: 1 White king side, 2 White queen side,
  // 4 Black king side, 8 Black queen side.
  uint8_t castleLost;

  int32_t whiteNonPawns;
  uint8_t whitePawnCount, whiteKnightCount, whiteBishopCount, whiteRookCount, whiteQueenCount,
      whitePieceCount;
  int32_t blackNonPawns;
  uint8_t blackPawnCount, blackKnightCount, blackBishopCount, blackRookCount, blackQueenCount,
      blackPieceCount;

  int32_t whiteKingSquare, blackKingSquare;
  int32_t whiteMaterial, blackMaterial;

  // En-passant square left by a double step made at search ply p - 1, or -1.
  int32_t epAfterWhite[MAX_PLY + 1];
  int32_t epAfterBlack[MAX_PLY + 1];

  int8_t board[64];

  Bitboard occupied, occupied90, occupiedA1H8, occupiedA8H1;
  Bitboard whitePieces, blackPieces, emptySquares;
  Bitboard whitePawns, blackPawns;
  Bitboard whiteDoubleStepRank, blackDoubleStepRank;
  Bitboard whiteKnights, blackKnights, whiteBishops, blackBishops, whiteRooks, blackRooks,
      whiteQueens, blackQueens, whiteKing, blackKing;

  Bitboard whitePawnAttacks[64], blackPawnAttacks[64], knightAttacks[64], kingAttacks[64];
  Bitboard rankAttacks[64][256], fileAttacks[64][256], a8h1Attacks[64][256], a1h8Attacks[64][256];
  // Steps in this order: +1, +7, +8, +9, -1, -7, -8, -9.
  Bitboard rays[8][64];
  Bitboard lightSquares, darkSquares;

  int32_t bookMisses;
  int32_t direction[64][64];

  MoveList moveLists[MAX_PLY];
  MoveList searchPath;

  // Per-ply arrays of the search.
  ScoredMove hashMoves[MAX_PLY + 1];
  uint8_t inCheckAt[MAX_PLY + 2];
  int32_t pickerState[MAX_PLY + 1];
  KillerPair killers[MAX_PLY + 1];
};

extern Position pos;

// Zeroes every field but the attack tables, rays and direction (constants, built once
// by buildAttackTables) and the entries of the move lists (their counts are zeroed),
// then marks every en-passant entry as none (-1).
void clearPosition();
// clearPosition, then the initial placement; derives nothing.
void newGame();
// Rebuilds every redundant field from board (they must be zero), then the attack tables.
void deriveFromBoard();

// deriveFromBoard without the attack tables.
void derivePieceFields();

// Derived fields as deriveFromBoard sets them back to zero before it recomputes them.
void clearDerivedFields();

// Index of the rays table for a step, or -1 for a step that is no line direction.
int rayIndex(int step);
