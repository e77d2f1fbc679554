// Start-up and the main loop: one word in, one reply or move line out.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/gamelog.h"
#include "common/input.h"
#include "frontend/commands.h"
#include "frontend/game.h"
#include "position/position.h"
#include "position/zobrist.h"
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

void readOptions(int argc, char** argv) {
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
  for (;;) {
    fflush(stdout);
    if (!readWord(word)) return;
    bool moved = handleInput(word, reply);
    if (!moved) {
      printf("%s\n", reply);
      fflush(stdout);
    } else if (!analyzeMode && !forceMode) {
      printf(xboardMode ? "move %s\n" : "\nMy move %s\n", reply);
    }
    clearTable();
    if (strcmp(word, "quit") == 0) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  chooseLogName();
  if (const char* home = getenv("TARVELHOME")) homeDir = home;
  setUpGameState();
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
