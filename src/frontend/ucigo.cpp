#include "frontend/ucigo.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/counters.h"
#include "common/gamelog.h"
#include "common/numbers.h"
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

// Depth of the last info line sent, the depth the line before bestmove gives.
int reportedDepth = 0;

// With several lines each says which it is (lineNumber from 1); one line, 0, is
// reported as it always was.
void printInfoLine(int depth, int lineNumber, const char* score, unsigned long long nodes,
                   long long ms, const char* pv) {
  unsigned long long nps = nodes * 1000 / (unsigned long long)(ms > 0 ? ms : 1);
  char line[24] = "";
  if (lineNumber > 0) snprintf(line, sizeof line, " multipv %d", lineNumber);
  printf("info depth %d%s score %s nodes %llu nps %llu time %lld pv %s\n", depth, line, score,
         nodes, nps, ms, pv);
  logLine("info depth %d%s score %s nodes %llu nps %llu time %lld pv %s", depth, line, score, nodes,
          nps, ms, pv);
}

// An info line with the whole search's nodes and time: each new best root move, each
// iteration's end and the line just before bestmove. UCI has no line for the others.
void uciThinking(const SearchReport& r) {
  if (r.kind != REPORT_BEST_LINE && r.kind != REPORT_ITERATION_END && r.kind != REPORT_FINAL)
    return;
  char score[32];
  scoreText(r.score, score, sizeof score);
  std::string pv = r.line;
  while (!pv.empty() && pv.back() == ' ') pv.pop_back();
  printInfoLine(r.depth, r.lineNumber, score, r.nodes, r.milliseconds, pv.c_str());
  reportedDepth = r.depth;
}

// A book move is no search: depth 0, no nodes, the move as its line.
void reportBookMove(Move move) {
  uciInfoString("book move");
  char text[8];
  moveTextWithPromotion(move, text);
  printInfoLine(0, 0, "cp 0", 0, searchMilliseconds(), text);
}

// The search as it ended, for the line just before bestmove: its best line at the
// depth last reported.
SearchReport finalReport() {
  SearchReport r = searchReportNow(REPORT_FINAL);
  r.depth = reportedDepth;
  r.line = principalVariationText();
  return r;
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
  return text && parseInteger(text, LLONG_MIN, LLONG_MAX, value);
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

namespace {

// The go words that take a number, and what each makes of it.
struct GoNumber {
  const char* word;
  void (*apply)(GoRequest& go, long long v);
};

const GoNumber GO_NUMBERS[] = {
    {"wtime", [](GoRequest& go, long long v) { go.time[WHITE] = v < 0 ? 0 : v; }},
    {"btime", [](GoRequest& go, long long v) { go.time[BLACK] = v < 0 ? 0 : v; }},
    {"winc", [](GoRequest& go, long long v) { go.increment[WHITE] = v; }},
    {"binc", [](GoRequest& go, long long v) { go.increment[BLACK] = v; }},
    {"movestogo",
     [](GoRequest& go, long long v) { go.movesToGo = v < 0       ? 0
                                                     : v > 10000 ? 10000
                                                                 : int(v); }},
    {"movetime", [](GoRequest& go, long long v) { go.moveTime = v < 0 ? 0 : v; }},
    {"depth",
     [](GoRequest& go, long long v) {
       go.depth = v < 1 ? 1 : v > MAX_PLY - 1 ? MAX_PLY - 1 : int(v);
     }},
    {"nodes", [](GoRequest& go, long long v) { go.nodes = v < 1 ? 1 : uint64_t(v); }},
    {"mate",
     [](GoRequest&, long long) { uciInfoString("go mate is searched as an ordinary search"); }},
};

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
      while (i + 1 < count && isMoveShaped(tokens[i + 1])) i++;
      uciInfoString("searchmoves is not supported: all moves are searched");
      continue;
    }
    const GoNumber* number = nullptr;
    for (const GoNumber& row : GO_NUMBERS)
      if (strcmp(word, row.word) == 0) number = &row;
    if (!number) continue;  // unknown tokens are passed over
    long long v;
    if (!readNumber(i + 1 < count ? tokens[i + 1] : nullptr, &v)) {
      uciInfoString("go %s without a number: ignored", word);
      continue;
    }
    i++;
    number->apply(go, v);
  }
  return go;
}

void runGo(const GoRequest& go, bool book) {
  setSearchLimits(go);
  logGameGoesOn();
  dumpBoardToLog(pos.board);
  logLine("%s", "");
  Move best = 0;
  int score = 0;
  static MoveList legal;
  bool searched = generateLegalMoves(1, sideToMove, legal) > 0;
  if (!searched) {
    printf("info depth 0 score %s\n", inCheck(sideToMove) ? "mate 0" : "cp 0");
  } else {
    clearTableUnlessKept();
    markSearchStart();
    reportedDepth = 0;
    // Analysis (infinite, ponder) searches even where the book knows the position, and
    // spends none of the book's draws.
    bool analysis = go.infinite || go.ponder;
    score = book && !analysis ? think(sideToMove) : searchPosition(sideToMove);
    best = pvTable[1][0].move;
  }
  waitForStop();
  if (searched && score == BOOK_SCORE)
    reportBookMove(best);
  else if (searched)
    uciThinking(finalReport());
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
