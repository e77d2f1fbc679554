#include "eval/pawnstructure.h"

#include "eval/evaltables.h"
#include "position/attacks.h"
#include "position/position.h"

namespace {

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
constexpr int PAWN_TABLE_BITS = 12;
PawnEntry pawnCache[1 << PAWN_TABLE_BITS];

// Four 32-bit multiplies mix the pawn sets on both builds alike.
inline uint32_t pawnSlot(Bitboard white, Bitboard black) {
  uint32_t h = (uint32_t(white) * 0x9E3779B1u) ^ (uint32_t(white >> 32) * 0x85EBCA77u) ^
               (uint32_t(black) * 0xC2B2AE3Du) ^ (uint32_t(black >> 32) * 0x27D4EB2Fu);
  return h >> (32 - PAWN_TABLE_BITS);
}

}  // namespace

PawnEntry& pawnStructure() {
  PawnEntry& e = pawnCache[pawnSlot(pos.whitePawns, pos.blackPawns)];
  if (e.filled && e.whitePawns == pos.whitePawns && e.blackPawns == pos.blackPawns) return e;
  e.whitePawns = pos.whitePawns;
  e.blackPawns = pos.blackPawns;
  e.filled = true;
  e.classicFilled = e.modernFilled = false;
  e.coverSquare[WHITE] = e.coverSquare[BLACK] = -1;
  buildRearRows(e.rear);
  e.passed = passedPawns(e.rear);
  return e;
}

const PawnEntry& classicPawnStructure() {
  PawnEntry& e = pawnStructure();
  if (e.classicFilled) return e;
  for (int zone = 0; zone < 4; zone++) {
    e.shelter[WHITE][zone] = int8_t(shelterTerm(KING_ZONE_FILE[zone], true, e.rear));
    e.shelter[BLACK][zone] = int8_t(shelterTerm(KING_ZONE_FILE[zone], false, e.rear));
  }
  e.score = int16_t(whitePawnTerms(e.rear, e.passed) + blackPawnTerms(e.rear, e.passed));
  e.classicFilled = true;
  return e;
}

void clearPawnCache() {
  for (PawnEntry& e : pawnCache) e.filled = false;
}
