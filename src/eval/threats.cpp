#include "eval/threats.h"

#include "position/attacks.h"
#include "position/position.h"

namespace {

// A piece that a pawn attacks must move or be lost for a pawn; the side to move is
// not known here, so the threat is worth less than the piece.
constexpr PhasedScore MINOR_PAWN_THREAT = {50, 40};
constexpr PhasedScore ROOK_PAWN_THREAT = {65, 50};
constexpr PhasedScore QUEEN_PAWN_THREAT = {75, 60};
// A rook attacked by a knight or bishop, a queen by one of those or a rook, not
// counting those already attacked by a pawn.
constexpr PhasedScore ROOK_MINOR_THREAT = {40, 30};
constexpr PhasedScore QUEEN_PIECE_THREAT = {50, 40};
// A piece attacked and not defended, not counting those already attacked by a pawn.
constexpr PhasedScore HANGING_PIECE = {30, 30};

struct Men {
  Bitboard minors, rooks, queens;
};

void add(PhasedScore& score, PhasedScore weight, Bitboard set) {
  int n = popCount(set);
  score.middle += weight.middle * n;
  score.end += weight.end * n;
}

// What the attacker's sets do to the defender's men.
PhasedScore threatsOn(const Men& men, const AttackSets& attacker, const AttackSets& defender) {
  PhasedScore score = {0, 0};
  add(score, MINOR_PAWN_THREAT, men.minors & attacker.pawns);
  add(score, ROOK_PAWN_THREAT, men.rooks & attacker.pawns);
  add(score, QUEEN_PAWN_THREAT, men.queens & attacker.pawns);
  add(score, ROOK_MINOR_THREAT, men.rooks & attacker.minors & ~attacker.pawns);
  add(score, QUEEN_PIECE_THREAT, men.queens & (attacker.minors | attacker.rooks) & ~attacker.pawns);
  Bitboard pieces = men.minors | men.rooks | men.queens;
  add(score, HANGING_PIECE, pieces & attacker.all & ~attacker.pawns & ~defender.all);
  return score;
}

}  // namespace

PhasedScore threatTerms(const AttackSets& white, const AttackSets& black) {
  Men whiteMen = {pos.whiteKnights | pos.whiteBishops, pos.whiteRooks, pos.whiteQueens};
  Men blackMen = {pos.blackKnights | pos.blackBishops, pos.blackRooks, pos.blackQueens};
  return difference(threatsOn(blackMen, white, black), threatsOn(whiteMen, black, white));
}
