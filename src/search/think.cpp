// The thinking driver: book, iterative deepening, aspiration windows, output.
#include "search/think.h"

#include <cinttypes>
#include <cstdlib>

#include "book/bookchoice.h"
#include "common/exchangesort.h"
#include "common/gamelog.h"
#include "common/input.h"
#include "common/settings.h"
#include "eval/evaluate.h"
#include "position/legalmoves.h"
#include "position/makemove.h"
#include "position/movetext.h"
#include "position/position.h"
#include "search/alphabeta.h"
#include "search/matescore.h"
#include "search/modernsearch.h"
#include "search/multipv.h"
#include "search/picker.h"
#include "search/pvline.h"
#include "search/rootsearch.h"
#include "search/score.h"
#include "search/searchreport.h"
#include "search/strength.h"
#include "search/timecontrol.h"
#include "search/tt.h"

namespace {

constexpr int ASPIRATION = 40;

int bestScore() { return pvTable[1][0].score; }

// The legal moves of the root, captures first, in generation order.
void buildRootList(int side) { generateLegalMoves(1, side, pos.moveLists[1]); }

// Highest score first; an entry moves up only past strictly lower scores.
void sortByScore(MoveList& list) {
  exchangeSort(list.entries, list.count, [](const ScoredMove& m) { return m.score; });
}

// The root's first order: the static value after each move, captures charged with
// the capturer.
void orderRootList(int side) {
  MoveList& list = pos.moveLists[1];
  for (int i = 0; i < list.count; i++) {
    ScoredMove& entry = list.entries[i];
    makeMove(1, entry, side);
    int v = evaluate();
    if (side == BLACK) v = -v;
    if (moveCaptured(entry.move) != 0) v -= pieceValue[movePiece(entry.move)];
    unmakeMove(entry, side);
    entry.score = v;
  }
  sortByScore(list);
}

void currentMoveText(char* text) {
  const MoveList& list = pos.moveLists[1];
  moveText(list.entries[list.current].move, text);
}

// A fail high or low on the root move just searched; current has already been moved
// back. The log has the line under every protocol.
void reportWindowFailure(ReportKind kind, const char* text) {
  if (quietSearch) return;
  const MoveList& list = pos.moveLists[1];
  int cs = int(searchCentiseconds());
  const char* sign = kind == REPORT_FAIL_HIGH ? "++" : "--";
  const char* mark = kind == REPORT_FAIL_HIGH ? "!" : "?";
  logLine("[%2d] (%2d/%d) n: %8" PRIu64 "  %5.2f        %s %s%s", iterationDepth, list.current + 2,
          list.count, nodeCount, cs / 100.0, sign, text, mark);
  SearchReport r = searchReportNow(kind);
  r.score = root_score;
  r.moveNumber = list.current + 2;
  r.moveCount = list.count;
  r.move = text;
  char hostText[8];
  moveTextWithPromotion(list.entries[list.current + 1].move, hostText);
  r.hostMove = hostText;
  sendSearchReport(r);
}

// The iteration ran to its end: its best line as it stands.
void reportIterationEnd() {
  if (!searchReportsWanted()) return;
  SearchReport r = searchReportNow(REPORT_ITERATION_END);
  r.line = principalVariationText();
  sendSearchReport(r);
}

}  // namespace

namespace {

// The first pass, or the only one: the aspiration window and at most one re-search.
void searchFirstPass(int side) {
  MoveList& list = pos.moveLists[1];
  list.current = -1;
  if (iterationDepth == 1) {
    root_alpha = -INFINITE_SCORE;
    root_beta = INFINITE_SCORE;
  } else {
    root_alpha = prev_root_score - ASPIRATION;
    root_beta = prev_root_score + ASPIRATION;
    if (!quietSearch) logLine("root_alpha = %d, root_beta = %d", root_alpha, root_beta);
  }
  root_score = rootSearch(iterationDepth, side, root_alpha, root_beta);

  char text[8];
  if (root_score >= root_beta) {
    root_alpha = root_beta - 1;
    root_beta = INFINITE_SCORE;
    currentMoveText(text);
    list.current--;
    reportWindowFailure(REPORT_FAIL_HIGH, text);
    root_score = rootSearch(iterationDepth, side, root_alpha, root_beta);
  } else if (root_score <= root_alpha && !timeUp && !abortFlag) {
    root_alpha = -INFINITE_SCORE;
    currentMoveText(text);
    list.current--;
    reportWindowFailure(REPORT_FAIL_LOW, text);
    root_score = rootSearch(iterationDepth, side, root_alpha, root_beta);
  }
}

}  // namespace

void runIteration(int side) {
  searchFirstPass(side);
  int passes = rootPassCount();
  if (passes <= 1) return;
  // Each later pass searches, with the full window, the moves not chosen yet.
  MoveList& list = pos.moveLists[1];
  int complete = 0;
  for (int k = 0; k < passes; k++) {
    if (k > 0) {
      rootPass = k;
      list.current = k - 1;
      root_alpha = -INFINITE_SCORE;
      root_beta = INFINITE_SCORE;
      int score = rootSearch(iterationDepth, side, root_alpha, root_beta);
      if (searchStopped()) break;
      keepPassLine(list, k, score);
    } else {
      if (searchStopped()) break;
      keepPassLine(list, 0, root_score);
    }
    complete = k + 1;
  }
  finishPasses(complete);
}

namespace {

// Input during the search: true when the search is to end; a "." asks for a status
// line instead.
bool handleInterruption() {
  int c = readChar();
  logLine("Interrompu pour: %c", c < 0 ? '?' : c);
  if (c != '.') {
    if (c >= 0) unreadChar(c);
    logLine("Abort est a true");
    return true;
  }
  char rest[WORD_SIZE];
  readLine(rest, sizeof rest);
  reportStatus();
  abortFlag = 0;
  return false;
}

// Whether the iterations end here: mate found, or nothing left to learn from deeper
// iterations.
bool settled() {
  // The modern table keeps mates of earlier searches, found along other paths; one ends
  // the iterations only once they reach its distance and this search has seen it.
  bool mateSeen = !modernSearchOn() || iterationDepth >= MATE_SCORE - std::abs(root_score) - 1;
  if (!analyzeMode && mateSeen) {
    if (root_score > MATE_FOUND) {
      sendSearchReport(searchReportNow(REPORT_MATE_FOUND));
      return true;
    }
    if (root_score < -MATE_FOUND) return true;
  }
  int moves = pos.moveLists[1].count;
  if (iterationDepth >= 40) return root_score == 0 || moves == 1;
  return moves == 1 && iterationDepth > 3;
}

// Iterative deepening on an ordered root list, until the clock, the depth limit,
// input or a settled result ends it. analysis: the search plays no move.
int deepen(int side, bool analysis) {
  MoveList& list = pos.moveLists[1];
  iterationDepth = 1;
  markSearchStart();
  startTimeAllotment();
  // Several lines in analysis; in play one decides, unless a level chooses among more.
  int levelLines = startLevel(analysis);
  planRootLines(analysis ? multiPvSetting : 1, levelLines, list.count);
  nodeCount = 0;
  lastPollCount = 0;
  evalCount = 0;
  if (modernSearchOn()) startModernSearch();
  // A legal move stands as the result before anything is searched.
  pvTable[1][0].move = list.count > 0 ? list.entries[0].move : 0;
  pvTable[1][0].score = 0;
  pvEnd[1] = 1;
  rootLineText = quietSearch ? std::string() : principalVariationText();

  Move lastBest = 0;
  int stableIterations = 0;
  for (;;) {
    runIteration(side);
    if (!searchStopped()) reportIterationEnd();
    // A front end's input hook has read the input already: the search just ends.
    if (abortFlag && (searchInputHook || handleInterruption())) break;
    if (settled()) break;
    if (modernSearchOn()) {
      stableIterations = pvTable[1][0].move == lastBest ? stableIterations + 1 : 0;
      lastBest = pvTable[1][0].move;
      if (!timeUp && !modernTimeForNextIteration(stableIterations)) timeUp = true;
    }
    sortByScore(list);
    prev_root_score = root_score;
    iterationDepth++;
    if (iterationDepth >= MAX_PLY || (timeUp && !analyzeMode)) break;
    if (maxSearchDepth > 0 && iterationDepth > maxSearchDepth) break;
  }
  iterationDepth--;
  return bestScore();
}

void prepareRoot(int side) {
  hits = 0;
  collisions = 0;
  Refutation = 0;
  pvsresearch = 0;
  buildRootList(side);
}

// A level plays the classic search whatever the Search setting: its budgets and lines
// were measured on it. The setting is back once the move is chosen.
int chooseMove(int side, bool fromBook) {
  // A search without a clock, or in analysis mode, plays no move: no level applies.
  bool analysis = analyzeMode || noTimeLimit;
  SearchStyle chosen = searchStyle;
  if (levelApplies(analysis)) setSearchStyle(SEARCH_CLASSIC);
  prepareRoot(side);
  ScoredMove bookMove;
  int score;
  if (fromBook && chooseBookMove(side, pos.moveLists[1], &bookMove)) {
    pvTable[1][0] = bookMove;
    score = BOOK_SCORE;
  } else {
    orderRootList(side);
    score = chooseLevelLine(deepen(side, analysis));
  }
  setSearchStyle(chosen);
  return score;
}

}  // namespace

int think(int side) { return chooseMove(side, true); }

int searchPosition(int side) { return chooseMove(side, false); }
