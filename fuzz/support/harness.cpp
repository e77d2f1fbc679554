/*
 * Readies the engine's process-wide state for fuzzing and brackets each input. The one-time setup
 * must come first: it fills the scratch path, the launch directory's descriptor and the saved keys
 * that the other functions use. The start call then resets the game and enters the scratch
 * directory, and the end call goes back through the descriptor.
 */
#include "support/harness.h"

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/counters.h"
#include "common/gamelog.h"
#include "common/settings.h"
#include "frontend/game.h"
#include "position/zobrist.h"
#include "search/timecontrol.h"
#include "search/tt.h"

namespace {

std::string scratch;
int launchDir = -1;
uint64_t savedKeys[12][64];

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

// libFuzzer ends with exit(), so the scratch directory goes at exit.
void removeScratch() {
  // Contents are visited before their directory, since remove takes only an empty one, and
  // symbolic links are not followed out of the scratch tree.
  if (!scratch.empty()) nftw(scratch.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

void setUpFuzzing() {
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvel-fuzz-XXXXXX";
  char path[4096];
  std::snprintf(path, sizeof path, "%s", templ.c_str());
  launchDir = open(".", O_RDONLY | O_DIRECTORY);
  // mkdtemp writes the final name over the X's in path, so scratch is taken from path afterwards,
  // not from templ.
  if (!mkdtemp(path) || launchDir < 0) {
    std::perror("scratch directory");
    std::abort();
  }
  scratch = path;
  std::atexit(removeScratch);
  int devNull = open("/dev/null", O_WRONLY);
  if (devNull >= 0) dup2(devNull, 1);
  setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  turnLogsOff();
  setUpEngineOnce();
  // Copied only after the engine's setup, so restoreKeys brings back the keys of that moment.
  std::memcpy(savedKeys, ZobristKeys, sizeof savedKeys);
  createTable(1);
  resetGame();
}

void startInput() {
  resetGame();
  createTable(1, false);
  if (chdir(scratch.c_str()) != 0) std::abort();
}

void endInput() {
  if (fchdir(launchDir) != 0) std::abort();
}

uint64_t handleWordWithLimits(const char* word, char* reply) {
  maxSearchDepth = 1;
  fixedMoveTime = 1;
  nodeLimit = 256;
  // A search leaves its count of nodes behind; analysis runs after commands too.
  nodeCount = 0;
  handleInput(word, reply);
  return nodeCount;
}

void restoreKeys() { std::memcpy(ZobristKeys, savedKeys, sizeof savedKeys); }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setUpFuzzing();
  return 0;
}

FILE* memoryFile(const uint8_t* data, size_t size) {
  // fmemopen refuses a buffer of no bytes; /dev/null reads as empty.
  if (size == 0) return std::fopen("/dev/null", "rb");
  // The cast only satisfies the signature: a stream opened for reading does not write to the
  // buffer.
  return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}
