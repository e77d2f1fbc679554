#include "eval/activity.h"

#include "eval/threats.h"

#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/movegen.h"
#include "position/position.h"

namespace {

// Per square reached beyond the usual count of a piece on a fair square, in the middle
// game and in the end game, where rooks and queens roam. The classic bishop term
// already counts one a square.
struct Reach {
  int middle, end, usual;
};
constexpr Reach KNIGHT_REACH = {4, 4, 4};
constexpr Reach BISHOP_REACH = {3, 3, 6};
constexpr Reach ROOK_REACH = {2, 4, 6};
constexpr Reach QUEEN_REACH = {1, 2, 12};

// Attack units on the king's zone by piece type; the penalty grows with their square.
constexpr int ATTACK_UNITS[7] = {0, 0, 2, 2, 3, 5, 0};
constexpr int KING_PENALTY_DIVISOR = 6, MAX_KING_PENALTY = 300;

struct Side {
  Bitboard own, knights, bishops, rooks, queens;
  int ownKing, enemyKing;
  bool hasQueen;
  AttackSets attacks;  // filled by sideTerms: the pawns' given, the rest gathered
};

// The squares side's pawns attack.
Bitboard pawnAttacks(int side) {
  Bitboard pawns = side == WHITE ? pos.whitePawns : pos.blackPawns;
  return pawnCapturesWest(pawns, side) | pawnCapturesEast(pawns, side);
}

// Mobility over the squares not held by own pieces nor guarded by enemy pawns, and
// the attack units on the enemy king's zone (its square and those around it).
PhasedScore sideTerms(Side& s, Bitboard enemyPawnGuard) {
  Bitboard free = ~s.own & ~enemyPawnGuard;
  Bitboard zone = pos.kingAttacks[s.enemyKing] | squareBit[s.enemyKing];
  PhasedScore score = {0, 0};
  int units = 0, attackers = 0;
  s.attacks.minors = s.attacks.rooks = 0;
  s.attacks.all = s.attacks.pawns | pos.kingAttacks[s.ownKing];
  auto piece = [&](Bitboard reach, int type, Reach weight) {
    if (type == KNIGHT || type == BISHOP) s.attacks.minors |= reach;
    if (type == ROOK) s.attacks.rooks |= reach;
    s.attacks.all |= reach;
    int beyond = popCount(reach & free) - weight.usual;
    score.middle += weight.middle * beyond;
    score.end += weight.end * beyond;
    if (reach & zone) {
      units += ATTACK_UNITS[type] * popCount(reach & zone);
      attackers++;
    }
  };
  for (Bitboard b = s.knights; b; b &= b - 1)
    piece(pos.knightAttacks[lowestSquare(b)], KNIGHT, KNIGHT_REACH);
  for (Bitboard b = s.bishops; b; b &= b - 1)
    piece(bishopAttacks(lowestSquare(b)), BISHOP, BISHOP_REACH);
  for (Bitboard b = s.rooks; b; b &= b - 1) piece(rookAttacks(lowestSquare(b)), ROOK, ROOK_REACH);
  for (Bitboard b = s.queens; b; b &= b - 1) {
    int q = lowestSquare(b);
    piece(rookAttacks(q) | bishopAttacks(q), QUEEN, QUEEN_REACH);
  }
  // One attacker alone, or an attack without the queen, is rarely dangerous.
  if (s.hasQueen && attackers >= 2) {
    int penalty = units * units / KING_PENALTY_DIVISOR;
    if (penalty > MAX_KING_PENALTY) penalty = MAX_KING_PENALTY;
    score.middle += penalty;
    score.end += penalty;
  }
  return score;
}

}  // namespace

PhasedScore activityTerms() {
  Bitboard whitePawnGuard = pawnAttacks(WHITE), blackPawnGuard = pawnAttacks(BLACK);
  Side white = {pos.whitePieces,     pos.whiteKnights,     pos.whiteBishops,
                pos.whiteRooks,      pos.whiteQueens,      pos.whiteKingSquare,
                pos.blackKingSquare, pos.whiteQueens != 0, {whitePawnGuard, 0, 0, 0}};
  Side black = {pos.blackPieces,     pos.blackKnights,     pos.blackBishops,
                pos.blackRooks,      pos.blackQueens,      pos.blackKingSquare,
                pos.whiteKingSquare, pos.blackQueens != 0, {blackPawnGuard, 0, 0, 0}};
  PhasedScore score =
      difference(sideTerms(white, blackPawnGuard), sideTerms(black, whitePawnGuard));
  addTo(score, threatTerms(white.attacks, black.attacks));
  return score;
}
