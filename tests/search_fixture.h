// Shared set-up of the search tests: the engine's tables, a board from FEN, quiet
// fixed-depth settings, the game log in a scratch file and a pipe as standard input.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/gamelog.h"
#include "common/input.h"
#include "frontend/commands.h"
#include "frontend/game.h"
#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/fen.h"
#include "position/makemove.h"
#include "position/movegen.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "search/alphabeta.h"
#include "search/rootsearch.h"
#include "search/think.h"
#include "search/timecontrol.h"
#include "search/tt.h"
#include "support/engine_setup.h"
#include "support/run_program.h"

inline void initEngineOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  setUpEngineOnce();
  testing::internal::CaptureStdout();
  createTable(1);
  testing::internal::GetCapturedStdout();
}

// Board from fen, empty table and search memory, protocol mode without time limit.
inline int setUpSearch(const char* fen) {
  initEngineOnce();
  int side = WHITE;
  EXPECT_TRUE(setBoardFromFen(fen, &side)) << fen;
  clearTable();
  memset(pos.killers, 0, sizeof pos.killers);
  memset(pos.hashMoves, 0, sizeof pos.hashMoves);
  memset(pvTable, 0, sizeof pvTable);
  memset(pvEnd, 0, sizeof pvEnd);
  xboardMode = true;
  postOutput = true;
  analyzeMode = false;
  quietSearch = false;
  pollingOff = true;
  maxSearchDepth = 0;
  fixedMoveTime = 0;
  movesPerControl = 80;
  clockIncrement = 0;
  engineClock = 100000000;
  return side;
}

inline std::string moveString(Move m) {
  char text[8];
  moveText(m, text);
  return text;
}

inline std::string bestMoveText() { return moveString(pvTable[1][0].move); }

// The game log goes to a fresh file; logLines reads it back.
inline void logToScratch() { GameLog = makeScratchDir() + "/game.001"; }
inline std::vector<std::string> logLines() { return splitLines(readFile(GameLog)); }

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

// A pipe in place of file descriptor 0 for the lifetime of the object.
class PipeStdin {
 public:
  PipeStdin() {
    savedFd_ = dup(0);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    dup2(fds[0], 0);
    close(fds[0]);
    writeFd_ = fds[1];
    inputFromStdin();
  }
  ~PipeStdin() {
    close(writeFd_);
    dup2(savedFd_, 0);
    close(savedFd_);
  }
  void write(const std::string& text) {
    EXPECT_EQ(::write(writeFd_, text.data(), text.size()), ssize_t(text.size()));
  }

 private:
  int savedFd_;
  int writeFd_;
};
