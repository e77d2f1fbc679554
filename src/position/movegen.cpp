#include "position/movegen.h"

#include "position/attackquery.h"

namespace {

inline void push(MoveList& list, Move move) { addMove(list, ScoredMove{move, 0}); }

// Every target of each piece in the set, with the captured type read from the board.
// Each attack kind is a type of its own, so that every instance inlines its look-up.
template <typename AttackFn>
void addPieceMoves(MoveList& list, Bitboard pieces, int type, Bitboard targets, AttackFn attacks) {
  // The count stays in a register: a store of a move word may alias it in memory.
  int count = list.count;
  while (pieces) {
    int from = bitScan(pieces);
    pieces = withoutSquare(pieces, from);
    Bitboard to = attacks(from) & targets;
    while (to) {
      int t = bitScan(to);
      to = withoutSquare(to, t);
      int victim = pos.board[t];
      if (count < MOVE_LIST_SIZE)
        list.entries[count++] =
            ScoredMove{makeMoveWord(from, t, type, victim < 0 ? -victim : victim), 0};
    }
  }
  list.count = count;
}

struct KnightTargets {
  Bitboard operator()(int s) const { return pos.knightAttacks[s]; }
};
struct KingTargets {
  Bitboard operator()(int s) const { return pos.kingAttacks[s]; }
};
struct BishopTargets {
  Bitboard operator()(int s) const { return bishopAttacks(s); }
};
struct RookTargets {
  Bitboard operator()(int s) const { return rookAttacks(s); }
};
struct QueenTargets {
  Bitboard operator()(int s) const { return rookAttacks(s) | bishopAttacks(s); }
};

void addPawnCapture(MoveList& list, int from, int to, bool lastRank) {
  int victim = pos.board[to];
  if (victim < 0) victim = -victim;
  if (lastRank) {
    for (int q = QUEEN; q >= KNIGHT; q--) push(list, makeMoveWord(from, to, PAWN, victim, q));
  } else if (victim == 0) {
    push(list, makeMoveWord(from, to, PAWN, PAWN) | EP_FLAG);
  } else {
    push(list, makeMoveWord(from, to, PAWN, victim));
  }
}

void addPawnStep(MoveList& list, int from, int to, bool lastRank) {
  if (lastRank) {
    for (int q = QUEEN; q >= KNIGHT; q--) push(list, makeMoveWord(from, to, PAWN, 0, q));
  } else {
    push(list, makeMoveWord(from, to, PAWN, 0));
  }
}

// Captures of side's pawns onto the given targets; en passant where a target is empty.
void whitePawnCaptures(MoveList& list, Bitboard enemy) {
  Bitboard targets =
      (pawnCapturesWest(pos.whitePawns, WHITE) | pawnCapturesEast(pos.whitePawns, WHITE)) & enemy;
  while (targets) {
    int t = bitScan(targets);
    targets = withoutSquare(targets, t);
    bool lastRank = t < 8;
    if (fileOf(t) != 0 && pos.board[t + 7] == PAWN) addPawnCapture(list, t + 7, t, lastRank);
    if (fileOf(t) != 7 && pos.board[t + 9] == PAWN) addPawnCapture(list, t + 9, t, lastRank);
  }
}

void blackPawnCaptures(MoveList& list, Bitboard enemy) {
  Bitboard targets =
      (pawnCapturesWest(pos.blackPawns, BLACK) | pawnCapturesEast(pos.blackPawns, BLACK)) & enemy;
  while (targets) {
    int t = bitScan(targets);
    targets = withoutSquare(targets, t);
    bool lastRank = t > 55;
    if (fileOf(t) != 7 && pos.board[t - 7] == -PAWN) addPawnCapture(list, t - 7, t, lastRank);
    if (fileOf(t) != 0 && pos.board[t - 9] == -PAWN) addPawnCapture(list, t - 9, t, lastRank);
  }
}

// Castling needs the king and rook at home, the right kept, the squares between
// empty and the king's squares unattacked.
bool canCastle(int lostBit, int king, int rook, Bitboard between, const int* kingPath, int side) {
  int sign = side ? 1 : -1;
  if (pos.castleLost & lostBit) return false;
  if (pos.board[king] != sign * KING || pos.board[rook] != sign * ROOK) return false;
  if (pos.occupied & between) return false;
  for (int i = 0; i < 3; i++)
    if (attackedBy(kingPath[i], !side)) return false;
  return true;
}

void addCastling(MoveList& list, int side) {
  static const int WHITE_KING_PATH[3] = {60, 61, 62}, WHITE_QUEEN_PATH[3] = {60, 59, 58};
  static const int BLACK_KING_PATH[3] = {4, 5, 6}, BLACK_QUEEN_PATH[3] = {4, 3, 2};
  if (side) {
    if (canCastle(1, 60, 63, squareBit[61] | squareBit[62], WHITE_KING_PATH, side))
      push(list, WHITE_CASTLE_KING_SIDE);
    if (canCastle(2, 60, 56, squareBit[57] | squareBit[58] | squareBit[59], WHITE_QUEEN_PATH, side))
      push(list, WHITE_CASTLE_QUEEN_SIDE);
  } else {
    if (canCastle(4, 4, 7, squareBit[5] | squareBit[6], BLACK_KING_PATH, side))
      push(list, BLACK_CASTLE_KING_SIDE);
    if (canCastle(8, 4, 0, squareBit[1] | squareBit[2] | squareBit[3], BLACK_QUEEN_PATH, side))
      push(list, BLACK_CASTLE_QUEEN_SIDE);
  }
}

void addPawnSteps(MoveList& list, int side) {
  Bitboard single = pawnSingleSteps(side ? pos.whitePawns : pos.blackPawns, side);
  Bitboard dbl = pawnDoubleSteps(single, side);
  int back = side ? 8 : -8;
  while (dbl) {
    int t = bitScan(dbl);
    dbl = withoutSquare(dbl, t);
    addPawnStep(list, t + 2 * back, t, false);
  }
  while (single) {
    int t = bitScan(single);
    single = withoutSquare(single, t);
    addPawnStep(list, t + back, t, side ? t < 8 : t > 55);
  }
}

// A board set up by hand may lack a king: king moves need the king on its square.
inline Bitboard kingSet(int side) {
  if (side) return pos.board[pos.whiteKingSquare] == KING ? squareBit[pos.whiteKingSquare] : 0;
  return pos.board[pos.blackKingSquare] == -KING ? squareBit[pos.blackKingSquare] : 0;
}

}  // namespace

// White's captures list rooks before queens, Black's queens before rooks. The order
// is deliberate: the picker and quiescence keep generation order among equal scores,
// so it decides which of two equal captures is tried first, and the node counts
// (the bench signature) depend on it.
void generateCaptures(int searchPly, int side, MoveList& list) {
  if (side) {
    Bitboard enemy = pos.blackPieces;
    addPieceMoves(list, pos.whiteKnights, KNIGHT, enemy, KnightTargets{});
    addPieceMoves(list, pos.whiteRooks, ROOK, enemy, RookTargets{});
    addPieceMoves(list, pos.whiteQueens, QUEEN, enemy, QueenTargets{});
    addPieceMoves(list, pos.whiteBishops, BISHOP, enemy, BishopTargets{});
    whitePawnCaptures(list, enemy | enPassantTarget(searchPly, side));
    addPieceMoves(list, kingSet(side), KING, enemy, KingTargets{});
  } else {
    Bitboard enemy = pos.whitePieces;
    addPieceMoves(list, pos.blackKnights, KNIGHT, enemy, KnightTargets{});
    addPieceMoves(list, pos.blackQueens, QUEEN, enemy, QueenTargets{});
    addPieceMoves(list, pos.blackRooks, ROOK, enemy, RookTargets{});
    addPieceMoves(list, pos.blackBishops, BISHOP, enemy, BishopTargets{});
    blackPawnCaptures(list, enemy | enPassantTarget(searchPly, side));
    addPieceMoves(list, kingSet(side), KING, enemy, KingTargets{});
  }
}

Bitboard enPassantTarget(int searchPly, int side) {
  // The square counts only with the double-stepped pawn in front of it.
  if (side) {
    int ep = pos.epAfterBlack[searchPly];
    bool valid = ep >= 16 && ep < 24 && pos.board[ep] == 0 && pos.board[ep + 8] == -PAWN;
    return valid ? squareBit[ep] : 0;
  }
  int ep = pos.epAfterWhite[searchPly];
  bool valid = ep >= 40 && ep < 48 && pos.board[ep] == 0 && pos.board[ep - 8] == PAWN;
  return valid ? squareBit[ep] : 0;
}

void generateKingMovesAndEnPassant(int searchPly, int side, MoveList& list) {
  Bitboard targets = (side ? pos.blackPieces : pos.whitePieces) | pos.emptySquares;
  addPieceMoves(list, kingSet(side), KING, targets, KingTargets{});
  addCastling(list, side);
  if (side)
    whitePawnCaptures(list, enPassantTarget(searchPly, side));
  else
    blackPawnCaptures(list, enPassantTarget(searchPly, side));
}

void generateQuiets(MoveList& list, int side) {
  Bitboard free = pos.emptySquares;
  addCastling(list, side);
  if (side) {
    addPieceMoves(list, pos.whiteKnights, KNIGHT, free, KnightTargets{});
    addPieceMoves(list, pos.whiteBishops, BISHOP, free, BishopTargets{});
    addPieceMoves(list, pos.whiteRooks, ROOK, free, RookTargets{});
    addPieceMoves(list, pos.whiteQueens, QUEEN, free, QueenTargets{});
  } else {
    addPieceMoves(list, pos.blackKnights, KNIGHT, free, KnightTargets{});
    addPieceMoves(list, pos.blackBishops, BISHOP, free, BishopTargets{});
    addPieceMoves(list, pos.blackRooks, ROOK, free, RookTargets{});
    addPieceMoves(list, pos.blackQueens, QUEEN, free, QueenTargets{});
  }
  addPawnSteps(list, side);
  addPieceMoves(list, kingSet(side), KING, free, KingTargets{});
}
