// Sets up a benchmark position with the engine's own FEN reader.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "position/fen.h"
#include "support/engine_setup.h"

// A bare placement gets White to move and every castling right its pieces allow.
inline int setUpBenchPosition(const std::string& fen) {
  setUpEngineOnce();
  std::string record = fen.find(' ') == std::string::npos ? fen + " w KQkq - 0 1" : fen;
  int side = WHITE;
  if (!setBoardFromFen(record.c_str(), &side)) {
    std::fprintf(stderr, "bad benchmark position: %s\n", record.c_str());
    std::exit(1);
  }
  return side;
}
