// Shared set-up of the book tests: tables, keys, positions and a game log to read.
#pragma once

#include <string>
#include <vector>

#include "position/types.h"
#include "support/engine_setup.h"
#include "support/run_program.h"

// Plays coordinate moves as game moves (with the en-passant hand-on); false when
// one of them is no legal move.
bool playCoordinateMoves(const std::vector<std::string>& moves, int& side);
// The generated legal move that goes from and to the squares of the text (e2e4, e7e8q).
bool findLegalMove(const std::string& text, int side, ScoredMove* out);
// Points the game log at a fresh file and returns its path.
std::string freshGameLog();
// Four-character move text with a promotion letter when there is one.
std::string moveString(Move m);
// Runs tarvel in dir under the shell limits given (ulimit words), with the signal of
// an oversized file ignored so that the write itself fails.
RunResult runLimited(const std::string& dir, const std::string& limits, const std::string& input);
