#include "position/perft.h"

#include <cinttypes>
#include <cstdio>

#include "position/legalmoves.h"
#include "position/makemove.h"
#include "position/movetext.h"

namespace {

// The legal moves of the last ply. Out of check, a piece that stands on no line
// through its own king cannot expose the king by moving, so only king moves, en
// passant and moves of pieces on such lines need to be made to be tested.
uint64_t countLegalMoves(int searchPly, int side, MoveList& list) {
  int king = side ? pos.whiteKingSquare : pos.blackKingSquare;
  bool kingOnBoard = pos.board[king] == (side ? KING : -KING);
  bool checked = !kingOnBoard || kingAttacked(side);
  uint64_t nodes = 0;
  for (int i = 0; i < list.count; i++) {
    const ScoredMove& entry = list.entries[i];
    Move m = entry.move;
    if (moveCaptured(m) == KING) continue;
    if (!checked && movePiece(m) != KING && !moveIsEnPassant(m) &&
        pos.direction[king][moveFrom(m)] == 0)
      nodes++;
    else
      nodes += isLegalMove(searchPly, entry, side);
  }
  return nodes;
}

}  // namespace

uint64_t perft(int depth, int side, int searchPly) {
  if (depth <= 0) return 1;
  MoveList& list = pos.moveLists[searchPly];
  generateAllMoves(searchPly, side, list);
  if (depth == 1) return countLegalMoves(searchPly, side, list);
  uint64_t nodes = 0;
  for (int i = 0; i < list.count; i++) {
    const ScoredMove entry = list.entries[i];
    if (moveCaptured(entry.move) == KING) continue;
    makeMove(searchPly, entry, side);
    if (!kingAttacked(side)) nodes += perft(depth - 1, !side, searchPly + 1);
    unmakeMove(entry, side);
  }
  return nodes;
}

uint64_t perftDivide(int depth, int side) {
  if (depth > MAX_PLY - 3) depth = MAX_PLY - 3;
  uint64_t total = 0;
  if (depth >= 1) {
    MoveList& list = pos.moveLists[1];
    generateLegalMoves(1, side, list);
    for (int i = 0; i < list.count; i++) {
      const ScoredMove entry = pos.moveLists[1].entries[i];
      makeMove(1, entry, side);
      uint64_t nodes = perft(depth - 1, !side, 2);
      total += nodes;
      char text[8];
      moveTextWithPromotion(entry.move, text);
      std::printf("%s: %" PRIu64 "\n", text, nodes);
      unmakeMove(entry, side);
    }
  } else {
    total = 1;
  }
  std::printf("Nodes searched: %" PRIu64 "\n", total);
  return total;
}
