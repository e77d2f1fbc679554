#include "eval/evaluate.h"

#include "common/counters.h"
#include "common/settings.h"
#include "eval/activity.h"
#include "eval/evaltables.h"
#include "eval/passedpawns.h"
#include "eval/phase.h"
#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/position.h"

namespace {

// Rearmost pawn of each colour per file; entry f + 1 is file f, entries 0 and 9
// are the imaginary files beside the board. White's rearmost pawn has the largest
// row (0 when none), Black's the smallest (7 when none).
struct RearRows {
  int8_t white[10];
  int8_t black[10];
};

inline Bitboard fileSquares(int file) { return FILE_A << file; }

void buildRearRows(RearRows& rear) {
  for (int i = 0; i < 10; i++) {
    rear.white[i] = 0;
    rear.black[i] = 7;
  }
  for (Bitboard b = pos.whitePawns; b; b &= b - 1) {
    int s = lowestSquare(b);
    if (rowOf(s) > rear.white[fileOf(s) + 1]) rear.white[fileOf(s) + 1] = int8_t(rowOf(s));
  }
  for (Bitboard b = pos.blackPawns; b; b &= b - 1) {
    int s = lowestSquare(b);
    if (rowOf(s) < rear.black[fileOf(s) + 1]) rear.black[fileOf(s) + 1] = int8_t(rowOf(s));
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
// conditions. The classic evaluation applies them as they stand, not mirrored:
// Black's two look at White's b- and g-pawns (b6, g6), not at its own, so this one
// term is not symmetric. The modern one mirrors them for Black (its own b6, g-pawn).
int fianchettoTerm(int kingFile, bool white, const RearRows& rear) {
  if (kingFile == 3 || kingFile == 4) return 0;
  if ((white ? pos.whiteBishopCount : pos.blackBishopCount) != 0) return 0;
  bool queenSide = kingFile <= 2;
  bool applies;
  if (white)
    applies = queenSide ? rear.white[2] == 5 : rear.white[7] != 0;
  else if (modernSearchOn())
    applies = queenSide ? rear.black[2] == 2 : rear.black[7] != 7;
  else
    applies = queenSide ? rear.white[2] == 2 : rear.white[7] == 2;
  return applies ? -20 : 0;
}

// The pawns that no enemy pawn stands ahead of, on their own file or the next.
Bitboard passedPawns(const RearRows& rear) {
  Bitboard passed = 0;
  for (Bitboard b = pos.whitePawns; b; b &= b - 1) {
    int s = lowestSquare(b), r = rowOf(s), f = fileOf(s);
    if (r <= rear.black[f] && r <= rear.black[f + 1] && r <= rear.black[f + 2])
      passed |= squareBit[s];
  }
  for (Bitboard b = pos.blackPawns; b; b &= b - 1) {
    int s = lowestSquare(b), r = rowOf(s), f = fileOf(s);
    if (r >= rear.white[f] && r >= rear.white[f + 1] && r >= rear.white[f + 2])
      passed |= squareBit[s];
  }
  return passed;
}

// White pawns: square, doubled, isolated or else backward, passed. The 20 for a full
// set of eight is counted in evaluate, from the piece count.
int whitePawnTerms(const RearRows& rear, Bitboard passed) {
  int score = 0;
  for (Bitboard b = pos.whitePawns; b; b &= b - 1) {
    int s = lowestSquare(b), r = rowOf(s), f = fileOf(s);
    score += pawnTable[s];
    if (r < rear.white[f + 1]) score -= 10;
    if (rear.white[f] == 0 && rear.white[f + 2] == 0)
      score -= 20;
    else if (rear.white[f] < r && rear.white[f + 2] < r)
      score -= 12;
    if (passed & squareBit[s]) score += 70 - 10 * r;
  }
  return score;
}

// Black pawns, the mirror.
int blackPawnTerms(const RearRows& rear, Bitboard passed) {
  int score = 0;
  for (Bitboard b = pos.blackPawns; b; b &= b - 1) {
    int s = lowestSquare(b), r = rowOf(s), f = fileOf(s);
    score -= pawnTable[s ^ 56];
    if (r > rear.black[f + 1]) score += 10;
    if (rear.black[f] == 7 && rear.black[f + 2] == 7)
      score += 20;
    else if (rear.black[f] > r && rear.black[f + 2] > r)
      score += 12;
    if (passed & squareBit[s]) score -= 10 * r;
  }
  return score;
}

// The king zones whose shelter differs: the queen wing (files a-c), file d, file e
// and the king wing (files f-h); shelterTerm gives one value per zone.
constexpr int KING_ZONE_FILE[4] = {0, 3, 4, 7};
inline int kingZone(int kingFile) { return kingFile <= 2 ? 0 : kingFile >= 5 ? 3 : kingFile - 2; }

// Everything that the pawns alone decide. Most nodes of a search share their pawns
// with many others, so each structure's pawn loops run once and the rest is a look-up.
struct PawnEntry {
  Bitboard whitePawns, blackPawns;  // the whole key: a hit is always the same pawns
  RearRows rear;
  Bitboard passed;       // passedPawns
  int8_t shelter[2][4];  // shelterTerm by colour (BLACK, WHITE) and king zone
  int16_t score;         // whitePawnTerms + blackPawnTerms: at most 100 a pawn, 64 pawns
  bool filled;
};

constexpr int PAWN_TABLE_BITS = 12;
PawnEntry pawnCache[1 << PAWN_TABLE_BITS];

// Four 32-bit multiplies mix the pawn sets on both builds alike.
inline uint32_t pawnSlot(Bitboard white, Bitboard black) {
  uint32_t h = (uint32_t(white) * 0x9E3779B1u) ^ (uint32_t(white >> 32) * 0x85EBCA77u) ^
               (uint32_t(black) * 0xC2B2AE3Du) ^ (uint32_t(black >> 32) * 0x27D4EB2Fu);
  return h >> (32 - PAWN_TABLE_BITS);
}

const PawnEntry& pawnStructure() {
  PawnEntry& e = pawnCache[pawnSlot(pos.whitePawns, pos.blackPawns)];
  if (e.filled && e.whitePawns == pos.whitePawns && e.blackPawns == pos.blackPawns) return e;
  e.whitePawns = pos.whitePawns;
  e.blackPawns = pos.blackPawns;
  e.filled = true;
  buildRearRows(e.rear);
  for (int zone = 0; zone < 4; zone++) {
    e.shelter[WHITE][zone] = int8_t(shelterTerm(KING_ZONE_FILE[zone], true, e.rear));
    e.shelter[BLACK][zone] = int8_t(shelterTerm(KING_ZONE_FILE[zone], false, e.rear));
  }
  e.passed = passedPawns(e.rear);
  e.score = int16_t(whitePawnTerms(e.rear, e.passed) + blackPawnTerms(e.rear, e.passed));
  return e;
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

// Each pawn is worth this much more in the end game, where it may queen.
constexpr int END_GAME_PAWN = 10;
// Two bishops cover both colours, the more so in an open end game; on top of the
// classic bonus.
constexpr PhasedScore BISHOP_PAIR = {25, 45};

// The modern evaluation blends its kings, mobility, king attacks and passed pawns by
// the game phase instead of switching at a material threshold.
int modernTerms(const PawnEntry& pawns) {
  PhasedScore score = {middleKing(true, pawns) - middleKing(false, pawns),
                       kingEndTable[pos.whiteKingSquare] - kingEndTable[pos.blackKingSquare ^ 56]};
  score.end += END_GAME_PAWN * (pos.whitePawnCount - pos.blackPawnCount);
  int pairs = (pos.whiteBishopCount >= 2) - (pos.blackBishopCount >= 2);
  score.middle += BISHOP_PAIR.middle * pairs;
  score.end += BISHOP_PAIR.end * pairs;
  addTo(score, activityTerms());
  addTo(score, passedPawnTerms(pawns.passed));
  return blend(score, gamePhase());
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
  int score = materialTerms();
  nodeCount++;
  evalCount++;
  const PawnEntry& pawns = pawnStructure();
  if (pos.whitePawnCount == 8) score -= 20;
  if (pos.blackPawnCount == 8) score += 20;
  score += modernSearchOn() ? modernTerms(pawns) : kingTerms(pawns);
  score += pawns.score;
  score += bishopTerms();
  score += knightTerms(pawns.rear);
  score += rookTerms();
  return score;
}

void clearPawnCache() {
  for (PawnEntry& e : pawnCache) e.filled = false;
}

int evaluateAgain(int score) {
  nodeCount++;
  evalCount++;
  return score;
}
