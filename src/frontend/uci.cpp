#include "frontend/uci.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/gamelog.h"
#include "common/numbers.h"
#include "frontend/engineoptions.h"
#include "frontend/gamestate.h"
#include "frontend/ucigo.h"
#include "frontend/ucilines.h"
#include "position/fen.h"
#include "position/legalmoves.h"
#include "position/movetext.h"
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
  // The defaults are the settings in force: -h sizes the table, -log asks for logs.
  printf("option name Hash type spin default %lld min 1 max %lld\n", tableMegabytes(),
         MAX_TABLE_MEGABYTES);
  // One search thread: declared for the runners and testers that always set it.
  printf("option name Threads type spin default 1 min 1 max 1\n");
  printf("option name OwnBook type check default true\n");
  printf("option name Game Log type check default %s\n", logsOn() ? "true" : "false");
  printf("option name Clear Hash type button\n");
  printUciEngineOptions();
  printf("uciok\n");
}

// Why a move of a position command is refused, or nullptr when it was played.
const char* playMoveText(const char* word) {
  // UCI writes promotions in lower case only.
  if (!isMoveShaped(word) || (word[4] && !strchr("nbrq", word[4]))) return "malformed move";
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

// A check option's value, true or false in any case; false, with the refusal said, for
// anything else.
bool checkValue(const char* option, const std::string& value, bool* flag) {
  bool on = sameWord(value.c_str(), "true");
  if (!on && !sameWord(value.c_str(), "false")) {
    uciInfoString("%s refused: %s (true or false)", option, value.c_str());
    return false;
  }
  *flag = on;
  return true;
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
    long long megabytes;
    if (!parseInteger(value.c_str(), 1, MAX_TABLE_MEGABYTES, &megabytes) ||
        !createTable(megabytes, false))
      uciInfoString("Hash refused: %s (1 to %lld megabytes)", value.c_str(), MAX_TABLE_MEGABYTES);
    else
      logLine("Hash = %lld", megabytes);
  } else if (sameWord(name.c_str(), "Threads")) {
    long long threads;
    if (!parseInteger(value.c_str(), 1, 1, &threads))
      uciInfoString("Threads refused: %s (1 to 1)", value.c_str());
  } else if (sameWord(name.c_str(), "OwnBook")) {
    checkValue("OwnBook", value, &ownBook);
  } else if (sameWord(name.c_str(), "Game Log")) {
    bool on = logsOn();
    if (!checkValue("Game Log", value, &on) || on == logsOn()) return;
    if (on) {
      turnLogsOn();
      logLine("Interface: UCI");
    } else {
      turnLogsOff();
    }
  } else if (sameWord(name.c_str(), "Clear Hash")) {
    clearTable();
  } else if (isEngineOption(name.c_str())) {
    const char* why = setEngineOption(name.c_str(), value.c_str());
    if (why)
      uciInfoString("%s refused: %s (%s)", name.c_str(), value.c_str(), why);
    else
      logLine("%s = %s", name.c_str(), value.c_str());
  } else {
    uciInfoString("no option named %s", name.c_str());
  }
}

void uciCommand(char**, int) { identify(); }

void isreadyCommand(char**, int) { printf("readyok\n"); }

void ucinewgameCommand(char**, int) {
  logNewGame();
  acceptedFen = START_FEN;
  acceptedMoves.clear();
  startFromInitialPosition();
  clearTable();
}

void goCommand(char** args, int count) { runGo(parseGo(args, count), ownBook); }

// With no search running there is nothing to stop or to hit; no debug output and no
// registration either.
void nothingToDo(char**, int) {}

// A command and what it does with the words after it; quit has nothing to run.
struct UciCommand {
  const char* word;
  void (*run)(char** args, int count);
};

const UciCommand UCI_COMMANDS[] = {
    {"uci", uciCommand},
    {"isready", isreadyCommand},
    {"ucinewgame", ucinewgameCommand},
    {"position", positionCommand},
    {"go", goCommand},
    {"setoption", setOptionCommand},
    {"quit", nullptr},
    {"stop", nothingToDo},
    {"ponderhit", nothingToDo},
    {"debug", nothingToDo},
    {"register", nothingToDo},
};

// Returns false on quit.
bool runCommandLine(char* line) {
  static char* tokens[UCI_MAX_TOKENS];
  int count = splitTokens(line, tokens, UCI_MAX_TOKENS);
  // An unknown word before a command is passed over, as the protocol asks.
  for (int at = 0; at < count; at++)
    for (const UciCommand& command : UCI_COMMANDS)
      if (strcmp(tokens[at], command.word) == 0) {
        if (!command.run) return false;
        command.run(tokens + at + 1, count - at - 1);
        return true;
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
