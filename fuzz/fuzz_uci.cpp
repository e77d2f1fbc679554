// A UCI session built from the input, one command line at a time: after "uci", each
// pair of bytes chooses the next line. The game grows one move at a time through
// "position startpos|fen ... moves ..." lines whose moves come from the position in
// play (now and then a move that is no move, which the engine must refuse and keep
// the position it had); go lines with depths, node counts, move times and clocks,
// isready, ucinewgame, setoption and stray words come between. After every line
// the hash key must be that of the board.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/counters.h"
#include "common/input.h"
#include "frontend/gamestate.h"
#include "frontend/uci.h"
#include "position/movegen.h"
#include "position/movetext.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "support/harness.h"

namespace {

// An input ends after this many go lines (each a search of one ply, or cut at its
// first poll) or INPUT_NODES, or after this many lines in all: each position line
// plays its game again from the start, as hosts send it.
constexpr int SEARCHES = 2;
constexpr int LINES = 20;

const char* const BASES[] = {
    "startpos",
    "fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "fen 4k3/1P6/8/8/8/8/6p1/4K3 w - - 0 1",
    "fen 7k/8/8/8/8/8/8/R6K w - - 99 80",
    "fen 4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
    "fen k7/8/1K6/8/8/8/8/6Q1 w - - 0 1",
    "fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
};

// Searches of one ply with their limits besides (node counts and clocks alone let a
// search run on), and infinite and ponder, which the end of the input stops.
const char* const GOES[] = {
    "go depth 1",
    "go nodes 300 depth 1",
    "go nodes 1",
    "go movetime 1 depth 1",
    "go wtime 20 btime 20 winc 1 binc 1 depth 1",
    "go wtime 0 btime 0 depth 1",
    "go movestogo 1 wtime 5 btime 5 depth 1",
    "go infinite",
    "go ponder depth 1",
    "go depth x depth 1",
    "go searchmoves e2e4 d2d4 depth 1",
    "go mate 1 depth 1",
};

const char* const OTHERS[] = {
    "isready",
    "ucinewgame",
    "stop",
    "ponderhit",
    "debug on",
    "register later",
    "setoption name Hash value 2",
    "setoption name Hash value 0",
    "setoption name Hash value 99999999999",
    "setoption name OwnBook value false",
    "setoption name OwnBook value true",
    "setoption name Clear Hash",
    "setoption name Nonsense value 1",
    "setoption",
    "position",
    "position moves e2e4",
    "joho isready",
    "uci",
    "",
};

template <typename T, size_t N>
const char* pick(const T (&table)[N], int b) {
  return table[b % N];
}

struct Session {
  const uint8_t* data;
  size_t size, at;
  int searches, lines;
  uint64_t nodes;
  std::string base;
  std::vector<std::string> moves;
};

int nextByte(Session& s) { return s.at < s.size ? s.data[s.at++] : 0; }

void fail(const char* what, const std::string& line) {
  std::fprintf(stderr, "%s after \"%s\"\n", what, line.c_str());
  std::abort();
}

// One command line through the dialogue, which ends with the input.
void playLine(const std::string& line) {
  std::string text = line + "\n";
  inputFromMemory(text.data(), text.size());
  runUci();
  inputFromMemory(nullptr, 0);
  if (pos.hashKey != computeHashKey()) fail("hash key out of step", line);
}

std::string positionLine(const Session& s) {
  std::string line = "position " + s.base;
  if (!s.moves.empty()) line += " moves";
  for (const std::string& move : s.moves) line += " " + move;
  return line;
}

// The game one move longer: a move of the side to move (pseudo-legal, so now and then
// one the engine refuses), or a square pair that may be no move at all.
void extendGame(Session& s, int b) {
  static MoveList list;
  list.count = list.current = 0;
  generateCaptures(1, sideToMove, list);
  generateQuiets(list, sideToMove);
  char text[8];
  if (list.count == 0 || b % 23 == 0) {
    text[0] = char('a' + b % 8), text[1] = char('1' + b / 8 % 8);
    text[2] = char('a' + b / 3 % 8), text[3] = char('1' + b / 24 % 8), text[4] = 0;
  } else {
    moveTextWithPromotion(list.entries[b % list.count].move, text);
  }
  uint64_t key = pos.hashKey;
  s.moves.push_back(text);
  playLine(positionLine(s));
  // A refused list leaves the position it had; the move is dropped again.
  if (pos.ply != int(s.moves.size())) {
    s.moves.pop_back();
    if (pos.ply != int(s.moves.size()) || pos.hashKey != key)
      fail("a refused position changed the game", positionLine(s));
  }
}

void nextLine(Session& s) {
  int kind = nextByte(s), b = nextByte(s);
  s.lines++;
  switch (kind % 8) {
    case 0:
    case 1:
    case 2:
    case 3: extendGame(s, b); break;
    case 4:
      s.searches++;
      nodeCount = 0;
      playLine(pick(GOES, b));
      s.nodes += nodeCount;
      break;
    case 5:
      s.base = pick(BASES, b);
      s.moves.clear();
      playLine(positionLine(s));
      break;
    default: {
      std::string line = pick(OTHERS, b);
      playLine(line);
      // ucinewgame goes back to the initial position, as the dialogue's own record does.
      if (line == "ucinewgame") s.base = "startpos", s.moves.clear();
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  startInput();
  Session s = {data, size, 0, 0, 0, 0, "startpos", {}};
  playLine("ucinewgame");
  playLine("position startpos");
  while (s.at < s.size && s.searches < SEARCHES && s.lines < LINES && s.nodes < INPUT_NODES)
    nextLine(s);
  endInput();
  return 0;
}
