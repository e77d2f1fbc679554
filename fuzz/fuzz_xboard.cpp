// An xboard protocol-2 session built from the input: after "xboard", "protover 2" and
// perhaps "force", each pair of bytes chooses the next command and its argument.
// Moves are taken from the moves of the position in play (and now and then a square
// pair that is no move), so games run on to their ends; clocks, levels, setboard
// records, undo, edit mode and analysis come between. After every command the hash
// key must be that of the board and every ping must be answered with its own number.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/input.h"
#include "common/settings.h"
#include "frontend/gamestate.h"
#include "position/movegen.h"
#include "position/movetext.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "support/harness.h"

namespace {

// An input ends after this many engine turns (each a search cut at its first poll) or
// INPUT_NODES; in force mode, which an odd first byte chooses, games run on without
// them.
constexpr int ENGINE_TURNS = 3;

const char* const RECORDS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "4k3/1P6/8/8/8/8/6p1/4K3 w - - 0 1",
    "7k/8/8/8/8/8/8/R6K w - - 99 80",
    "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
    "k7/8/1K6/8/8/8/8/6Q1 w - - 0 1",
    "8/8/8/3kK3/8/8/8/8 b - - 0 1",
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1",
};

// Protocol words with no argument, and a few that are no protocol word at all.
const char* const PLAIN[] = {
    "new",      "force",    "go",   "white", "black",     "undo",     "remove",
    "post",     "nopost",   "hard", "easy",  "analyze",   ".",        "exit",
    "draw",     "hint",     "bk",   "?",     "computer",  "random",   "board",
    "eval",     "edit",     "c",    "#",     "playother", "usermove", "nonsense",
    "accepted", "rejected", "ics",  "pause", "resume",
};

struct Session {
  const uint8_t* data;
  size_t size, at;
  int turns;
  uint64_t nodes;
};

int nextByte(Session& s) { return s.at < s.size ? s.data[s.at++] : 0; }

// A number for a clock or a level: small ones mostly, and the extremes.
long long numberFrom(int b) {
  static const long long special[] = {0, -1, 1, 2147483647LL, -2147483648LL, 99999999999LL};
  return b < 6 ? special[b] : b * 37 - 500;
}

// A move of the side to move, pseudo-legal (the engine refuses the few that leave
// the king in check), or now and then a square pair that may be no move at all.
std::string moveCommand(int b) {
  static MoveList list;
  list.count = list.current = 0;
  generateCaptures(1, sideToMove, list);
  generateQuiets(list, sideToMove);
  if (list.count == 0 || b % 17 == 0) {
    char text[5] = {char('a' + b % 8), char('1' + b / 8 % 8), char('a' + b / 3 % 8),
                    char('1' + b / 24 % 8), 0};
    return text;
  }
  char text[8];
  moveTextWithPromotion(list.entries[b % list.count].move, text);
  return text;
}

std::string nextCommand(Session& s) {
  int kind = nextByte(s), b = nextByte(s);
  char text[200];
  switch (kind % 16) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: return moveCommand(b);
    case 5: return PLAIN[b % (sizeof PLAIN / sizeof *PLAIN)];
    case 6:
      snprintf(text, sizeof text, "time %lld\notim %lld", numberFrom(b), numberFrom(b / 2));
      return text;
    case 7:
      snprintf(text, sizeof text, "level %lld %lld %d", numberFrom(b % 8), numberFrom(b / 8),
               b % 3);
      return text;
    case 8:
      snprintf(text, sizeof text, b % 2 ? "st %lld" : "sd %lld", numberFrom(b / 2));
      return text;
    case 9: return std::string("setboard ") + RECORDS[b % (sizeof RECORDS / sizeof *RECORDS)];
    case 10: snprintf(text, sizeof text, "ping %d", b); return text;
    case 11: return b % 2 ? "result 1-0 {White mates}" : "result 1/2-1/2 {Draw}";
    case 12:
      snprintf(text, sizeof text, "%c%c%c", "PNBRQKx"[b % 7], 'a' + b / 7 % 8, '1' + b / 56);
      return text;  // an edit-mode placement, or a word like any other
    case 13: return b % 2 ? "name Someone Else" : "rating 2400 1800";
    case 14: return b % 3 == 0 ? "protover 2" : b % 3 == 1 ? "variant normal" : "accepted setboard";
    default: return moveCommand(b);
  }
}

void fail(const char* what, const std::string& command) {
  std::fprintf(stderr, "%s after \"%s\"\n", what, command.c_str());
  std::abort();
}

// The words of one command through the main loop's handling, checking the replies.
void playCommand(Session& s, const std::string& command) {
  std::string text = command + "\n";
  inputFromMemory(text.data(), text.size());
  char word[WORD_SIZE], reply[REPLY_SIZE];
  while (s.turns < ENGINE_TURNS && s.nodes < INPUT_NODES && readWordRaw(word, sizeof word)) {
    // In edit mode ping is a placement word like any other; in analysis the reply is
    // printed at once and the analysis that follows fills the buffer.
    bool pinged = !editMode && !analyzeMode && std::strcmp(word, "ping") == 0;
    uint64_t searched = handleWordWithLimits(word, reply);
    if (searched > 0) s.turns++;
    s.nodes += searched;
    if (pinged && "pong " + command.substr(5) != reply) fail("wrong pong", command);
  }
  inputFromMemory(nullptr, 0);
  if (!editMode && pos.hashKey != computeHashKey()) fail("hash key out of step", command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  startInput();
  Session s = {data, size, 0, 0, 0};
  playCommand(s, "xboard");
  playCommand(s, "protover 2");
  if (nextByte(s) % 2) playCommand(s, "force");
  while (s.at < s.size && s.turns < ENGINE_TURNS && s.nodes < INPUT_NODES)
    playCommand(s, nextCommand(s));
  endInput();
  return 0;
}
