// The contents of book.bin and bookc.bin, read from memory: the input is loaded as
// the book and, when long enough, its first 6144 bytes as the key file; then the
// book is asked for the moves of the initial position and of the position after
// each of them.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/bookchoice.h"
#include "book/booklookup.h"
#include "position/legalmoves.h"
#include "position/makemove.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "support/harness.h"

namespace {

constexpr size_t KEY_FILE_BYTES = 768 * 8;

void askBook() {
  MoveList& root = pos.moveLists[1];
  pos.bookMisses = 0;
  generateLegalMoves(1, WHITE, root);
  findBookPosition(pos.hashKey);
  MoveList choice = root;
  ScoredMove chosen;
  chooseBookMove(WHITE, choice, &chosen);
  for (int i = 0; i < root.count; i++) {
    makeMove(1, root.entries[i], WHITE);
    MoveList& replies = pos.moveLists[2];
    generateLegalMoves(2, BLACK, replies);
    MoveList replyChoice = replies;
    pos.bookMisses = 0;
    chooseBookMove(BLACK, replyChoice, &chosen);
    unmakeMove(root.entries[i], WHITE);
  }
}

}  // namespace

// The book asks leave the Position as they found it, so only the keys are put back
// between inputs, with the key of the board they give.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (FILE* book = memoryFile(data, size)) {
    bookLoaded = readBook(book, (long long)size);
    std::fclose(book);
  }
  // A shorter key file ends the program by design; only whole ones are read here.
  if (size >= KEY_FILE_BYTES) {
    FILE* keys = memoryFile(data, KEY_FILE_BYTES);
    if (!keys || !readKeyFile(keys)) std::abort();
    std::fclose(keys);
    pos.hashKey = computeHashKey();
  }
  askBook();
  restoreKeys();
  pos.hashKey = computeHashKey();
  return 0;
}
