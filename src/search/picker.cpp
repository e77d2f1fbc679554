// The move picker: a state machine per ply that generates moves only when the
// cheaper candidates of the node are used up.
#include "search/picker.h"

#include "common/settings.h"
#include "position/attackquery.h"
#include "position/movegen.h"
#include "position/position.h"
#include "search/history.h"
#include "search/pv.h"
#include "search/staticexchange.h"

const int pieceValue[7] = {0, 100, 320, 330, 500, 900, 2000};

static bool handOutAlone(MoveList& list, Move move) {
  list.count = 1;
  list.current = 0;
  list.entries[0].move = move;
  list.entries[0].score = 0;
  return true;
}

static int captureGain(Move move) {
  return pieceValue[moveCaptured(move)] - pieceValue[movePiece(move)];
}

// Modern's capture stage also hands out the captures of a defended-looking piece that
// the exchange shows not to lose; the rest go after the quiet moves.
static int modernCaptureScore(Move move) {
  int gain = captureGain(move);
  return gain >= 0 ? gain : exchangeValue(move);
}

// The score of each capture of the capture stage, by its place in the generated list;
// the stage of all moves generates the captures again, in the same order first.
struct CaptureScores {
  Move moves[MOVE_LIST_SIZE];
  int values[MOVE_LIST_SIZE];
  int count;
};
static CaptureScores captureScores[MAX_PLY];

static int knownCaptureScore(int ply, int index, Move move) {
  const CaptureScores& known = captureScores[ply];
  if (index < known.count && known.moves[index] == move) return known.values[index];
  return modernCaptureScore(move);
}

static void scoreCaptures(int ply, MoveList& list) {
  if (!modernSearchOn()) {
    for (int i = 0; i < list.count; i++) list.entries[i].score = captureGain(list.entries[i].move);
    return;
  }
  CaptureScores& known = captureScores[ply];
  known.count = list.count;
  for (int i = 0; i < list.count; i++) {
    Move move = list.entries[i].move;
    known.moves[i] = move;
    known.values[i] = list.entries[i].score = modernCaptureScore(move);
  }
}

// Selection pass: the best-scored of the remaining entries moves to current; false
// when none is left.
static bool selectBest(MoveList& list) {
  list.current++;
  if (list.current >= list.count) return false;
  int best = list.current;
  for (int i = list.current + 1; i < list.count; i++)
    if (list.entries[i].score > list.entries[best].score) best = i;
  ScoredMove swap = list.entries[best];
  list.entries[best] = list.entries[list.current];
  list.entries[list.current] = swap;
  return true;
}

// The best remaining capture, unless even the best one loses material.
static bool nextGoodCapture(int ply, MoveList& list) {
  if (selectBest(list) && list.entries[list.current].score >= 0) return true;
  pos.pickerState[ply] = PICK_FIRST_KILLER;
  return false;
}

// Stage 7 passes over the captures that stage 4 has already handed out.
static bool nextRemainingMove(int ply, MoveList& list) {
  while (++list.current < list.count) {
    Move move = list.entries[list.current].move;
    if (moveCaptured(move) == NO_PIECE || captureGain(move) <= 0) return true;
  }
  pos.pickerState[ply] = PICK_DONE;
  return false;
}

// The modern search hands out the rest best first: promotions, then the counter-move
// to the opponent's last move and the quiet moves by their history, then the captures
// that lose in the exchange. The others were handed out in stage 4 already.
constexpr int ALREADY_HANDED = -4 * HISTORY_LIMIT;
constexpr int COUNTER_MOVE_BONUS = HISTORY_LIMIT;
constexpr int LOSING_CAPTURE_BASE = -3 * HISTORY_LIMIT;

int losingCaptureExchange(const ScoredMove& entry) { return entry.score - LOSING_CAPTURE_BASE; }

static void scoreRemainingMoves(int ply, int side, MoveList& list) {
  Move previous = ply >= 2 ? pos.searchPath.entries[ply - 1].move : 0;
  Move counter = previous ? counterMove(side, previous) : 0;
  for (int i = 0; i < list.count; i++) {
    Move move = list.entries[i].move;
    int score;
    if (moveCaptured(move) != NO_PIECE) {
      int gain = knownCaptureScore(ply, i, move);
      score = gain >= 0 ? ALREADY_HANDED : LOSING_CAPTURE_BASE + gain;
    } else if (movePromotion(move) == QUEEN)
      score = 3 * HISTORY_LIMIT;
    else
      score = quietHistory(side, move) + (move == counter ? COUNTER_MOVE_BONUS : 0);
    list.entries[i].score = score;
  }
}

static bool nextByScore(int ply, MoveList& list) {
  if (selectBest(list) && list.entries[list.current].score != ALREADY_HANDED) return true;
  pos.pickerState[ply] = PICK_DONE;
  return false;
}

bool pickNextMove(int ply, int side) {
  MoveList& list = pos.moveLists[ply];
  switch (pos.pickerState[ply]) {
    case PICK_HASH_MOVE:
      pos.pickerState[ply] = PICK_PV_MOVE;
      return isMoveValid(pos.hashMoves[ply].move, side) &&
             handOutAlone(list, pos.hashMoves[ply].move);
    case PICK_PV_MOVE: {
      pos.pickerState[ply] = PICK_GENERATE_CAPTURES;
      Move pvMove = pvTable[1][ply - 1].move;
      return isMoveValid(pvMove, side) && handOutAlone(list, pvMove);
    }
    case PICK_GENERATE_CAPTURES:
      pos.pickerState[ply] = PICK_NEXT_CAPTURE;
      list.count = 0;
      list.current = -1;
      generateCaptures(ply, side, list);
      if (list.count == 0) {
        pos.pickerState[ply] = PICK_FIRST_KILLER;
        return false;
      }
      scoreCaptures(ply, list);
      return nextGoodCapture(ply, list);
    case PICK_NEXT_CAPTURE: return nextGoodCapture(ply, list);
    case PICK_FIRST_KILLER:
      pos.pickerState[ply] = PICK_SECOND_KILLER;
      return isMoveValid(pos.killers[ply].move1, side) &&
             handOutAlone(list, pos.killers[ply].move1);
    case PICK_SECOND_KILLER:
      pos.pickerState[ply] = PICK_GENERATE_ALL;
      return isMoveValid(pos.killers[ply].move2, side) &&
             handOutAlone(list, pos.killers[ply].move2);
    case PICK_GENERATE_ALL:
      pos.pickerState[ply] = PICK_NEXT_OF_ALL;
      list.count = 0;
      list.current = -1;
      generateCaptures(ply, side, list);
      generateQuiets(list, side);
      if (list.count == 0) {
        pos.pickerState[ply] = PICK_DONE;
        return false;
      }
      if (modernSearchOn()) {
        scoreRemainingMoves(ply, side, list);
        return nextByScore(ply, list);
      }
      return nextRemainingMove(ply, list);
    case PICK_NEXT_OF_ALL:
      return modernSearchOn() ? nextByScore(ply, list) : nextRemainingMove(ply, list);
    default: return false;
  }
}

// The generator's own castling conditions, so that a castling move remembered from
// another position never moves a king or rook that is not on its home square.
static bool castlingIsValid(Move move, int side) {
  struct Castling {
    Move word;
    int side, rightBit, king, rook;
    Bitboard between;
    int kingPath[3];
  };
  static const Castling castlings[4] = {
      {WHITE_CASTLE_KING_SIDE, WHITE, 1, 60, 63, 3ull << 61, {60, 61, 62}},
      {WHITE_CASTLE_QUEEN_SIDE, WHITE, 2, 60, 56, 7ull << 57, {60, 59, 58}},
      {BLACK_CASTLE_KING_SIDE, BLACK, 4, 4, 7, 3ull << 5, {4, 5, 6}},
      {BLACK_CASTLE_QUEEN_SIDE, BLACK, 8, 4, 0, 7ull << 1, {4, 3, 2}},
  };
  int sign = side == WHITE ? 1 : -1;
  for (const Castling& c : castlings) {
    if (c.word != move || c.side != side) continue;
    if ((pos.castleLost & c.rightBit) || pos.board[c.king] != sign * KING ||
        pos.board[c.rook] != sign * ROOK || (pos.occupied & c.between))
      return false;
    for (int square : c.kingPath)
      if (attackedBy(square, side ^ 1)) return false;
    return true;
  }
  return false;
}

static bool pawnAdvanceIsValid(Move move, int side) {
  int from = moveFrom(move), to = moveTo(move);
  if (moveCaptured(move) != NO_PIECE) return false;
  int step = side == WHITE ? -8 : 8;
  bool lastRank = side == WHITE ? to < 8 : to > 55;
  int promotion = movePromotion(move);
  // The promotion piece must agree with the to-square, or makeMove would leave a pawn
  // on the last rank or promote in mid-board.
  if (lastRank != (promotion != 0) || promotion == PAWN || promotion > QUEEN) return false;
  if (to == from + step) return pos.board[to] == 0;
  bool homeRank = side == WHITE ? rowOf(from) == 6 : rowOf(from) == 1;
  return homeRank && to == from + 2 * step && pos.board[to] == 0 && pos.board[from + step] == 0;
}

bool isMoveValid(Move move, int side) {
  int piece = movePiece(move), captured = moveCaptured(move);
  if (piece < PAWN || piece > KING || captured > QUEEN) return false;
  int from = moveFrom(move), to = moveTo(move);
  if (pos.board[from] != (side == WHITE ? piece : -piece)) return false;
  // Bits above the promotion field are never set in a generated move.
  if (move >> 26) return false;
  if (piece == KING && (to - from == 2 || from - to == 2)) return castlingIsValid(move, side);
  // En-passant captures are pawn captures, which only the generated lists supply.
  if (moveIsCastle(move) || moveIsEnPassant(move)) return false;
  if (piece == PAWN) return pawnAdvanceIsValid(move, side);
  if (movePromotion(move)) return false;
  int expected = captured == NO_PIECE ? 0 : (side == WHITE ? -captured : captured);
  if (pos.board[to] != expected) return false;
  return (attackersOf(to, side) & squareBit[from]) != 0;
}

void recordCutoff(int ply) {
  KillerPair& killer = pos.killers[ply];
  switch (pos.pickerState[ply]) {
    case PICK_SECOND_KILLER: killer.count1++; break;
    case PICK_GENERATE_ALL: killer.count2++; break;
    case PICK_NEXT_OF_ALL: {
      const MoveList& list = pos.moveLists[ply];
      Move move = list.entries[list.current].move;
      if (killer.count1 > killer.count2) {
        killer.move2 = move;
        killer.count2 = 0;
      } else {
        killer.move1 = move;
        killer.count1 = 0;
      }
      break;
    }
    default: break;
  }
}
