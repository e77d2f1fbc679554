// Engine set-up shared by the tests, the benchmarks and the fuzz targets.
#pragma once

#include <string>
#include <vector>

#include "position/types.h"

// Once per process: the bit-scan table, the square bits and the generated keys.
void setUpEngineOnce();
// The tables once, then the FEN record (the initial position for an empty text)
// with the history starting there. The side to move, or -1 for a refused record.
int setUpPosition(const std::string& fen = "");
// A new game with every mode flag and clock setting at its start-up value, no
// data directory, the game log going nowhere and an empty table.
void resetGame();
// The legal moves of side as the engine lists them at search ply 1.
std::vector<ScoredMove> legalMovesOf(int side);
