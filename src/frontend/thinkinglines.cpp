/*
 * Turns each report of the search into a line of text on stdout, in the console's or xboard's
 * layout. The search calls hostThinking through searchListener, and xboardMode then picks the
 * writer. Iteration ends and the final report print nothing in either layout.
 */
#include "frontend/thinkinglines.h"

#include <cinttypes>
#include <cstdio>

#include "common/gamelog.h"
#include "common/settings.h"
#include "search/matescore.h"

namespace {

// In analysis both dialects show the progress through the root moves as xboard's
// status line does.
void printAnalysisProgress(const SearchReport& r) {
  // The third number is the root moves left after the current one: at move 5 of 30 it prints 25,
  // then the total 30.
  printf("stat01: %d %" PRIu64 " %d %d %d\n", int(r.centiseconds), r.nodes, r.depth,
         r.moveCount - r.moveNumber, r.moveCount);
}

}  // namespace

void consoleThinking(const SearchReport& r) {
  double seconds = r.centiseconds / 100.0;
  switch (r.kind) {
    case REPORT_ROOT_MOVE:
      // The progress line has no newline, so the next line's \r overwrites it; it shows at once
      // because main leaves stdout unbuffered.
      if (analyzeMode)
        printAnalysisProgress(r);
      else
        printf("\r [%d] (%2d/%d)", r.depth, r.moveNumber, r.moveCount);
      break;
    case REPORT_BEST_LINE:
      printf("\r [%d] (%2d/%d)  n: %8" PRIu64 " %5.2f   % 7.2f %s\n", r.depth, r.moveNumber,
             r.moveCount, r.nodes, seconds, r.score / 100.0, r.line.c_str());
      break;
    case REPORT_FAIL_HIGH:
      printf("\r [%d] (%2d/%d)  n: %8" PRIu64 "  %5.2f        ++ %s!\n", r.depth, r.moveNumber,
             r.moveCount, r.nodes, seconds, r.move.c_str());
      break;
    case REPORT_FAIL_LOW:
      printf("\r [%d] (%2d/%d)  n: %8" PRIu64 "  %5.2f       --  %s?\n", r.depth, r.moveNumber,
             r.moveCount, r.nodes, seconds, r.move.c_str());
      break;
    case REPORT_STATUS:
      printf("%d %d %d %" PRIu64 " %s\n", r.depth, r.score, int(r.centiseconds), r.nodes,
             r.line.c_str());
      break;
    case REPORT_MATE_FOUND: printf("Mate\n"); break;
    case REPORT_ITERATION_END:
    case REPORT_FINAL: break;
  }
}

void xboardThinking(const SearchReport& r) {
  // Thinking output waits for post (xboard sets it off); the progress of an analysis
  // and the answer to a status request are no thinking lines.
  if (!postOutput && r.kind != REPORT_ROOT_MOVE && r.kind != REPORT_STATUS) return;
  // xboard's lines carry whole centiseconds, where the console shows seconds: 1234 here is 12.34
  // there.
  int cs = int(r.centiseconds);
  switch (r.kind) {
    case REPORT_ROOT_MOVE:
      if (analyzeMode) printAnalysisProgress(r);
      break;
    case REPORT_BEST_LINE:
      printf("%d %d %d %" PRIu64 " %s\n", r.depth, xboardScore(r.score), cs, r.nodes,
             r.line.c_str());
      // The log keeps the console's units, seconds and score / 100 without xboardScore. With post
      // off the early return skips this too, so such lines are not logged.
      logLine("[%2d] (%2d/%d) n: %8" PRIu64 "  %5.2f   % 7.2f %s", r.depth, r.moveNumber,
              r.moveCount, r.nodes, r.centiseconds / 100.0, r.score / 100.0, r.line.c_str());
      break;
    case REPORT_FAIL_HIGH:
    case REPORT_FAIL_LOW:
      printf("%d %d %d %" PRIu64 " %s%s\n", r.depth, xboardScore(r.score), cs, r.nodes,
             r.hostMove.c_str(), r.kind == REPORT_FAIL_HIGH ? "!" : "?");
      break;
    case REPORT_STATUS:
      printf("%d %d %d %" PRIu64 " %s\n", r.depth, xboardScore(r.score), cs, r.nodes,
             r.line.c_str());
      break;
    case REPORT_MATE_FOUND: printf("Mate\n"); break;
    case REPORT_ITERATION_END:
    case REPORT_FINAL: break;
  }
}

void hostThinking(const SearchReport& report) {
  // The mode is read at each report, so a change of xboardMode needs no new listener.
  if (xboardMode)
    xboardThinking(report);
  else
    consoleThinking(report);
}

// Also called when the UCI dialogue ends, to replace its own listener.
void listenToSearch() { searchListener = hostThinking; }
