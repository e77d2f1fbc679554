// Start-up and the main loop: one word in, one reply or move line out.
#include <signal.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/gamelog.h"
#include "common/input.h"
#include "common/numbers.h"
#include "frontend/commands.h"
#include "frontend/datadir.h"
#include "frontend/engineoptions.h"
#include "frontend/game.h"
#include "frontend/thinkinglines.h"
#include "frontend/uci.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "search/bench.h"
#include "search/modernsearch.h"
#include "search/strength.h"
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
    "usage: tarvel [-h MEGABYTES] [-elo N] [-search NAME] [-log DIRECTORY | -nolog] [--help]\n"
    "       tarvel bench [modern] [DEPTH]     (the options before or after it)\n"
    "  -h MEGABYTES    transposition table size (default 1)\n"
    "  -elo N          play at the level N, 600 to 1800\n"
    "  -log DIRECTORY  write the game logs game.NNN there (default: the current directory;\n"
    "                  under UCI only with -log or the Game Log option)\n"
    "  -nolog          write no game logs\n"
    "  -search NAME    the search that plays: Classic (the default) or Modern\n"
    "  bench [DEPTH]   search the bench positions to DEPTH (1 to 59, default 7), print\n"
    "                  \"N nodes M nps\" last and exit (modern: the modern search's)\n"
    "Type xboard first to speak the xboard protocol, uci to speak UCI, or play at the\n"
    "console.\n";

// -log given (and no -nolog after it): the logs were asked for, also under UCI.
bool logsAsked = false;

// The log options are read before anything is logged, the table size after the banner.
void readLogOptions(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "--help") == 0) {
      printf("%s", USAGE);
      exit(0);
    }
    if (strcmp(argv[i], "-nolog") == 0) {
      turnLogsOff();
      logsAsked = false;
    }
    if (strcmp(argv[i], "-log") == 0 && i + 1 < argc) {
      setLogDirectory(argv[++i]);
      logsAsked = true;
    }
  }
}

// -elo N: the level from the start, for hosts that can only pass arguments.
void readLevel(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "-elo") != 0) continue;
    long long elo;
    if (i + 1 >= argc || !parseInteger(argv[i + 1], LEVEL_MIN_ELO, LEVEL_MAX_ELO, &elo, false) ||
        !setLevelElo(elo)) {
      fprintf(stderr, "-elo: a level from %d to %d expected\n", LEVEL_MIN_ELO, LEVEL_MAX_ELO);
      exit(1);
    }
    i++;
  }
}

// -search NAME picks the search; a missing or unknown name ends the program.
void readSearchStyle(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "-search") != 0) continue;
    if (i + 1 >= argc || setEngineOption("Search", argv[i + 1]) != nullptr) {
      fprintf(stderr, "-search: Classic or Modern expected\n");
      exit(1);
    }
    i++;
  }
}

// The size of the last -h, 1 without one.
long long tableSizeOption(int argc, char** argv) {
  long long megabytes = 1;
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "-h") != 0) continue;
    if (i + 1 >= argc) badTableSize();
    megabytes = leadingInteger(argv[++i]);
  }
  return megabytes;
}

// The words that are no option nor an option's value: bench and its depth, or words
// the console ignores.
std::vector<const char*> commandWords(int argc, char** argv) {
  std::vector<const char*> words;
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "-h") == 0 || strcmp(argv[i], "-log") == 0 ||
        strcmp(argv[i], "-elo") == 0 || strcmp(argv[i], "-search") == 0)
      i++;
    else if (strcmp(argv[i], "-nolog") != 0)
      words.push_back(argv[i]);
  }
  return words;
}

// The console prompt, then one word; false at the end of input.
bool readWord(char* word) {
  if (!xboardMode) printf(sideToMove == WHITE ? "Blanc (%d): " : "Noir (%d): ", pos.ply / 2 + 1);
  return readWordRaw(word, WORD_SIZE);
}

void mainLoop() {
  char word[WORD_SIZE], reply[REPLY_SIZE];
  for (bool first = true;; first = false) {
    fflush(stdout);
    if (!readWord(word)) return;
    bool uci = first && strcmp(word, "uci") == 0;
    // Runners start a UCI engine bare, game after game, in one directory: no log file
    // for each unless one was asked for. The first word would have created it.
    if (uci && !logsAsked) turnLogsOff();
    logLine("entree: %s", word);
    if (uci) {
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

// tarvel bench [depth], the options before, between or after: the bench on the
// table of -h (1 megabyte by default), then its figures in the form that distributed
// testers read, as the last line.
[[noreturn]] void benchAndExit(int argc, char** argv, const std::vector<const char*>& words) {
  long long depth = BENCH_DEFAULT_DEPTH;
  bool modern = words.size() >= 2 && strcmp(words[1], "modern") == 0;
  size_t at = modern ? 2 : 1;
  if (words.size() > at + 1 ||
      (words.size() == at + 1 && !parseInteger(words[at], 1, MAX_PLY - 1, &depth, false))) {
    fputs(USAGE, stderr);
    exit(1);
  }
  long long megabytes = tableSizeOption(argc, argv);
  setUpGameState();
  setvbuf(stdout, nullptr, _IONBF, 0);
  if (!createTable(megabytes, false)) badTableSize();
  // tarvel bench modern: the same bench for the modern search.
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
  homeDir = chooseDataDirectory(getenv("TARVELHOME"));
  readSearchStyle(argc, argv);
  std::vector<const char*> words = commandWords(argc, argv);
  if (!words.empty() && strcmp(words[0], "bench") == 0) benchAndExit(argc, argv, words);
  readLevel(argc, argv);
  setUpGameState();
  listenToSearch();
  setvbuf(stdout, nullptr, _IONBF, 0);
  installSignalHandlers();
  printf("%s", BANNER);
  printf("Copyright (C) the Tarvel developers; free software, without any warranty.\n");
  printf("Speaks the xboard protocol; type xboard first, or play at the console.\n\n");
  sizeTable(tableSizeOption(argc, argv));
  mainLoop();
  destroyTable();
  return 0;
}
