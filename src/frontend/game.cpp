#include "frontend/game.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "book/bookchoice.h"
#include "frontend/commands.h"
#include "frontend/edit.h"
#include "frontend/gamelog.h"
#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/legalmove.h"
#include "position/makemove.h"
#include "position/movegen.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "search/alphabeta.h"
#include "search/matescore.h"
#include "search/pvline.h"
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

long long elapsedSinceStart() { return nowCentiseconds() - searchStart; }

void printStatistics(int score) {
  std::string line = principalVariationText();
  const char* pv = line.c_str();
  long long elapsed = elapsedSinceStart();
  long long t = elapsed / 100 > 1 ? elapsed / 100 : 1;
  int depth = iterationDepth;
  unsigned nodes = nodeCount;
  if (xboardMode && score == 100000) {
    std::string book = bookLineText();
    printf("%d %d %lld %d %s\n", depth, 0, elapsed, 0, book.c_str());
    logLine("Book move - temps: %4.2f %s", double(elapsed), book.c_str());
    if (whisperOn) printf("tellics whisper %s\n", book.c_str());
  } else if (xboardMode) {
    printf("%d %d %lld %u %s\n", depth, xboardScore(score), elapsed, nodes, pv);
    logLine("Move - %d %d %lld %u %s", depth, score, elapsed, nodes, pv);
    if (whisperOn)
      printf("tellics whisper ply=%d; eval=%7.2f; nps=%dk\n", depth, score / 100.0,
             int(nodes / t / 1000));
  } else {
    long long s = elapsed / 100;
    long long clock = engineClock - s * 100;
    engineClock = clock < -2147483647 ? -2147483647 : int(clock);
    long long nps = nodes / (s > 1 ? s : 1);
    printf("\n\nd: %d s: %7.2f nps: %lld c: %s\n", depth, score / 100.0, nps, pv);
    logLine("d: %d s: %3.2f nps: %lld c: %s\n", depth, score / 100.0, nps, pv);
  }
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
  logGameGoesOn();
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
  if (!findLegalMove(pvTable[1][0].move, sideToMove, 1, &best)) {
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
  logGameGoesOn();
  logLine(sideToMove == WHITE ? "Blanc (%d): %s" : "Noir (%d): %s", moveNumber(), word);
  ScoredMove entry;
  MoveCheck check = checkGameMove(word, sideToMove, &entry);
  if (check == MOVE_NOT_PARSED) {
    setReply(reply, "Illegal move (parsing): %s", word);
    logLine("Illegal move (parsing): %s", word);
    return false;
  }
  if (check == MOVE_NOT_FOUND) {
    setReply(reply, "Illegal move: %s", word);
    logLine("Illegal move: %s", word);
    return false;
  }
  if (check == MOVE_LEAVES_KING_ATTACKED) {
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

// Analysis starts at once and goes on after every command but quit (and exit, which
// ends it), on the position as the command left it: the command's reply first.
bool analyseAfterCommand(const char* word, char* reply) {
  if (!analyzeMode || editMode || strcmp(word, "quit") == 0) return false;
  printf("%s\n", reply);
  return gameEndTest(reply);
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
    return analyseAfterCommand(word, reply);
  }
  if (strcmp(word, "undo") == 0) {
    if (pos.ply <= setupPly) return false;
    undoMove();
  } else if (!engineToMove || forceMode || analyzeMode) {
    if (!userMove(word, reply)) return false;
  }
  return gameEndTest(reply);
}

int countLegalMoves(int side) {
  static MoveList list;
  generateAllMoves(1, side, list);
  int legal = 0;
  for (int i = 0; i < list.count; i++)
    if (isLegalMove(list.entries[i], side, 1)) legal++;
  return legal;
}

MoveCheck checkGameMove(const char* word, int side, ScoredMove* found) {
  Move parsed;
  if (!parseCoordinateMove(word, side, &parsed)) return MOVE_NOT_PARSED;
  static MoveList list;
  generateAllMoves(1, side, list);
  const Move key = 63 | (63 << 6) | (15u << 22);
  int index = -1;
  for (int i = 0; i < list.count && index < 0; i++)
    if ((list.entries[i].move & key) == (parsed & key)) index = i;
  if (index < 0 || pos.ply >= GAME_PLY_LIMIT) return MOVE_NOT_FOUND;
  *found = list.entries[index];
  int rootWhite = pos.epAfterWhite[1], rootBlack = pos.epAfterBlack[1];
  bool legal = isLegalMove(*found, side, 0);
  pos.epAfterWhite[1] = rootWhite;
  pos.epAfterBlack[1] = rootBlack;
  return legal ? MOVE_LEGAL : MOVE_LEAVES_KING_ATTACKED;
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

void undoMove() {
  if (pos.ply <= setupPly) return;
  sideToMove = !sideToMove;
  unmakeMove(pos.moveStack[pos.ply - 1], sideToMove);
  pos.epAfterWhite[1] = epWhiteStack[pos.ply];
  pos.epAfterBlack[1] = epBlackStack[pos.ply];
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
