#include "eval/moderneval.h"

#include "eval/activity.h"
#include "eval/endgamescale.h"
#include "eval/modernpawns.h"
#include "eval/pawnstructure.h"
#include "position/attacks.h"
#include "position/position.h"

namespace {

template <class Weights>
void placed(Weights& out, int type, Bitboard white, Bitboard black) {
  // A pointer into modernWeights, not a copy: WeightTrace finds a weight's index from its address.
  const PhasedScore* table = modernWeights.squares[type - PAWN];
  for (Bitboard b = white; b; b &= b - 1) out.add(table[lowestSquare(b)], 1);
  // The ^ 56 flips the row: a black knight on b8, square 1, reads entry 57, b1.
  for (Bitboard b = black; b; b &= b - 1) out.add(table[lowestSquare(b) ^ 56], -1);
}

template <class Weights>
void rookFiles(Weights& out, Bitboard rooks, Bitboard ownPawns, Bitboard enemyPawns, int sign) {
  for (Bitboard b = rooks; b; b &= b - 1) {
    Bitboard file = fileSquares(fileOf(lowestSquare(b)));
    if (ownPawns & file) continue;
    out.add((enemyPawns & file) ? modernWeights.rookHalfOpenFile : modernWeights.rookOpenFile,
            sign);
  }
}

// The nearest pawn of the set on a file in front of a king on row kingRow, as rows away
// (4 for four or more), 0 when there is none. White's kings look toward row 0.
int rowsAhead(Bitboard pawns, int file, int kingRow, bool white) {
  // The rows in front of the king as a mask: for White's king on row 7 the shift is 8, leaving
  // rows 0 to 6. The edge rows are tested first because a shift by 64 is undefined.
  Bitboard ahead = white ? (kingRow ? ~0ull >> (64 - 8 * kingRow) : 0)
                         : (kingRow < 7 ? ~0ull << (8 * (kingRow + 1)) : 0);
  Bitboard onFile = pawns & ahead & fileSquares(file);
  if (!onFile) return 0;
  int row = white ? rowOf(highestSquare(onFile)) : rowOf(lowestSquare(onFile));
  int rows = white ? kingRow - row : row - kingRow;
  return rows < 4 ? rows : 4;
}

template <class Weights>
void kingShelter(Weights& out, bool white) {
  int king = white ? pos.whiteKingSquare : pos.blackKingSquare;
  Bitboard own = white ? pos.whitePawns : pos.blackPawns;
  Bitboard enemy = white ? pos.blackPawns : pos.whitePawns;
  int sign = white ? 1 : -1, row = rowOf(king), file = fileOf(king);
  // A king on the a- or h-file has two files here, not three.
  for (int f = file > 0 ? file - 1 : 0; f <= (file < 7 ? file + 1 : 7); f++) {
    out.add(modernWeights.shelter[rowsAhead(own, f, row, white)], sign);
    out.add(modernWeights.storm[rowsAhead(enemy, f, row, white)], sign);
  }
}

// Everything but what the pawns alone decide and the kings' shelter.
template <class Weights>
void pieceTerms(Weights& out, const PawnEntry& pawns) {
  const ModernWeights& w = modernWeights;
  out.add(w.material[0], pos.whitePawnCount - pos.blackPawnCount);
  out.add(w.material[1], pos.whiteKnightCount - pos.blackKnightCount);
  out.add(w.material[2], pos.whiteBishopCount - pos.blackBishopCount);
  out.add(w.material[3], pos.whiteRookCount - pos.blackRookCount);
  out.add(w.material[4], pos.whiteQueenCount - pos.blackQueenCount);
  placed(out, KNIGHT, pos.whiteKnights, pos.blackKnights);
  placed(out, BISHOP, pos.whiteBishops, pos.blackBishops);
  placed(out, ROOK, pos.whiteRooks, pos.blackRooks);
  placed(out, QUEEN, pos.whiteQueens, pos.blackQueens);
  placed(out, KING, pos.whiteKing, pos.blackKing);
  int pairs = (pos.whiteBishopCount >= 2) - (pos.blackBishopCount >= 2);
  if (pairs) out.add(w.bishopPair, pairs);
  rookFiles(out, pos.whiteRooks, pos.whitePawns, pos.blackPawns, 1);
  rookFiles(out, pos.blackRooks, pos.blackPawns, pos.whitePawns, -1);
  passedPawnTerms(out, pawns);
  activityTerms(out);
}

}  // namespace

int modernEvaluate() {
  PawnEntry& pawns = pawnStructure();
  if (!pawns.modernFilled) {
    WeightSum structure;
    pawnStructureTerms(structure, pawns);
    pawns.modern = structure.score;
    pawns.modernFilled = true;
  }
  // A king stays on its square through most of a search, behind the same pawns.
  for (int side : {WHITE, BLACK}) {
    int king = side == WHITE ? pos.whiteKingSquare : pos.blackKingSquare;
    if (pawns.coverSquare[side] == king) continue;
    WeightSum shelter;
    kingShelter(shelter, side == WHITE);
    pawns.cover[side] = shelter.score;
    pawns.coverSquare[side] = int8_t(king);
  }
  WeightSum sum;
  sum.score = pawns.modern;
  addTo(sum.score, pawns.cover[WHITE]);
  addTo(sum.score, pawns.cover[BLACK]);
  pieceTerms(sum, pawns);
  sum.score.end = scaledEnd(sum.score.end, endgameScale(sum.score.end > 0, pawns.passed));
  return blend(sum.score, gamePhase());
}

void traceModernEvaluation(WeightTrace& trace, int& phase, int& scale) {
  PawnEntry pawns = pawnStructure();
  pawnStructureTerms(trace, pawns);
  kingShelter(trace, true);
  kingShelter(trace, false);
  pieceTerms(trace, pawns);
  phase = gamePhase();
  // The side ahead by the weights as they stand: the scale then stays put while the
  // tuner moves them, which keeps the score linear in the weights.
  const PhasedScore* w = weightArray(modernWeights);
  int end = 0;
  for (int i = 0; i < WEIGHT_COUNT; i++) end += trace.count[i] * w[i].end;
  scale = endgameScale(end > 0, pawns.passed);
}
