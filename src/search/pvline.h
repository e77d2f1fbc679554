// The principal variation as a host reads it: the line of the last best root move,
// each move legal in the position the moves before it reach.
#pragma once

#include <string>

#include "position/types.h"

// The deepest line a search can hand on: moves are played from search ply 1 to 58.
constexpr int PV_LINE_SIZE = MAX_PLY - 2;

struct PvLine {
  int count;
  Move moves[PV_LINE_SIZE];
};

// pvTable row 1 up to pvEnd[1], at least its first move, cut at the first move that
// is not legal where it stands and after the move that reaches a draw by rule (the
// game's own history counted). The moves are played on the Position and taken back,
// so rows left behind by nodes that returned early cannot bring in a wrong move. The
// side to move at the root is the owner of the first move's piece; an empty from-square
// gives an empty line. The Position is left as it was.
PvLine principalVariation();
// Each move with its promotion letter and one space after it: "e7e8q d8e8 ".
std::string pvLineText(const PvLine& line);
// The two together.
std::string principalVariationText();
// The text of the line last read at the root, kept for a status request that comes in
// the middle of the search, where the line cannot be played on the board.
extern std::string rootLineText;
