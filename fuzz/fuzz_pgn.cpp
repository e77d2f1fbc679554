// PGN text through createbook's reader and book writer.
#include "book/book.h"
#include "support/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  resetGame();
  writeScratchFile("games.pgn", data, size);
  // book.bin and bookc.bin are written to the current directory.
  enterScratch();
  buildBook("games.pgn");
  leaveScratch();
  return 0;
}
