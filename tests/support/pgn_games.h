// Reading the games an interface saved as PGN, and telling the ways a game can
// end through a fault of an engine.
#pragma once

#include <string>
#include <vector>

struct PgnGame {
  std::string white, black, result;  // from the tag pairs
  std::string termination;           // the last comment before the result token
  int halfMoves = 0;
  std::string text;  // the whole game, tags and moves
};

std::vector<PgnGame> splitPgnGames(const std::string& pgn);

// The faults of engine (a player's name) in a game, joined with "; ", or "" when
// none: an unfinished game, an illegal move, a false claim, a crash or lost
// connection, or the engine losing on time.
std::string gameFaults(const PgnGame& game, const std::string& engine);
