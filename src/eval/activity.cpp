#include "eval/activity.h"

#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/position.h"

namespace {

// Per square reached beyond the usual count of a piece on a fair square. The classic
// bishop term already counts one a square.
constexpr int KNIGHT_WEIGHT = 4, KNIGHT_USUAL = 4;
constexpr int BISHOP_WEIGHT = 3, BISHOP_USUAL = 6;
constexpr int ROOK_WEIGHT = 2, ROOK_USUAL = 6;
constexpr int QUEEN_WEIGHT = 1, QUEEN_USUAL = 12;

// Attack units on the king's zone by piece type; the penalty grows with their square.
constexpr int ATTACK_UNITS[7] = {0, 0, 2, 2, 3, 5, 0};
constexpr int KING_PENALTY_DIVISOR = 6, MAX_KING_PENALTY = 300;

struct Side {
  Bitboard own, knights, bishops, rooks, queens;
  int enemyKing;
  bool hasQueen;
};

Bitboard pawnAttacksOfWhite() {
  return ((pos.whitePawns & ~FILE_A) >> 9) | ((pos.whitePawns & ~FILE_H) >> 7);
}

Bitboard pawnAttacksOfBlack() {
  return ((pos.blackPawns & ~FILE_A) << 7) | ((pos.blackPawns & ~FILE_H) << 9);
}

// Mobility over the squares not held by own pieces nor guarded by enemy pawns, and
// the attack units on the enemy king's zone (its square and those around it).
int sideTerms(const Side& s, Bitboard enemyPawnGuard) {
  Bitboard free = ~s.own & ~enemyPawnGuard;
  Bitboard zone = pos.kingAttacks[s.enemyKing] | squareBit[s.enemyKing];
  int score = 0, units = 0, attackers = 0;
  auto piece = [&](Bitboard reach, int type, int weight, int usual) {
    score += weight * (popCount(reach & free) - usual);
    if (reach & zone) {
      units += ATTACK_UNITS[type] * popCount(reach & zone);
      attackers++;
    }
  };
  for (Bitboard b = s.knights; b; b &= b - 1)
    piece(pos.knightAttacks[lowestSquare(b)], KNIGHT, KNIGHT_WEIGHT, KNIGHT_USUAL);
  for (Bitboard b = s.bishops; b; b &= b - 1)
    piece(bishopAttacks(lowestSquare(b)), BISHOP, BISHOP_WEIGHT, BISHOP_USUAL);
  for (Bitboard b = s.rooks; b; b &= b - 1)
    piece(rookAttacks(lowestSquare(b)), ROOK, ROOK_WEIGHT, ROOK_USUAL);
  for (Bitboard b = s.queens; b; b &= b - 1) {
    int q = lowestSquare(b);
    piece(rookAttacks(q) | bishopAttacks(q), QUEEN, QUEEN_WEIGHT, QUEEN_USUAL);
  }
  // One attacker alone, or an attack without the queen, is rarely dangerous.
  if (s.hasQueen && attackers >= 2) {
    int penalty = units * units / KING_PENALTY_DIVISOR;
    score += penalty < MAX_KING_PENALTY ? penalty : MAX_KING_PENALTY;
  }
  return score;
}

}  // namespace

int activityTerms() {
  Side white = {pos.whitePieces, pos.whiteKnights,    pos.whiteBishops,    pos.whiteRooks,
                pos.whiteQueens, pos.blackKingSquare, pos.whiteQueens != 0};
  Side black = {pos.blackPieces, pos.blackKnights,    pos.blackBishops,    pos.blackRooks,
                pos.blackQueens, pos.whiteKingSquare, pos.blackQueens != 0};
  return sideTerms(white, pawnAttacksOfBlack()) - sideTerms(black, pawnAttacksOfWhite());
}
