#include "frontend/game.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "book/bookchoice.h"
#include "common/gamelog.h"
#include "frontend/commands.h"
#include "frontend/edit.h"
#include "position/drawrules.h"
#include "position/legalmoves.h"
#include "position/position.h"
#include "search/alphabeta.h"
#include "search/matescore.h"
#include "search/pvline.h"
#include "search/think.h"
#include "search/timecontrol.h"
#include "search/tt.h"

namespace {

// Words of the log and of the replies are user text: always an argument, never a format.
void setReply(char* reply, const char* format, const char* word) {
  snprintf(reply, REPLY_SIZE, format, word);
}

int moveNumber() { return pos.ply / 2 + 1; }

int countLegalMoves(int side) {
  static MoveList list;
  return generateLegalMoves(1, side, list);
}

// The principal variation of the last search, cut to the whole moves that fit in
// 255 characters.
std::string principalVariation() {
  std::string text = principalVariationText();
  if (text.size() > REPLY_SIZE - 1) text.resize(text.rfind(' ', REPLY_SIZE - 2) + 1);
  return text;
}

void printStatistics(int score) {
  std::string pvLine = principalVariation();
  const char* pv = pvLine.c_str();
  long long elapsed = searchCentiseconds();
  long long t = elapsed / 100 > 1 ? elapsed / 100 : 1;
  int depth = iterationDepth;
  uint64_t nodes = nodeCount;
  if (xboardMode && score == BOOK_SCORE) {
    std::string book = bookLineText();
    // No search ran: depth 0, not that of the last search (an analysis, say).
    if (postOutput) printf("%d %d %lld %d %s\n", 0, 0, elapsed, 0, book.c_str());
    logLine("Book move - temps: %4.2f %s", double(elapsed), book.c_str());
    if (whisperOn) printf("tellics whisper %s\n", book.c_str());
  } else if (xboardMode) {
    if (postOutput)
      printf("%d %d %lld %" PRIu64 " %s\n", depth, xboardScore(score), elapsed, nodes, pv);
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

void logSearchCounters() {
  long long elapsed = searchCentiseconds();
  long long t = elapsed / 100 > 1 ? elapsed / 100 : 1;
  logLine("\n\nTransposition hits: %d, collisions: %d\n", hits, collisions);
  logLine("Refutation: %d\n", Refutation);
  logLine("nps: %dk", int(nodeCount / t / 1000));
  logLine("eps: %dk", int(evalCount / t / 1000));
}

// The engine's turn.
bool engineTurn(char* reply) {
  if (pos.ply >= GAME_PLY_LIMIT) {
    logLine("History full at ply %d: no search", pos.ply);
    engineToMove = false;
    return false;
  }
  logGameGoesOn();
  dumpBoardToLog(pos.board);
  logLine("%s", "");
  markSearchStart();
  // Analysis searches the position even where the book knows it, and leaves the book's
  // draws to the game.
  int score = analyzeMode ? searchPosition(sideToMove) : think(sideToMove);
  if (analyzeMode) {
    engineToMove = !engineToMove;
    return true;
  }
  printStatistics(score);
  ScoredMove best;
  // The search's move must be one of the legal moves here; anything else is not played.
  if (!findLegalMove(1, pvTable[1][0].move, sideToMove, &best)) {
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

// After a move: mate, stalemate, draws by rule, and who moves next.
bool gameEndTest(char* reply) {
  if (countLegalMoves(sideToMove) == 0) {
    if (kingAttacked(sideToMove))
      strcpy(reply, sideToMove == WHITE ? "0-1 {Black mates}" : "1-0 {White mates}");
    else
      strcpy(reply, "1/2-1/2 {Stalemate}");
    logLine("%s", reply);
    return false;
  }
  if (drawByRule() != NO_DRAW) {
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

// The word as a move of the side to move; false with the reply on refusal.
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
    editModeWord(word, reply);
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
