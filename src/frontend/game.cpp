#include "frontend/game.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "book/bookchoice.h"
#include "frontend/commands.h"
#include "frontend/edit.h"
#include "frontend/gamelog.h"
#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/makemove.h"
#include "position/movegen.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "search/alphabeta.h"
#include "search/think.h"
#include "search/timecontrol.h"
#include "search/tt.h"

int sideToMove = WHITE;
bool engineToMove = false;
int setupPly = 0;
int epWhiteStack[STACK_SIZE];
int epBlackStack[STACK_SIZE];

namespace {

// Words of the log and of the replies are user text: always an argument, never a format.
void setReply(char* reply, const char* format, const char* word) {
  snprintf(reply, REPLY_SIZE, format, word);
}

int moveNumber() { return pos.ply / 2 + 1; }

// A board set up by hand may lack a king; such a side is never in check.
bool kingAttacked(int side) {
  Bitboard king = side == WHITE ? pos.whiteKing : pos.blackKing;
  if (!king) return false;
  int square = side == WHITE ? pos.whiteKingSquare : pos.blackKingSquare;
  return attackedBy(square, !side) != 0;
}

// Tries entry at searchPly and takes it back: true when side's king stays safe.
// Capturing a king is no move, whatever the board set up by hand allows.
bool isLegal(const ScoredMove& entry, int side, int searchPly) {
  if (moveCaptured(entry.move) == KING) return false;
  makeMove(searchPly, entry, side);
  bool legal = !kingAttacked(side);
  unmakeMove(entry, side);
  return legal;
}

void generateAll(int side, MoveList& list) {
  list.count = 0;
  list.current = 0;
  generateCaptures(1, side, list);
  generateQuiets(list, side);
}

int countLegalMoves(int side) {
  static MoveList list;
  generateAll(side, list);
  int legal = 0;
  for (int i = 0; i < list.count; i++)
    if (isLegal(list.entries[i], side, 1)) legal++;
  return legal;
}

// The principal variation of the last search, at most 255 characters.
void principalVariation(char* text, size_t size) {
  size_t n = 0;
  text[0] = '\0';
  for (int i = 0; i < pvEnd[1] && i <= MAX_PLY; i++) {
    Move m = pvTable[1][i].move;
    if (moveFrom(m) == 0 && moveTo(m) == 0) break;
    if (n + 6 > size) break;
    moveText(m, text + n);
    n += 4;
    text[n++] = ' ';
    text[n] = '\0';
  }
}

long long elapsedSinceStart() { return nowCentiseconds() - searchStart; }

void printStatistics(int score) {
  char pv[REPLY_SIZE];
  principalVariation(pv, sizeof pv);
  long long elapsed = elapsedSinceStart();
  long long t = elapsed / 100 > 1 ? elapsed / 100 : 1;
  int depth = iterationDepth;
  uint64_t nodes = nodeCount;
  if (xboardMode && score == 100000) {
    std::string book = bookLineText();
    printf("%d %d %lld %d %s\n", depth, 0, elapsed, 0, book.c_str());
    logLine("Book move - temps: %4.2f %s", double(elapsed), book.c_str());
    if (whisperOn) printf("tellics whisper %s\n", book.c_str());
  } else if (xboardMode) {
    printf("%d %d %lld %" PRIu64 " %s\n", depth, score, elapsed, nodes, pv);
    logLine("Move - %d %d %lld %" PRIu64 " %s", depth, score, elapsed, nodes, pv);
    if (whisperOn)
      printf("tellics whisper ply=%d; eval=%7.2f; nps=%dk\n", depth, score / 100.0,
             int(nodes / t / 1000));
  } else {
    long long s = elapsed / 100;
    long long clock = engineClock - s * 100;
    engineClock = clock < -2147483647 ? -2147483647 : int(clock);
    long long nps = (long long)(nodes / uint64_t(s > 1 ? s : 1));
    printf("\n\nd: %d s: %7.2f nps: %lld c: %s\n", depth, score / 100.0, nps, pv);
    logLine("d: %d s: %3.2f nps: %lld c: %s\n", depth, score / 100.0, nps, pv);
  }
}

// The search's move must be one of the legal moves here; anything else is not played.
bool findLegalMove(Move move, int side, ScoredMove* found) {
  static MoveList list;
  generateAll(side, list);
  for (int i = 0; i < list.count; i++) {
    if (list.entries[i].move != move) continue;
    if (!isLegal(list.entries[i], side, 1)) return false;
    *found = list.entries[i];
    return true;
  }
  return false;
}

void logSearchCounters() {
  long long elapsed = elapsedSinceStart();
  long long t = elapsed / 100 > 1 ? elapsed / 100 : 1;
  logLine("\n\nTransposition hits: %d, collisions: %d\n", hits, collisions);
  logLine("Refutation: %d\n", Refutation);
  logLine("nps: %dk", int(nodeCount / t / 1000));
  logLine("eps: %dk", int(evalCount / t / 1000));
}

// Step 8: the engine's turn.
bool engineTurn(char* reply) {
  if (pos.ply >= GAME_PLY_LIMIT) {
    logLine("History full at ply %d: no search", pos.ply);
    engineToMove = false;
    return false;
  }
  dumpBoardToLog();
  logLine("%s", "");
  searchStart = nowCentiseconds();
  int score = think(sideToMove);
  if (analyzeMode) {
    engineToMove = !engineToMove;
    return true;
  }
  printStatistics(score);
  ScoredMove best;
  if (!findLegalMove(pvTable[1][0].move, sideToMove, &best)) {
    logLine("No legal move from the search");
    engineToMove = false;
    return false;
  }
  playGameMove(best, sideToMove);
  sideToMove = !sideToMove;
  logSearchCounters();
  char text[8];
  moveText(best.move, text);
  moveTextWithPromotion(best.move, reply);
  logLine("My move: %s", text);
  logLine("pvsresearch: %d\n", pvsresearch);
  engineToMove = !engineToMove;
  return true;
}

// Step 7: mate, stalemate, draws by rule, and who moves next.
bool gameEndTest(char* reply) {
  if (countLegalMoves(sideToMove) == 0) {
    if (kingAttacked(sideToMove))
      strcpy(reply, sideToMove == WHITE ? "0-1 {Black mates}" : "1-0 {White mates}");
    else
      strcpy(reply, "1/2-1/2 {Stalemate}");
    logLine("%s", reply);
    return false;
  }
  if (drawByRule()) {
    strcpy(reply, "1/2-1/2\n");
    logLine("%s", reply);
    return false;
  }
  if (forceMode && !analyzeMode) {
    engineToMove = !engineToMove;
    return true;
  }
  return engineTurn(reply);
}

// Step 6: the word as a move of the side to move; false with the reply on refusal.
bool userMove(const char* word, char* reply) {
  logLine(sideToMove == WHITE ? "Blanc (%d): %s" : "Noir (%d): %s", moveNumber(), word);
  Move parsed;
  if (!parseCoordinateMove(word, sideToMove, &parsed)) {
    setReply(reply, "Illegal move (parsing): %s", word);
    logLine("Illegal move (parsing): %s", word);
    return false;
  }
  static MoveList list;
  generateAll(sideToMove, list);
  const Move key = 63 | (63 << 6) | (15u << 22);
  int found = -1;
  for (int i = 0; i < list.count && found < 0; i++)
    if ((list.entries[i].move & key) == (parsed & key)) found = i;
  if (found < 0 || pos.ply >= GAME_PLY_LIMIT) {
    setReply(reply, "Illegal move: %s", word);
    logLine("Illegal move: %s", word);
    return false;
  }
  ScoredMove entry = list.entries[found];
  int rootWhite = pos.epAfterWhite[1], rootBlack = pos.epAfterBlack[1];
  bool legal = isLegal(entry, sideToMove, 0);
  pos.epAfterWhite[1] = rootWhite;
  pos.epAfterBlack[1] = rootBlack;
  if (!legal) {
    setReply(reply, "Illegal move: %s", word);
    logLine("Coup ill\xc3\xa9gale, met en echec: %s", word);
    return false;
  }
  playGameMove(entry, sideToMove);
  if (forceMode) printf("%s\n", word);
  sideToMove = !sideToMove;
  engineToMove = !engineToMove;
  return true;
}

}  // namespace

bool handleInput(const char* word, char* reply) {
  reply[0] = '\0';
  logLine("force = %d", forceMode ? 1 : 0);
  if (editMode) {
    editCommand(word, reply);
    logLine("Edit command: %s", word);
    return false;
  }
  if (runCommand(word, reply)) {
    logLine("Command: %s", word);
    return false;
  }
  if (strcmp(word, "undo") == 0) {
    if (pos.ply <= setupPly) return false;
    undoMove();
  } else if (!engineToMove || forceMode) {
    if (!userMove(word, reply)) return false;
  }
  return gameEndTest(reply);
}

bool parseCoordinateMove(const char* word, int side, Move* move) {
  // Characters past the end of a short word read as the end of the text.
  int c[5] = {0, 0, 0, 0, 0};
  for (int i = 0; i < 5 && word[i]; i++) c[i] = (unsigned char)word[i];
  int from = ((c[0] - 8 * (c[1] - '0') + 31) % 64 + 64) % 64;
  int to = ((c[2] - 8 * (c[3] - '0') + 31) % 64 + 64) % 64;
  int promotion = 0;
  switch (c[4]) {
    case 'q': promotion = QUEEN; break;
    case 'r': promotion = ROOK; break;
    case 'b': promotion = BISHOP; break;
    case 'n': promotion = KNIGHT; break;
  }
  int mover = pos.board[from], target = pos.board[to];
  bool own = side == WHITE ? mover > 0 : mover < 0;
  bool targetOwn = side == WHITE ? target > 0 : target < 0;
  if (!own || targetOwn) return false;
  int moverType = mover < 0 ? -mover : mover;
  int targetType = target < 0 ? -target : target;
  *move = makeMoveWord(from, to, moverType, targetType, promotion);
  return true;
}

int takeBackLastMove() {
  const ScoredMove entry = pos.moveStack[pos.ply - 1];
  // The moved piece stands on its to-square and tells whose move it was, also when
  // white or black has set the side to move since.
  int side = pos.board[moveTo(entry.move)] > 0 ? WHITE : BLACK;
  unmakeMove(entry, side);
  pos.epAfterWhite[1] = epWhiteStack[pos.ply];
  pos.epAfterBlack[1] = epBlackStack[pos.ply];
  return side;
}

void undoMove() {
  if (pos.ply <= setupPly) return;
  sideToMove = takeBackLastMove();
}

namespace {

bool noMatePossible() {
  if (pos.whiteMaterial == 0 || pos.blackMaterial == 0) return true;
  Bitboard bishops = pos.whiteBishops | pos.blackBishops;
  bool bishopsOnly = pos.whiteBishopCount == 1 && pos.blackBishopCount == 1 &&
                     pos.whiteNonPawns == 1 && pos.blackNonPawns == 1;
  return bishopsOnly && ((bishops & pos.lightSquares) == 0 || (bishops & pos.darkSquares) == 0);
}

}  // namespace

int drawByRule() {
  if (pos.fiftyCount >= 100) return 5;
  if (pos.whitePawnCount == 0 && pos.blackPawnCount == 0) {
    // Below a rook each: only claimed where no mate is possible at all (a bare king
    // against at most a minor piece, or bishops on squares of one colour); a
    // knight against a bishop can still be mated, and interfaces forfeit the claim.
    if (pos.whiteMaterial < 500 && pos.blackMaterial < 500 && noMatePossible()) return 2;
    // Two knights cannot force mate, but only a bare king is sure not to lose.
    if (pos.whiteMaterial == 640 && pos.whiteKnightCount == 2 && pos.blackMaterial == 0) return 2;
    if (pos.blackMaterial == 640 && pos.blackKnightCount == 2 && pos.whiteMaterial == 0) return 2;
  }
  int n = pos.ply;
  if (n > 2) {
    // Positions before the last set-up or the last irreversible move cannot recur.
    int lowest = n - pos.fiftyCount;
    if (lowest < setupPly) lowest = setupPly;
    int equal = 0;
    for (int i = n - 2; i >= lowest && i >= 0; i -= 2) {
      if (pos.keyStack[i] != pos.hashKey || pos.castleStack[i] != pos.castleLost) continue;
      if (++equal == 2) return 1;
    }
  }
  return 0;
}

void moveText(Move move, char* text) {
  int from = moveFrom(move), to = moveTo(move);
  text[0] = char('a' + fileOf(from));
  text[1] = char('8' - rowOf(from));
  text[2] = char('a' + fileOf(to));
  text[3] = char('8' - rowOf(to));
  text[4] = '\0';
}

void moveTextWithPromotion(Move move, char* text) {
  moveText(move, text);
  static const char letters[7] = {0, 0, 'n', 'b', 'r', 'q', 0};
  int promotion = movePromotion(move);
  if (promotion >= KNIGHT && promotion <= QUEEN) {
    text[4] = letters[promotion];
    text[5] = '\0';
  }
}

bool playGameMove(const ScoredMove& entry, int side) {
  if (pos.ply >= GAME_PLY_LIMIT) return false;
  epWhiteStack[pos.ply] = pos.epAfterWhite[1];
  epBlackStack[pos.ply] = pos.epAfterBlack[1];
  makeMove(1, entry, side);
  pos.epAfterWhite[1] = pos.epAfterWhite[2];
  pos.epAfterBlack[1] = pos.epAfterBlack[2];
  return true;
}

void setUpGameState() {
  for (int i = 0; i < MAX_PLY; i++) pos.moveLists[i].count = pos.moveLists[i].current = 0;
  pos.searchPath.count = pos.searchPath.current = 0;
  buildBitScanTable();
  initKeys();
  newGame();
  deriveFromBoard();
  sideToMove = WHITE;
  engineToMove = false;
  setupPly = 0;
}
