// The one door between the search and the dialogue: the search hands plain records
// of what it found to the listener the front end in use installed, and each protocol
// writes its own lines from them.
#pragma once

#include <cstdint>
#include <string>

enum ReportKind {
  REPORT_ROOT_MOVE,      // the search starts on a root move
  REPORT_BEST_LINE,      // a new best root move, with its line
  REPORT_FAIL_HIGH,      // the aspiration window failed high on a root move
  REPORT_FAIL_LOW,       // ... or low
  REPORT_STATUS,         // the answer to a status request during the search
  REPORT_MATE_FOUND,     // the search ends on a mate it found for the engine
  REPORT_ITERATION_END,  // an iteration is complete
  REPORT_FINAL,          // the search is over
};

struct SearchReport {
  ReportKind kind;
  int depth;               // the iteration's depth
  int score;               // for the side to move, centipawns or a mate score
  long long centiseconds;  // since the search began
  long long milliseconds;  // the same to the millisecond
  uint64_t nodes;          // since the search began
  int moveNumber;          // the root move's place in the root list, from 1
  int moveCount;           // moves in the root list
  int lineNumber;          // best line: its place among several lines, from 1; 0 for one
  std::string line;        // best line: its moves; status: the last best line
  std::string move;        // fail high or low: the root move, as the console writes it
  std::string hostMove;    // ... and as a host reads it, promotion letter included
};

// Installed by the front end in use; without one the search reports nothing. The
// search reports nothing either while quietSearch is on.
extern void (*searchListener)(const SearchReport& report);

// A report of the given kind with the search's depth, best score, time and nodes as
// they stand; the caller fills what else its kind carries.
SearchReport searchReportNow(ReportKind kind);
// Hands it to the listener, if there is one.
void sendSearchReport(const SearchReport& report);
// Whether reports are wanted at all: a listener, and the search not quiet.
bool searchReportsWanted();
