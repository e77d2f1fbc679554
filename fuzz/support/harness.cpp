#include "support/harness.h"

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/booklookup.h"
#include "frontend/commands.h"
#include "frontend/game.h"
#include "frontend/gamelog.h"
#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/makemove.h"
#include "position/movegen.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "search/timecontrol.h"
#include "search/tt.h"

namespace {

std::string scratch;
int launchDir = -1;
uint64_t savedKeys[12][64];
const Position* freshGame = nullptr;

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

// libFuzzer ends with exit(), so the scratch directory goes at exit.
void removeScratch() {
  if (!scratch.empty()) nftw(scratch.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

void setUpFuzzing() {
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvel-fuzz-XXXXXX";
  char path[4096];
  std::snprintf(path, sizeof path, "%s", templ.c_str());
  launchDir = open(".", O_RDONLY | O_DIRECTORY);
  if (!mkdtemp(path) || launchDir < 0) {
    std::perror("scratch directory");
    std::abort();
  }
  scratch = path;
  std::atexit(removeScratch);
  int devNull = open("/dev/null", O_WRONLY);
  if (devNull >= 0) dup2(devNull, 1);
  setvbuf(stdout, nullptr, _IONBF, 0);
  GameLog.clear();
  buildBitScanTable();
  generateKeys();
  std::memcpy(savedKeys, ZobristKeys, sizeof savedKeys);
  createTable(1);
  newGame();
  deriveFromBoard();
  freshGame = new Position(pos);
  resetGame();
}

const std::string& scratchDir() { return scratch; }

void enterScratch() {
  if (chdir(scratch.c_str()) != 0) std::abort();
}

void leaveScratch() {
  if (fchdir(launchDir) != 0) std::abort();
}

void resetGame() {
  // A copy of the set-up game costs a fraction of building the attack tables again.
  pos = *freshGame;
  sideToMove = WHITE;
  engineToMove = false;
  setupPly = 0;
  xboardMode = forceMode = analyzeMode = editMode = editColourWhite = false;
  postOutput = whisperOn = true;
  engineClock = 30000;
  movesPerControl = 80;
  fixedMoveTime = 0;
  maxSearchDepth = 0;
  abortFlag = 0;
  homeDir.clear();
  GameLog.clear();
  clearTable();
}

void restoreKeys() { std::memcpy(ZobristKeys, savedKeys, sizeof savedKeys); }

std::string writeScratchFile(const char* name, const uint8_t* data, size_t size) {
  std::string path = scratch + "/" + name;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}

void legalMoves(int searchPly, int side, MoveList& list) {
  list.count = list.current = 0;
  generateCaptures(searchPly, side, list);
  generateQuiets(list, side);
  int kept = 0;
  for (int i = 0; i < list.count; i++) {
    makeMove(searchPly, list.entries[i], side);
    bool legal = !inCheck(side);
    unmakeMove(list.entries[i], side);
    if (legal) list.entries[kept++] = list.entries[i];
  }
  list.count = kept;
}

FILE* memoryFile(const uint8_t* data, size_t size) {
  // fmemopen refuses a buffer of no bytes; /dev/null reads as empty.
  if (size == 0) return std::fopen("/dev/null", "rb");
  return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

void removeGameLog() {
  // Each go starts game.NNN one above the highest there, from game.001 on.
  if (!GameLog.empty()) {
    int last = std::atoi(GameLog.c_str() + GameLog.size() - 3);
    for (int n = 1; n <= last; n++) {
      char name[32];
      std::snprintf(name, sizeof name, "/game.%03d", n);
      std::remove((scratch + name).c_str());
    }
  }
  GameLog.clear();
}
