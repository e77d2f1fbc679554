#include "eval/evaluate.h"

#include "common/counters.h"
#include "eval/evaltables.h"
#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/position.h"

namespace {

// Rearmost pawn of each colour per file; entry f + 1 is file f, entries 0 and 9
// are the imaginary files beside the board. White's rearmost pawn has the largest
// row (0 when none), Black's the smallest (7 when none).
struct RearRows {
  int white[10];
  int black[10];
};

constexpr Bitboard FILE_A = 0x0101010101010101ULL;

inline int countSquares(Bitboard b) { return __builtin_popcountll(b); }
inline Bitboard fileSquares(int file) { return FILE_A << file; }

void buildRearRows(RearRows& rear) {
  for (int i = 0; i < 10; i++) {
    rear.white[i] = 0;
    rear.black[i] = 7;
  }
  for (Bitboard b = pos.whitePawns; b;) {
    int s = bitScan(b);
    b &= ~squareBit[s];
    if (rowOf(s) > rear.white[fileOf(s) + 1]) rear.white[fileOf(s) + 1] = rowOf(s);
  }
  for (Bitboard b = pos.blackPawns; b;) {
    int s = bitScan(b);
    b &= ~squareBit[s];
    if (rowOf(s) < rear.black[fileOf(s) + 1]) rear.black[fileOf(s) + 1] = rowOf(s);
  }
}

// Material, and the rules about what is left on the board.
int materialTerms() {
  int wm = pos.whiteMaterial, bm = pos.blackMaterial;
  int wn = pos.whiteNonPawns, bn = pos.blackNonPawns;
  int score = wm - bm;
  if (wn + bn == 0) score += pos.whitePawnCount > pos.blackPawnCount ? 50 : -50;
  // The side ahead in pieces is urged to trade the other's remaining pieces.
  if (wn > bn) score -= 5 * bn;
  if (bn > wn) score += 5 * wn;
  if (wm == bm) {
    if (wn > bn) score += 30;
    if (bn > wn) score -= 30;
  }
  return score;
}

int whiteOwnPawnTerm(int rearRow) {
  if (rearRow == 6) return 0;
  if (rearRow == 5) return -10;
  if (rearRow == 0) return -25;
  return -20;
}

int whiteEnemyPawnTerm(int blackRearRow) {
  if (blackRearRow == 7) return -15;
  if (blackRearRow == 5) return -10;
  if (blackRearRow == 4) return -5;
  return 0;
}

int blackOwnPawnTerm(int rearRow) {
  if (rearRow == 1) return 0;
  if (rearRow == 2) return -10;
  if (rearRow == 7) return -25;
  return -20;
}

int blackEnemyPawnTerm(int whiteRearRow) {
  if (whiteRearRow == 0) return -15;
  if (whiteRearRow == 2) return -10;
  if (whiteRearRow == 3) return -5;
  return 0;
}

// A centre king is hurt by every open file around it; a wing king by missing or
// advanced own pawns and by open or advancing enemy pawns on its three wing files,
// the farthest one at half weight.
int shelterTerm(int kingFile, bool white, const RearRows& rear) {
  if (kingFile == 3 || kingFile == 4) {
    int term = 0;
    for (int f = kingFile - 1; f <= kingFile + 1; f++)
      if (!((pos.whitePawns | pos.blackPawns) & fileSquares(f))) term -= 10;
    return term;
  }
  const int queenWing[3] = {0, 1, 2}, kingWing[3] = {7, 6, 5};
  const int* wing = kingFile <= 2 ? queenWing : kingWing;
  int fileTerm[3];
  for (int i = 0; i < 3; i++) {
    int f = wing[i] + 1;
    fileTerm[i] = white ? whiteOwnPawnTerm(rear.white[f]) + whiteEnemyPawnTerm(rear.black[f])
                        : blackOwnPawnTerm(rear.black[f]) + blackEnemyPawnTerm(rear.white[f]);
  }
  return fileTerm[0] + fileTerm[1] + fileTerm[2] / 2;
}

// Fianchetto: a wing king whose side has no bishop at all loses 20 under these pawn
// conditions. They are applied as they stand, not mirrored: Black's two look at
// White's b- and g-pawns (b6, g6), not at its own, so this one term is not symmetric.
int fianchettoTerm(int kingFile, bool white, const RearRows& rear) {
  if (kingFile == 3 || kingFile == 4) return 0;
  if ((white ? pos.whiteBishopCount : pos.blackBishopCount) != 0) return 0;
  bool queenSide = kingFile <= 2;
  bool applies;
  if (white)
    applies = queenSide ? rear.white[2] == 5 : rear.white[7] != 0;
  else
    applies = queenSide ? rear.white[2] == 2 : rear.white[7] == 2;
  return applies ? -20 : 0;
}

// In the middle game the king hides behind its pawns, weighted by the enemy's
// material; in the end game it heads for the centre.
int kingTerms(const RearRows& rear) {
  int score = 0;
  int wk = pos.whiteKingSquare, bk = pos.blackKingSquare;
  if (pos.blackMaterial - 100 * pos.blackPawnCount > 1400) {
    int k = kingMiddleTable[wk] + shelterTerm(fileOf(wk), true, rear) +
            fianchettoTerm(fileOf(wk), true, rear);
    score += pos.blackMaterial * k / 3100;
  } else {
    score += kingEndTable[wk];
  }
  if (pos.whiteMaterial - 100 * pos.whitePawnCount > 1400) {
    int k = kingMiddleTable[bk ^ 56] + shelterTerm(fileOf(bk), false, rear) +
            fianchettoTerm(fileOf(bk), false, rear);
    score -= pos.whiteMaterial * k / 3100;
  } else {
    score -= kingEndTable[bk ^ 56];
  }
  return score;
}

// White pawns: square, doubled, isolated or else backward, passed.
int whitePawnTerms(const RearRows& rear) {
  int score = pos.whitePawnCount == 8 ? -20 : 0;
  for (Bitboard b = pos.whitePawns; b;) {
    int s = bitScan(b), r = rowOf(s), f = fileOf(s);
    b &= ~squareBit[s];
    score += pawnTable[s];
    if (r < rear.white[f + 1]) score -= 10;
    if (rear.white[f] == 0 && rear.white[f + 2] == 0)
      score -= 20;
    else if (rear.white[f] < r && rear.white[f + 2] < r)
      score -= 12;
    if (r <= rear.black[f] && r <= rear.black[f + 1] && r <= rear.black[f + 2])
      score += 70 - 10 * r;
  }
  return score;
}

// Black pawns, the mirror.
int blackPawnTerms(const RearRows& rear) {
  int score = pos.blackPawnCount == 8 ? 20 : 0;
  for (Bitboard b = pos.blackPawns; b;) {
    int s = bitScan(b), r = rowOf(s), f = fileOf(s);
    b &= ~squareBit[s];
    score -= pawnTable[s ^ 56];
    if (r > rear.black[f + 1]) score += 10;
    if (rear.black[f] == 7 && rear.black[f + 2] == 7)
      score += 20;
    else if (rear.black[f] > r && rear.black[f + 2] > r)
      score += 12;
    if (r >= rear.white[f] && r >= rear.white[f + 1] && r >= rear.white[f + 2]) score -= 10 * r;
  }
  return score;
}

// The bishop pair, then each bishop's square and reach; a lone bishop
// also counts the own pawns on its colour.
int bishopTerms() {
  int score = 0;
  if (pos.whiteBishopCount == 2 && pos.blackBishopCount < 2)
    score += pairBonusFor(pos.whitePawnCount);
  if (pos.blackBishopCount == 2 && pos.whiteBishopCount < 2)
    score -= pairBonusFor(pos.blackPawnCount);
  for (Bitboard b = pos.whiteBishops; b;) {
    int s = bitScan(b);
    b &= ~squareBit[s];
    score += bishopTable[s] + countSquares(bishopAttacks(s) & ~pos.whitePieces);
    Bitboard colour = (pos.lightSquares & squareBit[s]) ? pos.lightSquares : pos.darkSquares;
    if (pos.whiteBishopCount == 1) score += countSquares(pos.whitePawns & colour);
  }
  for (Bitboard b = pos.blackBishops; b;) {
    int s = bitScan(b);
    b &= ~squareBit[s];
    score -= bishopTable[s ^ 56] + countSquares(bishopAttacks(s) & ~pos.blackPieces);
    Bitboard colour = (pos.lightSquares & squareBit[s]) ? pos.lightSquares : pos.darkSquares;
    if (pos.blackBishopCount == 1) score -= countSquares(pos.blackPawns & colour);
  }
  return score;
}

// A knight that no enemy pawn can ever drive away earns more with own pawns
// diagonally in front of it.
int knightTerms(const RearRows& rear) {
  int score = 0;
  for (Bitboard b = pos.whiteKnights; b;) {
    int s = bitScan(b), r = rowOf(s), f = fileOf(s);
    b &= ~squareBit[s];
    score += knightTable[s];
    if (r <= rear.black[f] && r <= rear.black[f + 2])
      score += outpostBonus[countSquares(pos.whitePawnAttacks[s] & pos.whitePawns)];
  }
  for (Bitboard b = pos.blackKnights; b;) {
    int s = bitScan(b), r = rowOf(s), f = fileOf(s);
    b &= ~squareBit[s];
    score -= knightTable[s ^ 56];
    if (r >= rear.white[f] && r >= rear.white[f + 2])
      score -= outpostBonus[countSquares(pos.blackPawnAttacks[s] & pos.blackPawns)];
  }
  return score;
}

// Rooks on open and half-open files and on the seventh rank.
int rookTerms() {
  int score = 0;
  for (Bitboard b = pos.whiteRooks; b;) {
    int s = bitScan(b);
    b &= ~squareBit[s];
    Bitboard file = fileSquares(fileOf(s));
    if (!(pos.whitePawns & file)) score += (pos.blackPawns & file) ? 10 : 15;
    if (rowOf(s) == 1) score += 20;
  }
  for (Bitboard b = pos.blackRooks; b;) {
    int s = bitScan(b);
    b &= ~squareBit[s];
    Bitboard file = fileSquares(fileOf(s));
    if (!(pos.blackPawns & file)) score -= (pos.whitePawns & file) ? 10 : 15;
    if (rowOf(s) == 6) score -= 20;
  }
  return score;
}

}  // namespace

int evaluate() {
  int score = materialTerms();
  nodeCount++;
  evalCount++;
  RearRows rear;
  buildRearRows(rear);
  score += kingTerms(rear);
  score += whitePawnTerms(rear);
  score += blackPawnTerms(rear);
  score += bishopTerms();
  score += knightTerms(rear);
  score += rookTerms();
  return score;
}
