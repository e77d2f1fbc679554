#include "frontend/commands.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/book.h"
#include "common/gamelog.h"
#include "common/input.h"
#include "eval/evaluate.h"
#include "frontend/edit.h"
#include "frontend/gamestate.h"
#include "frontend/help.h"
#include "frontend/protocol.h"
#include "position/fen.h"
#include "position/perft.h"
#include "position/position.h"
#include "search/bench.h"
#include "search/modernsearch.h"
#include "search/timecontrol.h"

const char* const BANNER = "Tarvel v2.2.1 VK\n";

long long leadingInteger(const char* text) {
  int sign = 1;
  if (*text == '+' || *text == '-') sign = *text++ == '-' ? -1 : 1;
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; text++)
    if (value < 1000000000000LL) value = value * 10 + (*text - '0');
  return sign * value;
}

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
  newGame();
  deriveFromBoard();
  sideToMove = WHITE;
  engineToMove = false;
  forceMode = false;
  resetClockSettings();
  setupPly = 0;
}

void loadPositionCommand() {
  printf("Entrez le nom de fichier: ");
  char name[ARGUMENT_SIZE];
  bool loaded = readWordRaw(name, sizeof name) && loadPosition(name);
  if (loaded) logNewGame();
  printf(loaded ? "Chargement ok." : "Chargement pas reussi.");
}

void levelCommand() {
  char moves[WORD_SIZE], base[WORD_SIZE], increment[WORD_SIZE];
  if (!readWordRaw(moves, sizeof moves) || !readWordRaw(base, sizeof base) ||
      !readWordRaw(increment, sizeof increment))
    return;
  long long perControl = leadingInteger(moves);
  // 0 is sudden death; a negative count is meaningless and taken as the default.
  movesPerControl = perControl < 0 ? DEFAULT_MOVES_PER_CONTROL : clampToInt(perControl);
  engineClock = clampToInt(baseTimeCentiseconds(base));
  clockIncrement = clampToInt(incrementCentiseconds(increment));
  fixedMoveTime = 0;
}

void timeCommand(bool own) {
  long long value;
  if (!readInt(&value)) return;
  if (own) {
    engineClock = clampToInt(value);
    logLine("time = %d", engineClock);
  } else {
    logLine("otime = %d", clampToInt(value));
  }
}

void ratingCommand() {
  long long mine, theirs;
  if (!readInt(&mine)) return;
  logLine("my rating = %d", clampToInt(mine));
  if (!readInt(&theirs)) return;
  logLine("Opponent rating = %d", clampToInt(theirs));
}

const char* skipBlanks(const char* text) {
  while (*text == ' ' || *text == '\t' || *text == '\r') text++;
  return text;
}

// The record is the rest of the line, or the next line when nothing follows the word
// (as typed at the console); a refusal is the one reply line.
void setBoardCommand(char* reply) {
  char record[ARGUMENT_SIZE];
  readLine(record, sizeof record);
  const char* text = skipBlanks(record);
  if (!*text) {
    readLine(record, sizeof record);
    text = skipBlanks(record);
  }
  int side = sideToMove;
  FenVerdict verdict = setUpFen(text, &side);
  if (verdict == FEN_ILLEGAL) {
    snprintf(reply, REPLY_SIZE, "Error (illegal position)");
    return;
  }
  if (verdict != FEN_OK) {
    snprintf(reply, REPLY_SIZE, "Error (bad FEN): %.*s", int(REPLY_SIZE) - 18, text);
    return;
  }
  sideToMove = side;
  setupPly = pos.ply;
  logNewGame();
}

// Reads an integer argument; false leaves the text in the input.
bool readIntArgument(int* value) {
  long long v;
  if (!readInt(&v)) return false;
  *value = clampToInt(v);
  return true;
}

void perftCommand() {
  int depth;
  if (!readIntArgument(&depth)) return;
  if (depth < 0) depth = 0;
  perftDivide(depth, sideToMove);
}

// The depth is optional, so it is looked for on the command's own line only.
void benchCommand() {
  char line[ARGUMENT_SIZE];
  readLine(line, sizeof line);
  const char* text = skipBlanks(line);
  long long depth = *text ? leadingInteger(text) : BENCH_DEFAULT_DEPTH;
  if (depth < 1) depth = 1;
  if (depth > MAX_PLY - 1) depth = MAX_PLY - 1;
  runBench(int(depth));
}

void pingCommand(char* reply) {
  long long value;
  if (readInt(&value)) snprintf(reply, REPLY_SIZE, "pong %lld", value);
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
  logLine("Interface graphique: Winboard");
  return true;
}

bool newCommand(char*) {
  startNewGame();
  return true;
}

bool editCommandWord(char*) {
  logNewGame();
  editMode = editColourWhite = true;
  logLine("Edit.");
  return true;
}

bool loadposCommand(char*) {
  loadPositionCommand();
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

bool levelCommandWord(char*) {
  levelCommand();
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

bool timeCommandWord(char*) {
  timeCommand(true);
  return true;
}

bool otimCommand(char*) {
  timeCommand(false);
  return true;
}

// Free text such as an opponent's name: the rest of the line, blanks around it dropped.
const char* restOfLine(char* text, size_t size) {
  readLine(text, size);
  char* start = text;
  while (*start == ' ' || *start == '\t') start++;
  size_t n = strlen(start);
  while (n > 0 && (start[n - 1] == ' ' || start[n - 1] == '\t' || start[n - 1] == '\r'))
    start[--n] = '\0';
  return start;
}

bool nameCommand(char*) {
  char argument[ARGUMENT_SIZE];
  logLine("name = %s", restOfLine(argument, sizeof argument));
  return true;
}

bool ratingCommandWord(char*) {
  ratingCommand();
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
  readLine(argument, 256);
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

bool setboardCommand(char* reply) {
  setBoardCommand(reply);
  return true;
}

bool perftCommandWord(char*) {
  perftCommand();
  return true;
}

bool benchCommandWord(char*) {
  benchCommand();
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

bool pingCommandWord(char* reply) {
  pingCommand(reply);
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

// The console's search NAME and xboard's option Search=NAME.
void chooseSearch(const char* name, char* reply) {
  SearchStyle style;
  if (!parseSearchStyle(name, &style)) {
    snprintf(reply, REPLY_SIZE, "Error (bad value): Search=%s", name);
    return;
  }
  setSearchStyle(style);
  logLine("search = %s", searchStyleName(style));
}

bool searchCommand(char* reply) {
  char name[WORD_SIZE];
  if (readWordRaw(name, sizeof name)) chooseSearch(name, reply);
  return true;
}

// Of the options, only the feature's Search; others are refused as the word once was.
bool optionCommand(char* reply) {
  char line[ARGUMENT_SIZE];
  readLine(line, sizeof line);
  char* text = const_cast<char*>(skipBlanks(line));
  for (char* end = text + strlen(text); end > text && strchr(" \t\r", end[-1]); end--) end[-1] = 0;
  if (strncmp(text, "Search=", 7) == 0)
    chooseSearch(text + 7, reply);
  else
    snprintf(reply, REPLY_SIZE, "Error (unknown command): option");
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
    {"edit", editCommandWord},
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
    {"level", levelCommandWord},
    {"post", postCommand},
    {"nopost", nopostCommand},
    {"hard", noPondering},
    {"easy", noPondering},
    {"time", timeCommandWord},
    {"otim", otimCommand},
    {"name", nameCommand},
    {"rating", ratingCommandWord},
    {"protover", protoverCommand},
    {"force", forceCommand},
    {"result", resultCommand},
    {"createbook", createbookCommand},
    {"setboard", setboardCommand},
    {"perft", perftCommandWord},
    {"bench", benchCommandWord},
    {"computer", ignored},
    {"draw", ignored},
    {"hint", ignored},
    {"bk", ignored},
    {"accepted", droppedArgument},
    {"rejected", droppedArgument},
    {"variant", droppedArgument},
    {"remove", removeCommand},
    {"ping", pingCommandWord},
    {"st", stCommand},
    {"sd", sdCommand},
    {"?", ignored},
    {"help", helpCommand},
    {"search", searchCommand},
    {"option", optionCommand},
};

}  // namespace

bool runCommand(const char* word, char* reply) {
  reply[0] = '\0';
  for (const CommandRow& row : COMMANDS)
    if (strcmp(word, row.word) == 0) return row.run(reply);
  if (!isUnimplementedWord(word)) return false;
  char argument[ARGUMENT_SIZE];
  readLine(argument, sizeof argument);
  snprintf(reply, REPLY_SIZE, "Error (unknown command): %s", word);
  return true;
}
