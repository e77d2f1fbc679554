/*
 * Keeps the one global game state and fills it in two stages: the board array is set first, then
 * the bitboards, counts, material and hash key are computed from it. The second stage adds to what
 * it finds, so clearPosition or clearDerivedFields must have run before it. newGame does the
 * clearing and the first stage only; deriveFromBoard has to follow before the bitboards or the
 * hash key mean anything.
 */
#include "position/position.h"

#include <cstddef>
#include <cstring>

#include "position/attacks.h"
#include "position/zobrist.h"

Position pos;

// clearPosition skips three runs of fields: the attack tables up to rays and the
// direction table (constants), and the entries of the move lists (nothing reads a list
// beyond its count). Each run must end where the next field it clears begins.
static_assert(offsetof(Position, lightSquares) ==
              offsetof(Position, rays) + sizeof(Position::rays));
static_assert(offsetof(Position, moveLists) ==
              offsetof(Position, direction) + sizeof(Position::direction));
static_assert(offsetof(Position, searchPath) ==
              offsetof(Position, moveLists) + sizeof(Position::moveLists));

void clearPosition() {
  // The attack tables and direction depend on no position: built once, they stay.
  char* base = reinterpret_cast<char*>(&pos);
  // Clears the half-open byte range from..to, so a field whose offset is passed as to keeps its
  // contents.
  auto zero = [base](size_t from, size_t to) { std::memset(base + from, 0, to - from); };
  zero(0, offsetof(Position, whitePawnAttacks));
  zero(offsetof(Position, lightSquares), offsetof(Position, direction));
  for (MoveList& list : pos.moveLists) list.count = list.current = 0;
  zero(offsetof(Position, searchPath), sizeof pos);
  // Zero would name a real square, a8, so "none" has to be -1. The arrays hold MAX_PLY + 1
  // entries, hence the <=.
  for (int p = 0; p <= MAX_PLY; p++) {
    pos.epAfterWhite[p] = -1;
    pos.epAfterBlack[p] = -1;
  }
}

void newGame() {
  static const int8_t INITIAL_BOARD[64] = {
      -4, -2, -3, -5, -6, -3, -2, -4,  //
      -1, -1, -1, -1, -1, -1, -1, -1,  //
      0,  0,  0,  0,  0,  0,  0,  0,   //
      0,  0,  0,  0,  0,  0,  0,  0,   //
      0,  0,  0,  0,  0,  0,  0,  0,   //
      0,  0,  0,  0,  0,  0,  0,  0,   //
      1,  1,  1,  1,  1,  1,  1,  1,   //
      4,  2,  3,  5,  6,  3,  2,  4,   //
  };
  clearPosition();
  std::memcpy(pos.board, INITIAL_BOARD, sizeof INITIAL_BOARD);
  // e1 is 8 * 7 + 4 = 60 and e8 is 4. These repeat the king codes 6 and -6 in the table above and
  // must change with it.
  pos.whiteKingSquare = 60;
  pos.blackKingSquare = 4;
}

// Needed before derivePieceFields runs again on a live position: a second pass without it would
// double counts and material and XOR the hash key back to 0. Ply, stacks, castling rights and
// en-passant entries stay as they are.
void clearDerivedFields() {
  pos.whiteNonPawns = pos.blackNonPawns = 0;
  pos.whitePawnCount = pos.whiteKnightCount = pos.whiteBishopCount = pos.whiteRookCount =
      pos.whiteQueenCount = pos.whitePieceCount = 0;
  pos.blackPawnCount = pos.blackKnightCount = pos.blackBishopCount = pos.blackRookCount =
      pos.blackQueenCount = pos.blackPieceCount = 0;
  pos.whiteKingSquare = pos.blackKingSquare = 0;
  pos.whiteMaterial = pos.blackMaterial = 0;
  pos.hashKey = 0;
  pos.occupied = pos.occupied90 = pos.occupiedA1H8 = pos.occupiedA8H1 = 0;
  pos.whitePieces = pos.blackPieces = pos.emptySquares = 0;
  pos.whitePawns = pos.blackPawns = 0;
  pos.whiteDoubleStepRank = pos.blackDoubleStepRank = 0;
  pos.whiteKnights = pos.blackKnights = pos.whiteBishops = pos.blackBishops = 0;
  pos.whiteRooks = pos.blackRooks = pos.whiteQueens = pos.blackQueens = 0;
  pos.whiteKing = pos.blackKing = 0;
}

namespace {

// The count, bitboard and material fields of one colour, by piece type.
struct SideFields {
  // Indexed by piece type, with slot 0 unused. Kings have a bitboard but no count, so counts ends
  // at QUEEN and must not be indexed with KING.
  uint8_t* counts[6];
  Bitboard* boards[7];
  int32_t* nonPawns;
  uint8_t* pieceCount;
  int32_t* material;
  int32_t* kingSquare;
  Bitboard* colourSet;
};

SideFields sideFields(bool white) {
  if (white)
    return {{nullptr, &pos.whitePawnCount, &pos.whiteKnightCount, &pos.whiteBishopCount,
             &pos.whiteRookCount, &pos.whiteQueenCount},
            {nullptr, &pos.whitePawns, &pos.whiteKnights, &pos.whiteBishops, &pos.whiteRooks,
             &pos.whiteQueens, &pos.whiteKing},
            &pos.whiteNonPawns,
            &pos.whitePieceCount,
            &pos.whiteMaterial,
            &pos.whiteKingSquare,
            &pos.whitePieces};
  return {{nullptr, &pos.blackPawnCount, &pos.blackKnightCount, &pos.blackBishopCount,
           &pos.blackRookCount, &pos.blackQueenCount},
          {nullptr, &pos.blackPawns, &pos.blackKnights, &pos.blackBishops, &pos.blackRooks,
           &pos.blackQueens, &pos.blackKing},
          &pos.blackNonPawns,
          &pos.blackPieceCount,
          &pos.blackMaterial,
          &pos.blackKingSquare,
          &pos.blackPieces};
}

}  // namespace

void derivePieceFields() {
  fillSquareBits();
  for (int s = 0; s < 64; s++) {
    int code = pos.board[s];
    if (code == 0) continue;
    int type = code > 0 ? code : -code;
    // Such a type would index past the end of boards and MATERIAL_VALUE.
    if (type > KING) {  // no such piece: never let it stand on the board
      pos.board[s] = 0;
      continue;
    }
    SideFields side = sideFields(code > 0);
    if (type == KING) {
      *side.kingSquare = s;
    } else {
      (*side.counts[type])++;
      (*side.pieceCount)++;
      // pieceCount includes pawns, nonPawns does not, and neither includes the king. The initial
      // placement gives each side 15 and 7, with material 800 + 640 + 660 + 1000 + 900 = 4000.
      if (type != PAWN) (*side.nonPawns)++;
      *side.material += MATERIAL_VALUE[type];
    }
    *side.boards[type] |= squareBit[s];
    pos.hashKey ^= pieceKey(code, s);
    pos.occupied |= squareBit[s];
    // The rotated boards hold the same pieces under renumbered squares, so they must be updated
    // together with occupied.
    pos.occupied90 |= squareBit[map90[s]];
    pos.occupiedA1H8 |= squareBit[mapA1H8[s]];
    pos.occupiedA8H1 |= squareBit[mapA8H1[s]];
    *side.colourSet |= squareBit[s];
  }
  // Bits 16-23 are rank 6 and, below, bits 40-47 are rank 3: the squares a double step passes
  // over. A pawn going from e2 (52) to e4 (36) crosses e3 (44).
  pos.blackDoubleStepRank = 0x0000000000FF0000ull;
  pos.emptySquares = ~pos.occupied;
  pos.whiteDoubleStepRank = 0x0000FF0000000000ull;
}

void deriveFromBoard() {
  derivePieceFields();
  buildAttackTables();
}
