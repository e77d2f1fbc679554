// The modern evaluation's weights: every term a middle-game and an end-game value,
// which the game phase blends. The tuner fits them to the results of games.
#pragma once

#include "eval/phase.h"

// Indexed by square (a8 = 0 ... h1 = 63) from White's side, as the classic tables; a
// Black man on square s reads the entry of s ^ 56. Pawn "steps" count from the home
// rank: 0 on the second rank, 5 on the seventh.
struct ModernWeights {
  PhasedScore material[5];     // pawn, knight, bishop, rook, queen
  PhasedScore squares[6][64];  // pawn, knight, bishop, rook, queen, king
  // Pawn structure: a pawn with an own pawn behind it, one with no own pawn on the
  // next files, one behind the own pawns of both next files.
  PhasedScore doubled, isolated, backward;
  // A pawn with an own pawn beside it or guarding it, by steps.
  PhasedScore connected[6];
  // Passed pawns by steps; per square of king distance to the square in front (own
  // king, enemy king); when a man stands on that square.
  PhasedScore passed[6], passedOwnKing[6], passedEnemyKing[6], passedBlocked[6];
  // By the squares a piece reaches that hold no own man and no enemy pawn guards.
  PhasedScore knightMobility[9], bishopMobility[14], rookMobility[15], queenMobility[28];
  // By the attack units on the enemy king's zone (its square and those around it),
  // 40 or more counting as 40, when two or more pieces and the queen join: each square
  // of the zone that a knight or bishop attacks is 2 units, a rook 3, a queen 5.
  PhasedScore kingDanger[41];
  // On each file at and beside the king: the nearest own pawn in front of it and the
  // nearest enemy pawn coming at it, by rows away (1, 2, 3, 4 or more); index 0 when
  // there is none.
  PhasedScore shelter[5], storm[5];
  // A minor piece, rook or queen attacked by a pawn; a rook attacked by a minor piece,
  // a queen by a minor or a rook (neither counting pieces attacked by a pawn); a piece
  // attacked and not defended (not counting those attacked by a pawn).
  PhasedScore pawnOnMinor, pawnOnRook, pawnOnQueen, minorOnRook, pieceOnQueen, hanging;
  PhasedScore rookOpenFile, rookHalfOpenFile, bishopPair;
};

constexpr int WEIGHT_COUNT = int(sizeof(ModernWeights) / sizeof(PhasedScore));

// The engine's weights; only the tuner and the tests change them.
extern ModernWeights modernWeights;

// The weights as one array of WEIGHT_COUNT pairs, in the record's order.
inline PhasedScore* weightArray(ModernWeights& w) { return reinterpret_cast<PhasedScore*>(&w); }
