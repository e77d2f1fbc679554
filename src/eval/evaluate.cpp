#include "eval/evaluate.h"

#include "common/counters.h"
#include "common/settings.h"
#include "eval/evalcache.h"
#include "eval/evaltables.h"
#include "eval/moderneval.h"
#include "eval/pawnstructure.h"
#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/position.h"

namespace {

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

// Fianchetto: a wing king whose side has no bishop at all loses 20 under these pawn
// conditions. The classic evaluation applies them as they stand, not mirrored:
// Black's two look at White's b- and g-pawns (b6, g6), not at its own, so this one
// term is not symmetric.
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

// A middle-game king by its square, its pawn shelter and the fianchetto rule; the
// side's own view.
int middleKing(bool white, const PawnEntry& pawns) {
  int k = white ? pos.whiteKingSquare : pos.blackKingSquare;
  return kingMiddleTable[white ? k : k ^ 56] +
         pawns.shelter[white ? WHITE : BLACK][kingZone(fileOf(k))] +
         fianchettoTerm(fileOf(k), white, pawns.rear);
}

// In the middle game the king hides behind its pawns, weighted by the enemy's
// material; in the end game it heads for the centre.
int kingTerms(const PawnEntry& pawns) {
  int score = 0;
  int wk = pos.whiteKingSquare, bk = pos.blackKingSquare;
  if (pos.blackMaterial - 100 * pos.blackPawnCount > 1400)
    score += pos.blackMaterial * middleKing(true, pawns) / 3100;
  else
    score += kingEndTable[wk];
  if (pos.whiteMaterial - 100 * pos.whitePawnCount > 1400)
    score -= pos.whiteMaterial * middleKing(false, pawns) / 3100;
  else
    score -= kingEndTable[bk ^ 56];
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
  for (Bitboard b = pos.whiteBishops; b; b &= b - 1) {
    int s = lowestSquare(b);
    score += bishopTable[s] + popCount(bishopAttacks(s) & ~pos.whitePieces);
    Bitboard colour = (pos.lightSquares & squareBit[s]) ? pos.lightSquares : pos.darkSquares;
    if (pos.whiteBishopCount == 1) score += popCount(pos.whitePawns & colour);
  }
  for (Bitboard b = pos.blackBishops; b; b &= b - 1) {
    int s = lowestSquare(b);
    score -= bishopTable[s ^ 56] + popCount(bishopAttacks(s) & ~pos.blackPieces);
    Bitboard colour = (pos.lightSquares & squareBit[s]) ? pos.lightSquares : pos.darkSquares;
    if (pos.blackBishopCount == 1) score -= popCount(pos.blackPawns & colour);
  }
  return score;
}

// A knight that no enemy pawn can ever drive away earns more with own pawns
// diagonally in front of it.
int knightTerms(const RearRows& rear) {
  int score = 0;
  for (Bitboard b = pos.whiteKnights; b; b &= b - 1) {
    int s = lowestSquare(b), r = rowOf(s), f = fileOf(s);
    score += knightTable[s];
    if (r <= rear.black[f] && r <= rear.black[f + 2])
      score += outpostBonus[popCount(pos.whitePawnAttacks[s] & pos.whitePawns)];
  }
  for (Bitboard b = pos.blackKnights; b; b &= b - 1) {
    int s = lowestSquare(b), r = rowOf(s), f = fileOf(s);
    score -= knightTable[s ^ 56];
    if (r >= rear.white[f] && r >= rear.white[f + 2])
      score -= outpostBonus[popCount(pos.blackPawnAttacks[s] & pos.blackPawns)];
  }
  return score;
}

// Rooks on open and half-open files and on the seventh rank.
int rookTerms() {
  int score = 0;
  for (Bitboard b = pos.whiteRooks; b; b &= b - 1) {
    int s = lowestSquare(b);
    Bitboard file = fileSquares(fileOf(s));
    if (!(pos.whitePawns & file)) score += (pos.blackPawns & file) ? 10 : 15;
    if (rowOf(s) == 1) score += 20;
  }
  for (Bitboard b = pos.blackRooks; b; b &= b - 1) {
    int s = lowestSquare(b);
    Bitboard file = fileSquares(fileOf(s));
    if (!(pos.blackPawns & file)) score -= (pos.whitePawns & file) ? 10 : 15;
    if (rowOf(s) == 6) score -= 20;
  }
  return score;
}

}  // namespace

int evaluate() {
  nodeCount++;
  evalCount++;
  if (modernSearchOn()) return cachedModernEvaluate(pos.hashKey);
  int score = materialTerms();
  const PawnEntry& pawns = classicPawnStructure();
  if (pos.whitePawnCount == 8) score -= 20;
  if (pos.blackPawnCount == 8) score += 20;
  score += kingTerms(pawns);
  score += pawns.score;
  score += bishopTerms();
  score += knightTerms(pawns.rear);
  score += rookTerms();
  return score;
}

int evaluateAgain(int score) {
  nodeCount++;
  evalCount++;
  return score;
}
