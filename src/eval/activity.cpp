#include "eval/activity.h"

#include "eval/threats.h"

#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/movegen.h"
#include "position/position.h"

namespace {

// Attack units on the king's zone by piece type.
constexpr int ATTACK_UNITS[7] = {0, 0, 2, 2, 3, 5, 0};

struct Side {
  Bitboard own, knights, bishops, rooks, queens;
  int enemyKing, ownKing;
  bool hasQueen;
  int sign;            // +1 White, -1 Black
  AttackSets attacks;  // filled by sideTerms: the pawns' given, the rest gathered
};

// The squares side's pawns attack.
Bitboard pawnAttacks(int side) {
  Bitboard pawns = side == WHITE ? pos.whitePawns : pos.blackPawns;
  return pawnCapturesWest(pawns, side) | pawnCapturesEast(pawns, side);
}

// Mobility over the squares not held by own men nor guarded by enemy pawns, and the
// attacks on the enemy king's zone (its square and those around it).
template <class Weights>
void sideTerms(Weights& out, Side& s, Bitboard enemyPawnGuard) {
  const ModernWeights& w = modernWeights;
  Bitboard free = ~s.own & ~enemyPawnGuard;
  Bitboard zone = pos.kingAttacks[s.enemyKing] | squareBit[s.enemyKing];
  int units = 0, attackers = 0;
  s.attacks.minors = s.attacks.rooks = 0;
  s.attacks.all = s.attacks.pawns | pos.kingAttacks[s.ownKing];
  auto piece = [&](Bitboard reach, int type, const PhasedScore* mobility) {
    if (type == KNIGHT || type == BISHOP) s.attacks.minors |= reach;
    if (type == ROOK) s.attacks.rooks |= reach;
    s.attacks.all |= reach;
    out.add(mobility[popCount(reach & free)], s.sign);
    if (reach & zone) {
      units += ATTACK_UNITS[type] * popCount(reach & zone);
      attackers++;
    }
  };
  for (Bitboard b = s.knights; b; b &= b - 1)
    piece(pos.knightAttacks[lowestSquare(b)], KNIGHT, w.knightMobility);
  for (Bitboard b = s.bishops; b; b &= b - 1)
    piece(bishopAttacks(lowestSquare(b)), BISHOP, w.bishopMobility);
  for (Bitboard b = s.rooks; b; b &= b - 1)
    piece(rookAttacks(lowestSquare(b)), ROOK, w.rookMobility);
  for (Bitboard b = s.queens; b; b &= b - 1) {
    int q = lowestSquare(b);
    piece(rookAttacks(q) | bishopAttacks(q), QUEEN, w.queenMobility);
  }
  // One attacker alone, or an attack without the queen, is rarely dangerous.
  if (s.hasQueen && attackers >= 2) out.add(w.kingDanger[units < 40 ? units : 40], s.sign);
}

}  // namespace

template <class Weights>
void activityTerms(Weights& out) {
  Bitboard whitePawnGuard = pawnAttacks(WHITE), blackPawnGuard = pawnAttacks(BLACK);
  Side white = {pos.whitePieces,          pos.whiteKnights,     pos.whiteBishops,
                pos.whiteRooks,           pos.whiteQueens,      pos.blackKingSquare,
                pos.whiteKingSquare,      pos.whiteQueens != 0, 1,
                {whitePawnGuard, 0, 0, 0}};
  Side black = {pos.blackPieces,          pos.blackKnights,     pos.blackBishops,
                pos.blackRooks,           pos.blackQueens,      pos.whiteKingSquare,
                pos.blackKingSquare,      pos.blackQueens != 0, -1,
                {blackPawnGuard, 0, 0, 0}};
  sideTerms(out, white, blackPawnGuard);
  sideTerms(out, black, whitePawnGuard);
  threatTerms(out, white.attacks, black.attacks);
}

template void activityTerms<WeightSum>(WeightSum&);
template void activityTerms<WeightTrace>(WeightTrace&);
