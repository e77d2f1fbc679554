// Start-up and the main loop: one word in, one reply or move line out.
#include <signal.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/gamelog.h"
#include "common/input.h"
#include "frontend/commands.h"
#include "frontend/game.h"
#include "frontend/thinkinglines.h"
#include "frontend/uci.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "search/bench.h"
#include "search/modernsearch.h"
#include "search/timecontrol.h"
#include "search/tt.h"

namespace {

void onSignal(int) { abortFlag = 1; }

void installSignalHandlers() {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  // Restarted reads keep a signal during the blocking read from looking like end of input.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

bool isWholeNumber(const char* text, long long* value) {
  if (!*text || strlen(text) > 9) return false;
  for (const char* p = text; *p; p++)
    if (*p < '0' || *p > '9') return false;
  *value = atoll(text);
  return true;
}

[[noreturn]] void badTableSize() {
  printf("\nMauvaise largeur de table.");
  exit(1);
}

void sizeTable(long long megabytes) {
  // No machine this runs on has a terabyte to give; larger figures are typing errors.
  if (megabytes <= 0 || megabytes > (1LL << 20) || !createTable(megabytes)) badTableSize();
  clearTable();
}

const char* const USAGE =
    "usage: tarvel [-h MEGABYTES] [-log DIRECTORY | -nolog] [-search NAME] [--help]\n"
    "       tarvel bench [DEPTH]\n"
    "       tarvel bench modern [DEPTH]\n"
    "  -h MEGABYTES    transposition table size (default 1)\n"
    "  -log DIRECTORY  write the game logs game.NNN there (default: the current directory)\n"
    "  -nolog          write no game logs\n"
    "  -search NAME    the search that plays: Classic (the default) or Modern\n"
    "  bench [DEPTH]   search the bench positions to DEPTH (1 to 59, default 7), print\n"
    "                  \"N nodes M nps\" last and exit (modern: the modern search's)\n"
    "Type xboard first to speak the xboard protocol, uci to speak UCI, or play at the\n"
    "console.\n";

// The log options are read before anything is logged, the table size after the banner.
void readLogOptions(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "--help") == 0) {
      printf("%s", USAGE);
      exit(0);
    }
    if (strcmp(argv[i], "-nolog") == 0) turnLogsOff();
    if (strcmp(argv[i], "-log") == 0 && i + 1 < argc) setLogDirectory(argv[++i]);
  }
}

// -search NAME picks the search; a missing or unknown name ends the program.
void readSearchStyle(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "-search") != 0) continue;
    SearchStyle style;
    if (i + 1 >= argc || !parseSearchStyle(argv[i + 1], &style)) {
      printf("\nUnknown search: %s (Classic or Modern)\n", i + 1 < argc ? argv[i + 1] : "");
      exit(1);
    }
    setSearchStyle(style);
  }
}

void readOptions(int argc, char** argv) {
  readSearchStyle(argc, argv);
  bool created = false;
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "-h") != 0) continue;
    if (i + 1 >= argc) badTableSize();
    sizeTable(leadingInteger(argv[i + 1]));
    created = true;
  }
  if (!created) sizeTable(1);
}

// The console prompt, then one word; false at the end of input.
bool readWord(char* word) {
  if (!xboardMode) printf(sideToMove == WHITE ? "Blanc (%d): " : "Noir (%d): ", pos.ply / 2 + 1);
  if (!readWordRaw(word, WORD_SIZE)) return false;
  logLine("entree: %s", word);
  return true;
}

void mainLoop() {
  char word[WORD_SIZE], reply[REPLY_SIZE];
  for (bool first = true;; first = false) {
    fflush(stdout);
    if (!readWord(word)) return;
    if (first && strcmp(word, "uci") == 0) {
      // The prompt has no newline: the UCI lines start on a line of their own.
      printf("\n");
      runUci();
      return;
    }
    bool moved = handleInput(word, reply);
    if (!moved) {
      printf("%s\n", reply);
      fflush(stdout);
    } else if (!analyzeMode && !forceMode) {
      printf(xboardMode ? "move %s\n" : "\nMy move %s\n", reply);
    }
    clearTableUnlessKept();
    if (strcmp(word, "quit") == 0) return;
  }
}

// tarvel bench [depth]: the bench on a 1-megabyte table, then its figures in the form
// that distributed testers read, as the last line.
[[noreturn]] void benchAndExit(int argc, char** argv) {
  long long depth = BENCH_DEFAULT_DEPTH;
  // tarvel bench modern [depth]: the same bench for the modern search.
  bool modern = argc >= 3 && strcmp(argv[2], "modern") == 0;
  if (modern) {
    argv++;
    argc--;
  }
  if (argc > 3 || (argc == 3 && !isWholeNumber(argv[2], &depth)) || depth < 1 ||
      depth > MAX_PLY - 1) {
    fputs(USAGE, stderr);
    exit(1);
  }
  setUpGameState();
  setvbuf(stdout, nullptr, _IONBF, 0);
  if (!createTable(1, false)) exit(1);
  if (modern) setSearchStyle(SEARCH_MODERN);
  uint64_t nodesPerSecond = 0;
  uint64_t nodes = runBench(int(depth), &nodesPerSecond);
  printf("%" PRIu64 " nodes %" PRIu64 " nps\n", nodes, nodesPerSecond);
  destroyTable();
  exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  readLogOptions(argc, argv);
  chooseLogName();
  if (const char* home = getenv("TARVELHOME")) homeDir = home;
  if (argc >= 2 && strcmp(argv[1], "bench") == 0) benchAndExit(argc, argv);
  setUpGameState();
  listenToSearch();
  setvbuf(stdout, nullptr, _IONBF, 0);
  installSignalHandlers();
  printf("%s", BANNER);
  printf("Copyright (C) the Tarvel developers; free software, without any warranty.\n");
  printf("Speaks the xboard protocol; type xboard first, or play at the console.\n\n");
  readOptions(argc, argv);
  mainLoop();
  destroyTable();
  return 0;
}
