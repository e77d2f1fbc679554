#include "frontend/ucigo.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/counters.h"
#include "common/gamelog.h"
#include "common/settings.h"
#include "frontend/gamestate.h"
#include "frontend/thinkinglines.h"
#include "frontend/ucilines.h"
#include "position/attackquery.h"
#include "position/legalmoves.h"
#include "position/position.h"
#include "search/alphabeta.h"
#include "search/matescore.h"
#include "search/pvline.h"
#include "search/searchreport.h"
#include "search/think.h"
#include "search/timecontrol.h"
#include "search/tt.h"

namespace {

// The state of the go being searched, read by the hooks.
bool pondering = false;         // go ponder until ponderhit
bool waitingForStop = false;    // infinite or ponder: no bestmove before stop (or ponderhit)
bool clockAfterPonder = false;  // the go gave a time limit, which starts at ponderhit
bool stopped = false;           // stop or another command ended the search

// "cp S" or "mate N": N in moves, negative when the engine is mated.
void scoreText(int score, char* text, size_t size) {
  int mate = mateInMoves(score);
  if (mate != 0)
    snprintf(text, size, "mate %d", mate);
  else
    snprintf(text, size, "cp %d", score);
}

// The thinking line of each new best root move; UCI has no line for the others.
void uciThinking(const SearchReport& r) {
  if (r.kind != REPORT_BEST_LINE) return;
  long long cs = r.centiseconds;
  unsigned long long nodes = r.nodes;
  unsigned long long nps = nodes * 100 / unsigned(cs > 0 ? cs : 1);
  char score[32];
  scoreText(r.score, score, sizeof score);
  std::string pv = r.line;
  while (!pv.empty() && pv.back() == ' ') pv.pop_back();
  printf("info depth %d score %s nodes %llu nps %llu time %lld pv %s\n", r.depth, score, nodes, nps,
         cs * 10, pv.c_str());
  logLine("info depth %d score %s nodes %llu nps %llu time %lld pv %s", r.depth, score, nodes, nps,
          cs * 10, pv.c_str());
}

// The user played the move pondered on: from now on the go's own limits hold, its time
// counted from here.
void ponderHit() {
  if (!pondering) return;
  pondering = false;
  if (clockAfterPonder) {
    long long pondered = searchCentiseconds();
    timeAllotment += pondered;
    timeBound += pondered;
    noTimeLimit = false;
  }
  waitingForStop = false;
}

// Lines held before this go was run, that is lines that came after it: the search
// examines them first, as if they arrived while it ran.
int replayCount = 0;
// Once a go waits, everything after it waits too: a stop then is that go's.
bool goHeld = false;

void holdLine(const char* line, const char* word) {
  holdUciLine(line);
  if (strcmp(word, "go") == 0) goHeld = true;
}

// The next line for the search to examine; false when none is there (and block is off).
bool lineForSearch(char* line, bool block) {
  if (replayCount > 0) {
    replayCount--;
    bool tooLong;
    return nextUciLine(line, &tooLong);
  }
  if (!block && !inputWaiting()) return false;
  // With the queue full the input stays unread until the search ends.
  if (heldUciLineCount() >= UCI_MAX_HELD_LINES) return false;
  bool tooLong;
  if (!readUciInputLine(line, &tooLong)) strcpy(line, "quit");
  return true;
}

// A command line that comes while searching (or while waiting for stop): true when
// the search (or the wait) is to end. isready is answered at once unless commands
// wait before it; stop ends the search and quit ends it with nothing after it; any
// other command waits for the search to end, and once a go waits, all that follows
// waits behind it.
bool commandWhileSearching(bool block) {
  static char line[UCI_LINE_SIZE], copy[UCI_LINE_SIZE];
  static char* tokens[UCI_MAX_TOKENS];
  // Once stopped, what follows is read after the bestmove.
  if (stopped) return true;
  if (!lineForSearch(line, block)) return false;
  strcpy(copy, line);
  int count = splitTokens(copy, tokens, UCI_MAX_TOKENS);
  if (count == 0) return false;
  const char* word = tokens[0];
  bool waiting = heldUciLineCount() > replayCount;
  if (goHeld) {
    holdLine(line, word);
  } else if (strcmp(word, "quit") == 0) {
    dropHeldUciLines();
    holdUciLine(line);
    replayCount = 0;
    stopped = true;
    return true;
  } else if (strcmp(word, "stop") == 0) {
    stopped = true;
    return true;
  } else if (strcmp(word, "isready") == 0 && !waiting) {
    printf("readyok\n");
  } else if (strcmp(word, "ponderhit") == 0 && !waiting) {
    ponderHit();
  } else if (strcmp(word, "debug") != 0 && strcmp(word, "register") != 0) {
    holdLine(line, word);
  }
  return false;
}

bool inputDuringSearch() { return commandWhileSearching(false); }

// After the search of an infinite or ponder go: nothing is played before stop.
void waitForStop() {
  while (waitingForStop && !stopped) {
    if (commandWhileSearching(true)) return;
  }
}

bool readNumber(const char* text, long long* value) {
  if (!text) return false;
  char* end;
  errno = 0;
  long long v = strtoll(text, &end, 10);
  if (end == text || *end || errno == ERANGE) return false;
  *value = v;
  return true;
}

bool isMoveText(const char* word) {
  size_t n = strlen(word);
  return (n == 4 || n == 5) && word[0] >= 'a' && word[0] <= 'h' && word[1] >= '1' &&
         word[1] <= '8' && word[2] >= 'a' && word[2] <= 'h' && word[3] >= '1' && word[3] <= '8';
}

// UCI's clock in milliseconds to the search's in centiseconds; a positive time however
// small is some time.
long long centiseconds(long long ms) { return ms <= 0 ? 0 : ms < 10 ? 1 : ms / 10; }

void setSearchLimits(const GoRequest& go) {
  long long clock = go.time[sideToMove], increment = go.increment[sideToMove];
  bool clockGiven = clock >= 0, moveTimeGiven = go.moveTime >= 0;
  maxSearchDepth = go.depth;
  nodeLimit = go.nodes;
  // movetime 0 still asks for a move: the least time there is.
  givenClock = {centiseconds(clock), centiseconds(increment), go.movesToGo,
                moveTimeGiven ? std::max(centiseconds(go.moveTime), 1LL) : 0};
  givenClockSet = true;
  clockAfterPonder = clockGiven || moveTimeGiven;
  noTimeLimit = go.infinite || go.ponder || !clockAfterPonder;
  pondering = go.ponder;
  waitingForStop = go.infinite || go.ponder;
  stopped = false;
  replayCount = heldUciLineCount();
  goHeld = false;
}

void clearSearchLimits() {
  maxSearchDepth = 0;
  nodeLimit = 0;
  givenClockSet = false;
  noTimeLimit = false;
  pondering = waitingForStop = false;
  replayCount = 0;
}

// 0000, the null move, when there was no legal move to play.
void printBestMove(Move move) {
  char text[8] = "0000";
  if (move) moveTextWithPromotion(move, text);
  printf("bestmove %s\n", text);
  logLine("My move: %s", text);
}

}  // namespace

GoRequest parseGo(char** tokens, int count) {
  GoRequest go;
  go.time[WHITE] = go.time[BLACK] = -1;
  go.increment[WHITE] = go.increment[BLACK] = -1;
  go.movesToGo = 0;
  go.moveTime = -1;
  go.depth = 0;
  go.nodes = 0;
  go.infinite = go.ponder = false;
  for (int i = 0; i < count; i++) {
    const char* word = tokens[i];
    if (strcmp(word, "infinite") == 0) {
      go.infinite = true;
      continue;
    }
    if (strcmp(word, "ponder") == 0) {
      go.ponder = true;
      continue;
    }
    if (strcmp(word, "searchmoves") == 0) {
      while (i + 1 < count && isMoveText(tokens[i + 1])) i++;
      uciInfoString("searchmoves is not supported: all moves are searched");
      continue;
    }
    static const char* const numbered[] = {"wtime",    "btime", "winc",  "binc", "movestogo",
                                           "movetime", "depth", "nodes", "mate"};
    int which = -1;
    for (int k = 0; k < 9 && which < 0; k++)
      if (strcmp(word, numbered[k]) == 0) which = k;
    if (which < 0) continue;  // unknown tokens are passed over
    long long v;
    if (!readNumber(i + 1 < count ? tokens[i + 1] : nullptr, &v)) {
      uciInfoString("go %s without a number: ignored", word);
      continue;
    }
    i++;
    switch (which) {
      case 0: go.time[WHITE] = v < 0 ? 0 : v; break;
      case 1: go.time[BLACK] = v < 0 ? 0 : v; break;
      case 2: go.increment[WHITE] = v; break;
      case 3: go.increment[BLACK] = v; break;
      case 4: go.movesToGo = v < 0 ? 0 : v > 10000 ? 10000 : int(v); break;
      case 5: go.moveTime = v < 0 ? 0 : v; break;
      case 6: go.depth = v < 1 ? 1 : v > MAX_PLY - 1 ? MAX_PLY - 1 : int(v); break;
      case 7: go.nodes = v < 1 ? 1 : uint64_t(v); break;
      case 8: uciInfoString("go mate is searched as an ordinary search"); break;
    }
  }
  return go;
}

void runGo(const GoRequest& go, bool book) {
  setSearchLimits(go);
  logGameGoesOn();
  dumpBoardToLog(pos.board);
  logLine("%s", "");
  Move best = 0;
  static MoveList legal;
  if (generateLegalMoves(1, sideToMove, legal) == 0) {
    printf("info depth 0 score %s\n", inCheck(sideToMove) ? "mate 0" : "cp 0");
  } else {
    clearTableUnlessKept();
    searchStart = nowCentiseconds();
    int score = book ? think(sideToMove) : searchPosition(sideToMove);
    if (score == BOOK_SCORE) uciInfoString("book move");
    best = pvTable[1][0].move;
  }
  waitForStop();
  printBestMove(best);
  clearSearchLimits();
}

void installUciSearchHooks() {
  searchListener = uciThinking;
  searchInputHook = inputDuringSearch;
}

void removeUciSearchHooks() {
  listenToSearch();
  searchInputHook = nullptr;
}
