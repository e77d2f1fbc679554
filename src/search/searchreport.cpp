/*
 * Fills reports from the search's live counters and calls the front end's listener directly,
 * unless there is none or the search is quiet.
 */
#include "search/searchreport.h"

#include "common/counters.h"
#include "common/settings.h"
#include "search/pv.h"
#include "search/searchclock.h"

void (*searchListener)(const SearchReport& report);

SearchReport searchReportNow(ReportKind kind) {
  // Value-initialised, so fields the caller leaves alone read as zero or empty.
  SearchReport r{};
  r.kind = kind;
  r.depth = iterationDepth;
  r.score = pvTable[1][0].score;
  r.centiseconds = searchCentiseconds();
  r.milliseconds = searchMilliseconds();
  r.milliseconds = searchMilliseconds();
  r.nodes = nodeCount;
  return r;
}

void sendSearchReport(const SearchReport& report) {
  if (searchReportsWanted()) searchListener(report);
}

bool searchReportsWanted() { return searchListener && !quietSearch; }
