// Mate scores as hosts read them. Inside the search a mate scores 30000 less the plies
// to it (30000 - 2N for mate in N moves); hosts count the moves instead.
#pragma once

// Root scores beyond this are mates; the driver stops on them.
constexpr int MATE_MARK = 29949;

// Moves until the mate: N > 0 when the side to move mates in N, -N when it is mated in N,
// 0 for a score that is no mate.
int mateInMoves(int score);
// The score of an xboard thinking line: centipawns, 100000 + N for mate in N moves,
// -100000 - N when mated in N.
int xboardScore(int score);
