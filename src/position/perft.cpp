#include "position/perft.h"

#include <cinttypes>
#include <cstdio>

#include "position/attackquery.h"
#include "position/legalmoves.h"
#include "position/makemove.h"
#include "position/movegen.h"
#include "position/movetext.h"

namespace {

// What the side to move's king allows without making a move. Out of check, a move
// other than the king's and en passant is legal unless its piece is pinned and leaves
// the pin's line; every other move must be made to be tested.
struct KingSafety {
  int king;
  bool checked;  // in check, or no king on its square: no move is known legal
  Bitboard pinned;
};

KingSafety kingSafety(int side) {
  int king = side ? pos.whiteKingSquare : pos.blackKingSquare;
  bool checked = pos.board[king] != (side ? KING : -KING) || kingAttacked(side);
  return {king, checked, checked ? 0 : pinnedPieces(side)};
}

inline bool knownLegal(const KingSafety& safety, Move m) {
  if (safety.checked || movePiece(m) == KING || moveIsEnPassant(m)) return false;
  int from = moveFrom(m);
  return !(safety.pinned & squareBit[from]) ||
         pos.direction[safety.king][moveTo(m)] == pos.direction[safety.king][from];
}

// The squares from the king through a pinned piece's square, its only targets.
inline Bitboard pinLine(const KingSafety& safety, int from) {
  return safety.pinned & squareBit[from]
             ? pos.rays[rayIndex(pos.direction[safety.king][from])][safety.king]
             : ~Bitboard(0);
}

// Moves of side's pawns in the set that end on line, each promotion four times.
uint64_t countPawnMoves(Bitboard pawns, int side, Bitboard enemy, Bitboard line) {
  Bitboard lastRank = side ? 0xFFull : 0xFFull << 56;
  Bitboard single = pawnSingleSteps(pawns, side);
  Bitboard steps = single & line;
  Bitboard west = pawnCapturesWest(pawns, side) & enemy & line;
  Bitboard east = pawnCapturesEast(pawns, side) & enemy & line;
  return popCount(steps) + popCount(pawnDoubleSteps(single, side) & line) + popCount(west) +
         popCount(east) + 3 * popCount((steps | west | east) & lastRank);
}

// The legal moves of the last ply, out of check: each piece's targets are counted
// at once, without a move list; only the moves that knownLegal cannot settle are
// generated and made.
uint64_t countByTargets(int searchPly, int side, const KingSafety& safety) {
  bool white = side == WHITE;
  // A capture of the enemy king is no move of the count.
  Bitboard enemy = white ? pos.blackPieces & ~pos.blackKing : pos.whitePieces & ~pos.whiteKing;
  Bitboard targets = enemy | pos.emptySquares;
  uint64_t nodes = 0;
  const Bitboard sets[4] = {
      white ? pos.whiteKnights : pos.blackKnights, white ? pos.whiteBishops : pos.blackBishops,
      white ? pos.whiteRooks : pos.blackRooks, white ? pos.whiteQueens : pos.blackQueens};
  for (int kind = 0; kind < 4; kind++)
    for (Bitboard b = sets[kind]; b; b &= b - 1) {
      int from = lowestSquare(b);
      Bitboard reach = kind == 0   ? pos.knightAttacks[from]
                       : kind == 1 ? bishopAttacks(from)
                       : kind == 2 ? rookAttacks(from)
                                   : rookAttacks(from) | bishopAttacks(from);
      nodes += popCount(reach & targets & pinLine(safety, from));
    }
  Bitboard pawns = white ? pos.whitePawns : pos.blackPawns;
  nodes += countPawnMoves(pawns & ~safety.pinned, side, enemy, ~Bitboard(0));
  for (Bitboard b = pawns & safety.pinned; b; b &= b - 1) {
    int from = lowestSquare(b);
    nodes += countPawnMoves(squareBit[from], side, enemy, pinLine(safety, from));
  }
  MoveList& list = pos.moveLists[searchPly];
  list.count = 0;
  list.current = 0;
  generateKingMovesAndEnPassant(searchPly, side, list);
  for (int i = 0; i < list.count; i++) nodes += isLegalMove(searchPly, list.entries[i], side);
  return nodes;
}

}  // namespace

uint64_t perft(int depth, int side, int searchPly) {
  if (depth <= 0) return 1;
  KingSafety safety = kingSafety(side);
  if (depth == 1 && !safety.checked) return countByTargets(searchPly, side, safety);
  MoveList& list = pos.moveLists[searchPly];
  generateAllMoves(searchPly, side, list);
  uint64_t nodes = 0;
  for (int i = 0; i < list.count; i++) {
    const ScoredMove entry = list.entries[i];
    if (moveCaptured(entry.move) == KING) continue;
    if (depth == 1) {  // in check: every move is made and tested
      nodes += isLegalMove(searchPly, entry, side);
      continue;
    }
    bool legal = knownLegal(safety, entry.move);
    makeMove(searchPly, entry, side);
    if (legal || !kingAttacked(side)) nodes += perft(depth - 1, !side, searchPly + 1);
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
