/*
 * Turns pawns into counts of weights, added to whichever sum or trace the caller passes, +1 for
 * White and -1 for Black. The structure pass reads nothing but the pawn sets and the entry derived
 * from them, so modernEvaluate can cache its result per structure. The passed-pawn pass also reads
 * the kings and the board, so it runs afresh each time.
 */
#include "eval/modernpawns.h"

#include <cstdlib>

#include "position/attacks.h"
#include "position/position.h"

namespace {

// King moves on an empty board: the larger of the row and file gaps, so g4 to e6 is 2.
int distance(int a, int b) {
  int rows = std::abs(rowOf(a) - rowOf(b)), files = std::abs(fileOf(a) - fileOf(b));
  return rows > files ? rows : files;
}

// Edit mode may put pawns on the first and last ranks; they count no steps.
inline bool onPawnRows(int row) { return row >= 1 && row <= 6; }

// A pawn of the set with an own pawn beside it on its rank, or guarding it: the own
// pawns that guard s stand where an enemy pawn on s would attack.
bool connectedPawn(int s, Bitboard own, const Bitboard* enemyPawnAttacks) {
  // The masks keep a shift from wrapping: a7 (8) moved down one would land on h8 (7).
  Bitboard beside = ((squareBit[s] & ~FILE_A) >> 1) | ((squareBit[s] & ~FILE_H) << 1);
  return (own & (beside | enemyPawnAttacks[s])) != 0;
}

}  // namespace

template <class Weights>
void pawnStructureTerms(Weights& out, const PawnEntry& pawns) {
  const ModernWeights& w = modernWeights;
  const RearRows& rear = pawns.rear;
  for (Bitboard b = pos.whitePawns; b; b &= b - 1) {
    int s = lowestSquare(b), r = rowOf(s), f = fileOf(s);
    out.add(w.squares[0][s], 1);
    // Only the pawn in front counts, so two on a file give one doubled.
    if (r < rear.white[f + 1]) out.add(w.doubled, 1);
    // Entries f and f + 2 are the neighbouring files, since file f itself sits at f + 1.
    if (rear.white[f] == 0 && rear.white[f + 2] == 0)
      out.add(w.isolated, 1);
    else if (rear.white[f] < r && rear.white[f + 2] < r)
      out.add(w.backward, 1);
    // The row check keeps the index within 0 to 5.
    if ((pawns.passed & squareBit[s]) && onPawnRows(r)) out.add(w.passed[6 - r], 1);
    if (connectedPawn(s, pos.whitePawns, pos.blackPawnAttacks) && onPawnRows(r))
      out.add(w.connected[6 - r], 1);
  }
  for (Bitboard b = pos.blackPawns; b; b &= b - 1) {
    int s = lowestSquare(b), r = rowOf(s), f = fileOf(s);
    out.add(w.squares[0][s ^ 56], -1);
    if (r > rear.black[f + 1]) out.add(w.doubled, -1);
    if (rear.black[f] == 7 && rear.black[f + 2] == 7)
      out.add(w.isolated, -1);
    else if (rear.black[f] > r && rear.black[f + 2] > r)
      out.add(w.backward, -1);
    if ((pawns.passed & squareBit[s]) && onPawnRows(r)) out.add(w.passed[r - 1], -1);
    if (connectedPawn(s, pos.blackPawns, pos.whitePawnAttacks) && onPawnRows(r))
      out.add(w.connected[r - 1], -1);
  }
}

template <class Weights>
void passedPawnTerms(Weights& out, const PawnEntry& pawns) {
  const ModernWeights& w = modernWeights;
  for (int white = 0; white < 2; white++) {
    Bitboard own = (white ? pos.whitePawns : pos.blackPawns) & pawns.passed;
    int ownKing = white ? pos.whiteKingSquare : pos.blackKingSquare;
    int enemyKing = white ? pos.blackKingSquare : pos.whiteKingSquare;
    int sign = white ? 1 : -1;
    for (Bitboard b = own; b; b &= b - 1) {
      int s = lowestSquare(b);
      // This also keeps the front square on the board.
      if (!onPawnRows(rowOf(s))) continue;
      int steps = white ? 6 - rowOf(s) : rowOf(s) - 1;
      int front = white ? s - 8 : s + 8;
      out.add(w.passedOwnKing[steps], sign * distance(ownKing, front));
      out.add(w.passedEnemyKing[steps], sign * distance(enemyKing, front));
      if (pos.board[front] != 0) out.add(w.passedBlocked[steps], sign);
    }
  }
}

// The template bodies are visible only here, so another Weights type needs its own lines.
template void pawnStructureTerms<WeightSum>(WeightSum&, const PawnEntry&);
template void pawnStructureTerms<WeightTrace>(WeightTrace&, const PawnEntry&);
template void passedPawnTerms<WeightSum>(WeightSum&, const PawnEntry&);
template void passedPawnTerms<WeightTrace>(WeightTrace&, const PawnEntry&);
