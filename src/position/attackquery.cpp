/*
 * Answers attack questions by looking outward from the target square: the squares a piece there
 * would reach are masked with the men of that kind. Slider reach comes from the occupancies in
 * pos, so these must match the board before a call. Side is non-zero for White throughout.
 */
#include "position/attackquery.h"

int attackedBy(int square, int side) {
  if (side) {
    // Pawn attacks are not symmetric, so the opposite colour's table is used: a white pawn attacks
    // this square from just where a black pawn standing here would attack.
    if (pos.blackPawnAttacks[square] & pos.whitePawns) return PAWN;
    if (pos.knightAttacks[square] & pos.whiteKnights) return KNIGHT;
    Bitboard diagonal = bishopAttacks(square);
    if (diagonal & pos.whiteBishops) return BISHOP;
    Bitboard straight = rookAttacks(square);
    if (straight & pos.whiteRooks) return ROOK;
    // A queen moves as rook and bishop together, so the two sets already looked up are enough.
    if ((diagonal | straight) & pos.whiteQueens) return QUEEN;
    if (pos.kingAttacks[square] & pos.whiteKing) return KING;
    return 0;
  }
  if (pos.whitePawnAttacks[square] & pos.blackPawns) return PAWN;
  if (pos.knightAttacks[square] & pos.blackKnights) return KNIGHT;
  Bitboard diagonal = bishopAttacks(square);
  if (diagonal & pos.blackBishops) return BISHOP;
  Bitboard straight = rookAttacks(square);
  if (straight & pos.blackRooks) return ROOK;
  if ((diagonal | straight) & pos.blackQueens) return QUEEN;
  if (pos.kingAttacks[square] & pos.blackKing) return KING;
  return 0;
}

int inCheck(int side) {
  return side ? attackedBy(pos.whiteKingSquare, BLACK) : attackedBy(pos.blackKingSquare, WHITE);
}

Bitboard attackersOf(int square, int side) {
  // Unlike attackedBy this cannot stop at the first hit; queens are masked in twice, once for each
  // kind of line.
  if (side)
    return (pos.blackPawnAttacks[square] & pos.whitePawns) |
           (pos.knightAttacks[square] & pos.whiteKnights) |
           (bishopAttacks(square) & (pos.whiteBishops | pos.whiteQueens)) |
           (rookAttacks(square) & (pos.whiteRooks | pos.whiteQueens)) |
           (pos.kingAttacks[square] & pos.whiteKing);
  return (pos.whitePawnAttacks[square] & pos.blackPawns) |
         (pos.knightAttacks[square] & pos.blackKnights) |
         (bishopAttacks(square) & (pos.blackBishops | pos.blackQueens)) |
         (rookAttacks(square) & (pos.blackRooks | pos.blackQueens)) |
         (pos.kingAttacks[square] & pos.blackKing);
}

Bitboard addXrayAttackers(int square, int step, Bitboard set) {
  // The hidden slider stands behind square as seen from the target, hence the reversed step. A
  // step of 0, as between squares on no common line, has no ray and leaves set unchanged.
  int away = rayIndex(-step);
  if (away < 0) return set;
  if (step == 1 || step == -1 || step == 8 || step == -8)
    return set | (rookAttacks(square) &
                  (pos.whiteRooks | pos.blackRooks | pos.whiteQueens | pos.blackQueens) &
                  pos.rays[away][square]);
  return set | (bishopAttacks(square) &
                (pos.whiteBishops | pos.blackBishops | pos.whiteQueens | pos.blackQueens) &
                pos.rays[away][square]);
}

int leastValuableAttacker(Bitboard set, int side, int* type) {
  bool white = side == WHITE;
  const Bitboard kinds[6] = {
      white ? pos.whitePawns : pos.blackPawns,     white ? pos.whiteKnights : pos.blackKnights,
      white ? pos.whiteBishops : pos.blackBishops, white ? pos.whiteRooks : pos.blackRooks,
      white ? pos.whiteQueens : pos.blackQueens,   white ? pos.whiteKing : pos.blackKing};
  for (int k = 0; k < 6; k++)
    if (set & kinds[k]) {
      // This relies on the piece codes running on from PAWN in the order of kinds.
      if (type) *type = PAWN + k;
      return bitScan(set & kinds[k]);
    }
  return -1;
}

// For each ray from the king, the nearest man must be the side's own and the next one an enemy
// slider of the right kind. With a white king on 60, a white piece on 52 and a black rook on 4,
// and nothing else on the file, step -8 finds 52 first and 4 second, so 52 is pinned.
Bitboard pinnedPieces(int side) {
  int king = side ? pos.whiteKingSquare : pos.blackKingSquare;
  Bitboard own = side ? pos.whitePieces : pos.blackPieces;
  Bitboard queens = side ? pos.blackQueens : pos.whiteQueens;
  Bitboard straight = (side ? pos.blackRooks : pos.whiteRooks) | queens;
  Bitboard diagonal = (side ? pos.blackBishops : pos.whiteBishops) | queens;
  Bitboard pinned = 0;
  // Rays 0-3 step upward (+1, +7, +8, +9): their nearest piece is the lowest one.
  for (int d = 0; d < 8; d++) {
    Bitboard sliders = (d & 1) ? diagonal : straight;  // +7, +9, -7, -9 are diagonals
    Bitboard line = pos.rays[d][king] & pos.occupied;
    // Most rays hold no fitting slider at all and are dropped before any scan.
    if (!(pos.rays[d][king] & sliders) || !line) continue;
    int first = d < 4 ? lowestSquare(line) : highestSquare(line);
    if (!(own & squareBit[first])) continue;
    line ^= squareBit[first];
    if (!line) continue;
    int second = d < 4 ? lowestSquare(line) : highestSquare(line);
    if (sliders & squareBit[second]) pinned |= squareBit[first];
  }
  return pinned;
}
