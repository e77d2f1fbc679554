/*
 * Plays and takes back moves by updating the redundant views of one global Position together:
 * piece bitboards, four occupancy boards, the square array, counts, material and hash key.
 * makeMove saves the fifty-move count, key, castling losses and move at index pos.ply and then
 * raises it; unmakeMove lowers it, reads the first three back and reverses the board changes by
 * hand. Moves must therefore be taken back in reverse order, with the same entry and side. One
 * template body per direction serves both colours through the Side tables.
 */
#include "position/makemove.h"

#include "position/attacks.h"
#include "position/zobrist.h"

namespace {

// The fields of one colour, so that one body serves both.
struct Side {
  Bitboard* pieces;
  Bitboard* boards[7];  // by type, 1 pawn .. 6 king
  // Kings have no count, so code that indexes this by captured type must treat KING apart.
  uint8_t* counts[6];   // by type, 1 pawn .. 5 queen
  int32_t* nonPawns;
  // Changed by captures only: a promotion swaps a pawn for a piece and leaves it alone.
  uint8_t* pieceCount;
  int32_t* material;
  int32_t* kingSquare;
  int32_t* ep;  // the mover's en-passant array
  int sign;
  int keyRow;  // row of this colour's pawn in ZobristKeys
};

// Addresses of the global record are constants, so each colour's body compiles to
// direct field accesses.
constexpr Side WHITE_SIDE = {&pos.whitePieces,
                             {nullptr, &pos.whitePawns, &pos.whiteKnights, &pos.whiteBishops,
                              &pos.whiteRooks, &pos.whiteQueens, &pos.whiteKing},
                             {nullptr, &pos.whitePawnCount, &pos.whiteKnightCount,
                              &pos.whiteBishopCount, &pos.whiteRookCount, &pos.whiteQueenCount},
                             &pos.whiteNonPawns,
                             &pos.whitePieceCount,
                             &pos.whiteMaterial,
                             &pos.whiteKingSquare,
                             pos.epAfterWhite,
                             1,
                             0};

constexpr Side BLACK_SIDE = {&pos.blackPieces,
                             {nullptr, &pos.blackPawns, &pos.blackKnights, &pos.blackBishops,
                              &pos.blackRooks, &pos.blackQueens, &pos.blackKing},
                             {nullptr, &pos.blackPawnCount, &pos.blackKnightCount,
                              &pos.blackBishopCount, &pos.blackRookCount, &pos.blackQueenCount},
                             &pos.blackNonPawns,
                             &pos.blackPieceCount,
                             &pos.blackMaterial,
                             &pos.blackKingSquare,
                             pos.epAfterBlack,
                             -1,
                             6};

// Types start at 1, so White uses rows 0 to 5 and Black rows 6 to 11: a black knight, type 2, is
// row 6 + 2 - 1 = 7.
inline uint64_t key(const Side& s, int type, int square) {
  return ZobristKeys[s.keyRow + type - 1][square];
}

inline void occupancyAdd(int s) {
  pos.occupied |= squareBit[s];
  pos.occupied90 |= squareBit90[s];
  pos.occupiedA1H8 |= squareBitA1H8[s];
  pos.occupiedA8H1 |= squareBitA8H1[s];
}

inline void occupancyRemove(int s) {
  pos.occupied &= ~squareBit[s];
  pos.occupied90 &= ~squareBit90[s];
  pos.occupiedA1H8 &= ~squareBitA1H8[s];
  pos.occupiedA8H1 &= ~squareBitA8H1[s];
}

// The rook's move of a castling, from the king's destination.
inline bool castlingRook(int kingTo, int* rookFrom, int* rookTo) {
  switch (kingTo) {
    case 62:
      *rookFrom = 63;
      *rookTo = 61;
      return true;
    case 58:
      *rookFrom = 56;
      *rookTo = 59;
      return true;
    case 6:
      *rookFrom = 7;
      *rookTo = 5;
      return true;
    case 2:
      *rookFrom = 0;
      *rookTo = 3;
      return true;
  }
  return false;
}

// Serves both directions, unmake passing the squares swapped; the hash key is left to makeMoveFor,
// since unmake restores it from keyStack.
inline void moveRook(const Side& own, int from, int to) {
  occupancyRemove(from);
  occupancyAdd(to);
  *own.pieces ^= squareBit[from] | squareBit[to];
  *own.boards[ROOK] ^= squareBit[from] | squareBit[to];
  pos.board[to] = int8_t(own.sign * ROOK);
  pos.board[from] = 0;
}

// Castling right lost when a rook leaves or is taken on its corner.
inline uint8_t cornerRight(int square) {
  switch (square) {
    case 63: return 1;
    case 56: return 2;
    case 7: return 4;
    case 0: return 8;
  }
  return 0;
}

template <bool W>
void makeMoveFor(int searchPly, const ScoredMove& entry) {
  constexpr const Side& own = W ? WHITE_SIDE : BLACK_SIDE;
  constexpr const Side& other = W ? BLACK_SIDE : WHITE_SIDE;
  Move m = entry.move;
  int from = moveFrom(m), to = moveTo(m), t = movePiece(m), c = moveCaptured(m);
  int q = movePromotion(m);
  int p = pos.ply;
  // The old count is stored before the increment; a pawn move or capture later sets the live count
  // to 0.
  pos.fiftyStack[p] = pos.fiftyCount++;
  pos.keyStack[p] = pos.hashKey;
  pos.castleStack[p] = pos.castleLost;
  pos.moveStack[p] = entry;
  occupancyRemove(from);
  occupancyAdd(to);
  *own.pieces ^= squareBit[from] | squareBit[to];
  *other.pieces &= ~squareBit[to];
  // Clears any entry left by an earlier move tried at this ply; the double step below may set it
  // again.
  own.ep[searchPly + 1] = -1;
  pos.board[from] = 0;
  switch (t) {
    case KING: {
      *own.boards[KING] ^= squareBit[from] | squareBit[to];
      pos.board[to] = int8_t(own.sign * KING);
      *own.kingSquare = to;
      pos.hashKey ^= key(own, KING, from) ^ key(own, KING, to);
      // Any king move loses both rights, 3 being bits 1 and 2, and 12 being bits 4 and 8.
      pos.castleLost |= W ? 3 : 12;
      int rookFrom, rookTo;
      if (moveIsCastle(m) && from == (W ? 60 : 4) && castlingRook(to, &rookFrom, &rookTo)) {
        moveRook(own, rookFrom, rookTo);
        pos.hashKey ^= key(own, ROOK, rookFrom) ^ key(own, ROOK, rookTo);
      }
      break;
    }
    case PAWN:
      pos.fiftyCount = 0;
      *own.boards[PAWN] ^= squareBit[from] | squareBit[to];
      pos.board[to] = int8_t(own.sign * PAWN);
      pos.hashKey ^= key(own, PAWN, from) ^ key(own, PAWN, to);
      if (q) {
        *own.boards[PAWN] &= ~squareBit[to];
        // The pawn's key on the target square was XORed in above and cancels here, leaving the
        // promoted piece's key alone.
        pos.hashKey ^= key(own, PAWN, to) ^ key(own, q, to);
        (*own.counts[PAWN])--;
        (*own.nonPawns)++;
        (*own.counts[q])++;
        pos.board[to] = int8_t(own.sign * q);
        *own.boards[q] |= squareBit[to];
        *own.material += MATERIAL_VALUE[q] - 100;
      }
      break;
    default:
      *own.boards[t] ^= squareBit[from] | squareBit[to];
      pos.board[to] = int8_t(own.sign * t);
      pos.hashKey ^= key(own, t, from) ^ key(own, t, to);
      if (t == ROOK) pos.castleLost |= cornerRight(from);
      break;
  }
  if (c) {
    pos.fiftyCount = 0;
    if (c == PAWN) {
      *other.material -= 100;
      (*other.counts[PAWN])--;
      (*other.pieceCount)--;
      if (moveIsEnPassant(m)) {
        // The victim stands behind the target: White going from 27 to 20 takes the pawn on 20 + 8
        // = 28.
        int s = W ? to + 8 : to - 8;
        pos.board[s] = 0;
        occupancyRemove(s);
        *other.pieces &= ~squareBit[s];
        *other.boards[PAWN] &= ~squareBit[s];
        pos.hashKey ^= key(other, PAWN, s);
      } else {
        *other.boards[PAWN] &= ~squareBit[to];
        pos.hashKey ^= key(other, PAWN, to);
      }
    } else if (c == KING) {
      // Only on a board set up by hand: the king leaves the board with its key.
      *other.boards[KING] &= ~squareBit[to];
      pos.hashKey ^= key(other, KING, to);
    } else {
      *other.material -= MATERIAL_VALUE[c];
      (*other.counts[c])--;
      (*other.nonPawns)--;
      (*other.pieceCount)--;
      *other.boards[c] &= ~squareBit[to];
      pos.hashKey ^= key(other, c, to);
      // A rook taken at home loses its right too, or a different rook standing on the corner later
      // could castle.
      if (c == ROOK) pos.castleLost |= cornerRight(to);
    }
  }
  // A white step from 52 to 36 spans 16 squares and records 36 + 8 = 44, the square passed over.
  if (t == PAWN && (W ? from - to : to - from) == 16) own.ep[searchPly + 1] = W ? to + 8 : to - 8;
  pos.ply = p + 1;
  // Derived last, once castling and en passant have finished changing occupied.
  pos.emptySquares = ~pos.occupied;
}

template <bool W>
void unmakeMoveFor(const ScoredMove& entry) {
  constexpr const Side& own = W ? WHITE_SIDE : BLACK_SIDE;
  constexpr const Side& other = W ? BLACK_SIDE : WHITE_SIDE;
  Move m = entry.move;
  int from = moveFrom(m), to = moveTo(m), t = movePiece(m), c = moveCaptured(m);
  int q = movePromotion(m);
  int p = --pos.ply;
  pos.fiftyCount = pos.fiftyStack[p];
  pos.hashKey = pos.keyStack[p];
  occupancyAdd(from);
  // Empties the target even after a capture; the victim is put back further down.
  occupancyRemove(to);
  *own.pieces ^= squareBit[from] | squareBit[to];
  pos.board[to] = 0;
  switch (t) {
    case KING: {
      *own.boards[KING] ^= squareBit[from] | squareBit[to];
      pos.board[from] = int8_t(own.sign * KING);
      *own.kingSquare = from;
      int rookFrom, rookTo;
      if (moveIsCastle(m) && from == (W ? 60 : 4) && castlingRook(to, &rookFrom, &rookTo))
        moveRook(own, rookTo, rookFrom);
      break;
    }
    case PAWN:
      pos.board[from] = int8_t(own.sign * PAWN);
      // The target bit is no longer in the pawn set, so undoing a promotion sets and clears bits
      // where a plain pawn move can flip both.
      if (q) {
        *own.boards[PAWN] |= squareBit[from];
        (*own.counts[PAWN])++;
        (*own.nonPawns)--;
        (*own.counts[q])--;
        *own.material -= MATERIAL_VALUE[q] - 100;
        *own.boards[q] &= ~squareBit[to];
      } else {
        *own.boards[PAWN] ^= squareBit[from] | squareBit[to];
      }
      break;
    default:
      *own.boards[t] ^= squareBit[from] | squareBit[to];
      pos.board[from] = int8_t(own.sign * t);
      break;
  }
  if (c) {
    int s = to;
    if (c == PAWN) {
      *other.material += 100;
      (*other.counts[PAWN])++;
      (*other.pieceCount)++;
      if (moveIsEnPassant(m)) s = W ? to + 8 : to - 8;
    } else if (c != KING) {
      *other.material += MATERIAL_VALUE[c];
      (*other.counts[c])++;
      (*other.nonPawns)++;
      (*other.pieceCount)++;
    }
    // A captured king regains only its bits and board entry: makeMoveFor changed no count,
    // material or king square for it.
    occupancyAdd(s);
    *other.pieces |= squareBit[s];
    *other.boards[c] |= squareBit[s];
    pos.board[s] = int8_t(-own.sign * c);
  }
  pos.emptySquares = ~pos.occupied;
  // Rights cannot be undone by clearing bits, since an earlier move may have lost the same one;
  // the saved value is used.
  pos.castleLost = uint8_t(pos.castleStack[p]);
}

}  // namespace

// A nonzero side is White. The piece and captured types come from the move word, not the board, so
// entry must be generated for the current position.
void makeMove(int searchPly, const ScoredMove& entry, int side) {
  if (side)
    makeMoveFor<true>(searchPly, entry);
  else
    makeMoveFor<false>(searchPly, entry);
}

void unmakeMove(const ScoredMove& entry, int side) {
  if (side)
    unmakeMoveFor<true>(entry);
  else
    unmakeMoveFor<false>(entry);
}
