// Position files through loadpos and FEN records through setboard. Whatever they
// set up, two plies of moves must play and take back cleanly and keep the hash
// key equal to the key of the board.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/edit.h"
#include "frontend/game.h"
#include "position/fen.h"
#include "position/perft.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "support/harness.h"

namespace {

void checkPosition(int side) {
  uint64_t before = pos.hashKey;
  perft(2, side, 1);
  if (pos.hashKey != before || pos.hashKey != computeHashKey()) {
    std::fprintf(stderr, "hash key out of step after perft 2\n");
    std::abort();
  }
}

}  // namespace

// Both loaders replace the whole Position when they succeed and leave it alone when
// they fail, so no reset is needed between inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (FILE* file = memoryFile(data, size)) {
    if (readPosition(file)) checkPosition(sideToMove);
    std::fclose(file);
  }
  std::string fen(reinterpret_cast<const char*>(data), size);
  fen = fen.substr(0, fen.find('\0'));
  int side = WHITE;
  if (setBoardFromFen(fen.c_str(), &side)) checkPosition(side);
  return 0;
}
