#include "frontend/uci.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/gamelog.h"
#include "frontend/gamestate.h"
#include "frontend/ucigo.h"
#include "frontend/ucilines.h"
#include "position/fen.h"
#include "position/legalmoves.h"
#include "position/position.h"
#include "search/modernsearch.h"
#include "search/tt.h"

namespace {

const char* const START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

bool ownBook = true;

// The last position accepted, put back when a later one is refused halfway through
// its moves.
std::string acceptedFen = START_FEN;
std::vector<std::string> acceptedMoves;

void identify() {
  printf("id name Tarvel 2.2.1\n");
  printf("id author the Tarvel developers\n");
  printf("option name Hash type spin default 1 min 1 max %lld\n", MAX_TABLE_MEGABYTES);
  printf("option name OwnBook type check default true\n");
  printf("option name Clear Hash type button\n");
  printf("option name Search type combo default Classic var Classic var Modern\n");
  printf("uciok\n");
}

// Why a move of a position command is refused, or nullptr when it was played.
const char* playMoveText(const char* word) {
  size_t n = strlen(word);
  bool shaped = (n == 4 || n == 5) && word[0] >= 'a' && word[0] <= 'h' && word[1] >= '1' &&
                word[1] <= '8' && word[2] >= 'a' && word[2] <= 'h' && word[3] >= '1' &&
                word[3] <= '8' && (n == 4 || strchr("nbrq", word[4]));
  if (!shaped) return "malformed move";
  if (pos.ply >= GAME_PLY_LIMIT) return "no room in the game history for";
  ScoredMove entry;
  if (checkGameMove(word, sideToMove, &entry) != MOVE_LEGAL) return "illegal move";
  playGameMove(entry, sideToMove);
  sideToMove = !sideToMove;
  return nullptr;
}

// Sets up fen and plays the moves; the index of the refused move in *failed, -1 for
// the FEN itself. On failure the position is half set up and must be put back.
const char* setUpPosition(const std::string& fen, const std::vector<std::string>& moves,
                          int* failed) {
  int side = sideToMove;
  *failed = -1;
  if (!setBoardFromFen(fen.c_str(), &side)) return "bad FEN";
  sideToMove = side;
  setupPly = pos.ply;
  for (size_t i = 0; i < moves.size(); i++) {
    const char* why = playMoveText(moves[i].c_str());
    if (why) {
      *failed = int(i);
      return why;
    }
  }
  return nullptr;
}

void positionCommand(char** args, int count) {
  int i = 0;
  std::string fen;
  if (i < count && strcmp(args[i], "startpos") == 0) {
    fen = START_FEN;
    i++;
  } else if (i < count && strcmp(args[i], "fen") == 0) {
    for (i++; i < count && strcmp(args[i], "moves") != 0; i++) {
      if (!fen.empty()) fen += ' ';
      fen += args[i];
    }
  } else {
    uciInfoString("position refused: startpos or fen expected");
    return;
  }
  std::vector<std::string> moves;
  if (i < count) {
    if (strcmp(args[i], "moves") != 0) {
      uciInfoString("position refused: moves expected, not %s", args[i]);
      return;
    }
    for (i++; i < count; i++) moves.push_back(args[i]);
  }
  int failed;
  const char* why = setUpPosition(fen, moves, &failed);
  if (!why) {
    acceptedFen = fen;
    acceptedMoves = moves;
    return;
  }
  if (failed < 0) {
    uciInfoString("position refused: bad FEN \"%s\"", fen.c_str());
  } else {
    uciInfoString("position refused: %s %s (move %d of the list)", why, moves[failed].c_str(),
                  failed + 1);
    int unused;
    setUpPosition(acceptedFen, acceptedMoves, &unused);
  }
}

// The option's name runs from after "name" to "value" (or the end), words joined by
// one space.
std::string joinWords(char** args, int from, int to) {
  std::string text;
  for (int i = from; i < to; i++) {
    if (!text.empty()) text += ' ';
    text += args[i];
  }
  return text;
}

void setOptionCommand(char** args, int count) {
  if (count == 0 || !sameWord(args[0], "name")) {
    uciInfoString("setoption refused: name expected");
    return;
  }
  int valueAt = 1;
  while (valueAt < count && !sameWord(args[valueAt], "value")) valueAt++;
  std::string name = joinWords(args, 1, valueAt);
  std::string value = joinWords(args, valueAt + 1, count);
  if (sameWord(name.c_str(), "Hash")) {
    char* end;
    errno = 0;
    long long megabytes = strtoll(value.c_str(), &end, 10);
    bool number = !value.empty() && *end == '\0' && errno == 0;
    if (!number || !createTable(megabytes, false))
      uciInfoString("Hash refused: %s (1 to %lld megabytes)", value.c_str(), MAX_TABLE_MEGABYTES);
    else
      logLine("Hash = %lld", megabytes);
  } else if (sameWord(name.c_str(), "OwnBook")) {
    if (sameWord(value.c_str(), "true") || sameWord(value.c_str(), "false"))
      ownBook = sameWord(value.c_str(), "true");
    else
      uciInfoString("OwnBook refused: %s (true or false)", value.c_str());
  } else if (sameWord(name.c_str(), "Clear Hash")) {
    clearTable();
  } else if (sameWord(name.c_str(), "Search")) {
    SearchStyle style;
    if (parseSearchStyle(value.c_str(), &style))
      setSearchStyle(style);
    else
      uciInfoString("Search refused: %s (Classic or Modern)", value.c_str());
  } else {
    uciInfoString("no option named %s", name.c_str());
  }
}

// Returns false on quit.
bool runCommandLine(char* line) {
  static char* tokens[UCI_MAX_TOKENS];
  int count = splitTokens(line, tokens, UCI_MAX_TOKENS);
  // An unknown word before a command is passed over, as the protocol asks.
  static const char* const COMMANDS[] = {"uci",       "isready", "ucinewgame", "position",
                                         "go",        "stop",    "ponderhit",  "quit",
                                         "setoption", "debug",   "register"};
  int at = 0, which = -1;
  for (; at < count && which < 0; at++)
    for (int k = 0; k < int(sizeof COMMANDS / sizeof *COMMANDS); k++)
      if (strcmp(tokens[at], COMMANDS[k]) == 0) which = k;
  char** args = tokens + at;
  int n = count - at;
  switch (which) {
    case 0: identify(); break;
    case 1: printf("readyok\n"); break;
    case 2: {
      logNewGame();
      int unused;
      acceptedFen = START_FEN;
      acceptedMoves.clear();
      setUpPosition(acceptedFen, acceptedMoves, &unused);
      clearTable();
      break;
    }
    case 3: positionCommand(args, n); break;
    case 4: runGo(parseGo(args, n), ownBook); break;
    case 7: return false;
    case 8: setOptionCommand(args, n); break;
    default: break;  // stop and ponderhit with no search, debug, register: nothing to do
  }
  return true;
}

}  // namespace

void runUci() {
  logLine("Interface: UCI");
  identify();
  installUciSearchHooks();
  static char line[UCI_LINE_SIZE];
  bool tooLong;
  while (nextUciLine(line, &tooLong))
    if (!runCommandLine(line)) break;
  removeUciSearchHooks();
}
