#include "frontend/commands.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/book.h"
#include "common/gamelog.h"
#include "common/input.h"
#include "common/numbers.h"
#include "eval/evaluate.h"
#include "frontend/edit.h"
#include "frontend/gamestate.h"
#include "frontend/help.h"
#include "frontend/optionwords.h"
#include "frontend/protocol.h"
#include "position/fen.h"
#include "position/perft.h"
#include "position/position.h"
#include "search/bench.h"
#include "search/timecontrol.h"

const char* const BANNER = "Tarvel v2.2.1 VK\n";

namespace {

// Word arguments: up to 999 characters, like the other commands' argument buffer.
constexpr size_t ARGUMENT_SIZE = 1000;

int clampToInt(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return int(value);
}

void logBoardRows() {
  char text[256];
  int n = 0;
  for (int row = 0; row < 8; row++) {
    for (int file = 0; file < 8; file++)
      n += snprintf(text + n, sizeof text - n, "%+2d", pos.board[8 * row + file]);
    n += snprintf(text + n, sizeof text - n, "\n");
  }
  logLine("%s", text);
}

void printBoard() {
  for (int square = 0; square < 64; square++) {
    printf(" %2d ", pos.board[square]);
    if (square % 8 == 7) printf("\n");
  }
}

void startNewGame() {
  logNewGame();
  startFromInitialPosition();
  forceMode = false;
  resetClockSettings();
}

// time (own) or otim: the clock in centiseconds.
void readClock(bool own) {
  long long value;
  if (!readInt(&value)) return;
  if (own) {
    engineClock = clampToInt(value);
    logLine("time = %d", engineClock);
  } else {
    logLine("otime = %d", clampToInt(value));
  }
}

// Free text (a name, a result, a FEN record): the rest of the line, or the next line
// when nothing follows the word, as the word is typed alone on its line at the console.
const char* textArgument(char* text, size_t size) {
  const char* start = restOfLine(text, size);
  return *start ? start : restOfLine(text, size);
}

// Reads an integer argument; false leaves the text in the input.
bool readIntArgument(int* value) {
  long long v;
  if (!readInt(&v)) return false;
  *value = clampToInt(v);
  return true;
}

void dropWord() {
  char word[WORD_SIZE];
  readWordRaw(word, sizeof word);
}

// The handlers of the table: true when the word was the command's whole work; the
// reply, when there is one, goes into reply.
bool quitCommand(char*) {
  logBoardRows();
  return true;
}

bool evalCommand(char*) {
  int score = evaluate();
  printf("score = %d\n", score);
  logLine("score = %d", score);
  return true;
}

bool boardCommand(char*) {
  printBoard();
  return true;
}

bool xboardCommand(char*) {
  xboardMode = true;
  // A host that wants the thinking lines says post; some fail on lines they never asked for.
  postOutput = false;
  logLine("Interface graphique: Winboard");
  return true;
}

bool newCommand(char*) {
  startNewGame();
  return true;
}

bool editCommand(char*) {
  logNewGame();
  editMode = editColourWhite = true;
  logLine("Edit.");
  return true;
}

bool loadposCommand(char*) {
  printf("Entrez le nom de fichier: ");
  char name[ARGUMENT_SIZE];
  bool loaded = readWordRaw(name, sizeof name) && loadPosition(name);
  if (loaded) logNewGame();
  printf(loaded ? "Chargement ok." : "Chargement pas reussi.");
  return true;
}

bool analyzeCommand(char*) {
  engineToMove = analyzeMode = forceMode = true;
  logLine("Analyse.");
  return true;
}

// A status request that came after the search it was meant for: nothing to say.
bool statusCommand(char*) { return true; }

bool dowhisperCommand(char*) {
  whisperOn = true;
  return true;
}

bool nowhisperCommand(char*) {
  whisperOn = false;
  return true;
}

bool exitCommand(char*) {
  engineToMove = forceMode = analyzeMode = false;
  logLine("Exit.");
  return true;
}

// go starts the engine's turn, which the word handler runs on: so it is no command.
bool goCommand(char*) {
  logGameGoesOn();
  logLine("Demarrage.");
  engineToMove = true;
  forceMode = false;
  printf("tellics set 1 %s", BANNER);
  printf("tellics say Hello from %s", BANNER);
  return false;
}

bool whiteCommand(char*) {
  sideToMove = WHITE;
  logLine("Les blancs jouent.");
  return true;
}

bool blackCommand(char*) {
  sideToMove = BLACK;
  logLine("Les noirs jouent.");
  return true;
}

bool ignored(char*) { return true; }

bool levelCommand(char*) {
  char moves[WORD_SIZE], base[WORD_SIZE], increment[WORD_SIZE];
  if (!readWordRaw(moves, sizeof moves) || !readWordRaw(base, sizeof base) ||
      !readWordRaw(increment, sizeof increment))
    return true;
  long long perControl = leadingInteger(moves);
  // 0 is sudden death; a negative count is meaningless and taken as the default.
  movesPerControl = perControl < 0 ? DEFAULT_MOVES_PER_CONTROL : clampToInt(perControl);
  engineClock = clampToInt(baseTimeCentiseconds(base));
  clockIncrement = clampToInt(incrementCentiseconds(increment));
  fixedMoveTime = 0;
  return true;
}

bool postCommand(char*) {
  postOutput = true;
  return true;
}

bool nopostCommand(char*) {
  postOutput = false;
  return true;
}

bool noPondering(char*) {
  printf("(no pondering)\n");
  return true;
}

bool timeCommand(char*) {
  readClock(true);
  return true;
}

bool otimCommand(char*) {
  readClock(false);
  return true;
}

bool nameCommand(char*) {
  char argument[ARGUMENT_SIZE];
  logLine("name = %s", textArgument(argument, sizeof argument));
  return true;
}

bool ratingCommand(char*) {
  long long mine, theirs;
  if (!readInt(&mine)) return true;
  logLine("my rating = %d", clampToInt(mine));
  if (!readInt(&theirs)) return true;
  logLine("Opponent rating = %d", clampToInt(theirs));
  return true;
}

bool protoverCommand(char*) {
  double version;
  if (readFloat(&version)) {
    logLine("proto version: %f\n", version);
    sendFeatures(version);
  }
  return true;
}

bool forceCommand(char*) {
  forceMode = true;
  return true;
}

bool resultCommand(char*) {
  char argument[ARGUMENT_SIZE];
  logLine("result = %s", textArgument(argument, sizeof argument));
  return true;
}

bool createbookCommand(char*) {
  char argument[ARGUMENT_SIZE];
  if (!readWordRaw(argument, sizeof argument)) return true;
  // SIGINT and SIGTERM stop the build; one that came while none ran does not.
  abortFlag = 0;
  buildBook(argument, &abortFlag);
  abortFlag = 0;
  return true;
}

// A refusal is the one reply line.
bool setboardCommand(char* reply) {
  char record[ARGUMENT_SIZE];
  const char* text = textArgument(record, sizeof record);
  int side = sideToMove;
  FenVerdict verdict = setUpFen(text, &side);
  if (verdict == FEN_ILLEGAL) {
    snprintf(reply, REPLY_SIZE, "Error (illegal position)");
    return true;
  }
  if (verdict != FEN_OK) {
    snprintf(reply, REPLY_SIZE, "Error (bad FEN): %.*s", int(REPLY_SIZE) - 18, text);
    return true;
  }
  sideToMove = side;
  setupPly = pos.ply;
  logNewGame();
  return true;
}

bool perftCommand(char*) {
  int depth;
  if (!readIntArgument(&depth)) return true;
  if (depth < 0) depth = 0;
  perftDivide(depth, sideToMove);
  return true;
}

// The depth is optional, so it is looked for on the command's own line only.
bool benchCommand(char*) {
  char line[ARGUMENT_SIZE];
  const char* text = restOfLine(line, sizeof line);
  long long depth = *text ? leadingInteger(text) : BENCH_DEFAULT_DEPTH;
  if (depth < 1) depth = 1;
  if (depth > MAX_PLY - 1) depth = MAX_PLY - 1;
  runBench(int(depth));
  return true;
}

bool droppedArgument(char*) {
  dropWord();
  return true;
}

bool removeCommand(char*) {
  undoMove();
  undoMove();
  return true;
}

bool pingCommand(char* reply) {
  long long value;
  if (readInt(&value)) snprintf(reply, REPLY_SIZE, "pong %lld", value);
  return true;
}

bool stCommand(char*) {
  double seconds;
  if (readFloat(&seconds)) fixedMoveTime = clampToInt(secondsToCentiseconds(seconds));
  return true;
}

bool sdCommand(char*) {
  readIntArgument(&maxSearchDepth);
  return true;
}

bool helpCommand(char*) {
  printHelp(xboardMode);
  return true;
}

struct CommandRow {
  const char* word;
  bool (*run)(char* reply);
};

const CommandRow COMMANDS[] = {
    {"quit", quitCommand},
    {"eval", evalCommand},
    {"board", boardCommand},
    {"xboard", xboardCommand},
    {"new", newCommand},
    {"edit", editCommand},
    {"loadpos", loadposCommand},
    {"analyze", analyzeCommand},
    {".", statusCommand},
    {"dowhisper", dowhisperCommand},
    {"nowhisper", nowhisperCommand},
    {"exit", exitCommand},
    {"go", goCommand},
    {"white", whiteCommand},
    {"black", blackCommand},
    {"random", ignored},
    {"level", levelCommand},
    {"post", postCommand},
    {"nopost", nopostCommand},
    {"hard", noPondering},
    {"easy", noPondering},
    {"time", timeCommand},
    {"otim", otimCommand},
    {"name", nameCommand},
    {"rating", ratingCommand},
    {"protover", protoverCommand},
    {"force", forceCommand},
    {"result", resultCommand},
    {"createbook", createbookCommand},
    {"setboard", setboardCommand},
    {"perft", perftCommand},
    {"bench", benchCommand},
    {"computer", ignored},
    {"draw", ignored},
    {"hint", ignored},
    {"bk", ignored},
    {"accepted", droppedArgument},
    {"rejected", droppedArgument},
    {"variant", droppedArgument},
    {"remove", removeCommand},
    {"ping", pingCommand},
    {"st", stCommand},
    {"sd", sdCommand},
    {"?", ignored},
    {"help", helpCommand},
    {"option", optionCommand},
    {"multipv", multipvCommand},
    {"elo", eloCommand},
    {"search", searchCommand},
};

}  // namespace

bool runCommand(const char* word, char* reply) {
  reply[0] = '\0';
  for (const CommandRow& row : COMMANDS)
    if (strcmp(word, row.word) == 0) return row.run(reply);
  if (!isUnknownWord(word)) return false;
  char argument[ARGUMENT_SIZE];
  readLine(argument, sizeof argument);
  snprintf(reply, REPLY_SIZE, "Error (unknown command): %s", word);
  return true;
}
