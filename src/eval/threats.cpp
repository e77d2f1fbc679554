/*
 * Counts attacked pieces with bitboard masks, taking each side in turn as the attacker.
 * threatTerms gathers both sides' men and calls threatsOn twice with opposite signs; the attack
 * sets passed in must match the current position.
 */
#include "eval/threats.h"

#include "position/attacks.h"
#include "position/position.h"

namespace {

struct Men {
  Bitboard minors, rooks, queens;
};

// What the attacker's sets do to the defender's men, counted with the attacker's sign.
template <class Weights>
void threatsOn(Weights& out, int sign, const Men& men, const AttackSets& attacker,
               const AttackSets& defender) {
  const ModernWeights& w = modernWeights;
  auto add = [&](const PhasedScore& weight, Bitboard set) {
    if (set) out.add(weight, sign * popCount(set));
  };
  add(w.pawnOnMinor, men.minors & attacker.pawns);
  add(w.pawnOnRook, men.rooks & attacker.pawns);
  add(w.pawnOnQueen, men.queens & attacker.pawns);
  // Masking out pawn attacks leaves a rook hit by both a pawn and a bishop to pawnOnRook alone.
  add(w.minorOnRook, men.rooks & attacker.minors & ~attacker.pawns);
  add(w.pieceOnQueen, men.queens & (attacker.minors | attacker.rooks) & ~attacker.pawns);
  Bitboard pieces = men.minors | men.rooks | men.queens;
  // This can add to the two terms above: an undefended rook attacked by a bishop counts under both
  // minorOnRook and hanging.
  add(w.hanging, pieces & attacker.all & ~attacker.pawns & ~defender.all);
}

}  // namespace

template <class Weights>
void threatTerms(Weights& out, const AttackSets& white, const AttackSets& black) {
  Men whiteMen = {pos.whiteKnights | pos.whiteBishops, pos.whiteRooks, pos.whiteQueens};
  Men blackMen = {pos.blackKnights | pos.blackBishops, pos.blackRooks, pos.blackQueens};
  threatsOn(out, 1, blackMen, white, black);
  threatsOn(out, -1, whiteMen, black, white);
}

// The template's body is in this .cpp, so each accumulator type needs its instantiation here.
template void threatTerms<WeightSum>(WeightSum&, const AttackSets&, const AttackSets&);
template void threatTerms<WeightTrace>(WeightTrace&, const AttackSets&, const AttackSets&);
