#include "frontend/commands.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/book.h"
#include "eval/evaluate.h"
#include "frontend/edit.h"
#include "frontend/game.h"
#include "frontend/gamelog.h"
#include "frontend/input.h"
#include "position/fen.h"
#include "position/perft.h"
#include "position/position.h"
#include "search/bench.h"

bool xboardMode = false, forceMode = false, analyzeMode = false, editMode = false,
     editColourWhite = false;
bool postOutput = true, whisperOn = true;
int engineClock = 30000;
int movesPerControl = 80;
int fixedMoveTime = 0;
int maxSearchDepth = 0;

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
  newGame();
  deriveFromBoard();
  sideToMove = WHITE;
  engineToMove = false;
  forceMode = false;
  engineClock = 30000;
  fixedMoveTime = 0;
  maxSearchDepth = 0;
  setupPly = 0;
}

void loadPositionCommand() {
  printf("Entrez le nom de fichier: ");
  char name[ARGUMENT_SIZE];
  bool loaded = readWordRaw(name, sizeof name) && loadPosition(name);
  printf(loaded ? "Chargement ok." : "Chargement pas reussi.");
}

void levelCommand() {
  char moves[WORD_SIZE], base[WORD_SIZE], increment[WORD_SIZE];
  if (!readWordRaw(moves, sizeof moves) || !readWordRaw(base, sizeof base) ||
      !readWordRaw(increment, sizeof increment))
    return;
  long long perControl = leadingInteger(moves);
  // A count below one would make the move count of the control meaningless.
  movesPerControl = perControl < 1 ? 80 : clampToInt(perControl);
  engineClock = clampToInt(leadingInteger(base) * 6000);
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

}  // namespace

bool runCommand(const char* word, char* reply) {
  reply[0] = '\0';
  auto is = [word](const char* name) { return strcmp(word, name) == 0; };
  char argument[ARGUMENT_SIZE];
  if (is("quit")) {
    logBoardRows();
  } else if (is("eval")) {
    int score = evaluate();
    printf("score = %d\n", score);
    logLine("score = %d", score);
  } else if (is("board")) {
    printBoard();
  } else if (is("xboard")) {
    xboardMode = true;
    logLine("Interface graphique: Winboard");
  } else if (is("new")) {
    startNewGame();
  } else if (is("edit")) {
    editMode = editColourWhite = true;
    logLine("Edit.");
  } else if (is("loadpos")) {
    loadPositionCommand();
  } else if (is("analyze")) {
    engineToMove = analyzeMode = forceMode = true;
    logLine("Analyse.");
  } else if (is(".")) {
    return analyzeMode;
  } else if (is("dowhisper")) {
    whisperOn = true;
  } else if (is("nowhisper")) {
    whisperOn = false;
  } else if (is("exit")) {
    engineToMove = forceMode = analyzeMode = false;
    logLine("Exit.");
  } else if (is("go")) {
    chooseLogName();
    logLine("Demarrage.");
    engineToMove = true;
    forceMode = false;
    printf("tellics set 1 %s", BANNER);
    printf("tellics say Hello from %s", BANNER);
    return false;
  } else if (is("white")) {
    sideToMove = WHITE;
    logLine("Les blancs jouent.");
  } else if (is("black")) {
    sideToMove = BLACK;
    logLine("Les noirs jouent.");
  } else if (is("random")) {
  } else if (is("level")) {
    levelCommand();
  } else if (is("post")) {
    postOutput = true;
  } else if (is("nopost")) {
    postOutput = false;
  } else if (is("hard") || is("easy")) {
    printf("(no pondering)\n");
  } else if (is("time")) {
    timeCommand(true);
  } else if (is("otim")) {
    timeCommand(false);
  } else if (is("name")) {
    if (readWordRaw(argument, sizeof argument)) logLine("name = %s", argument);
  } else if (is("rating")) {
    ratingCommand();
  } else if (is("protover")) {
    double version;
    if (readFloat(&version)) logLine("proto version: %f\n", version);
  } else if (is("force")) {
    forceMode = true;
  } else if (is("result")) {
    readLine(argument, 256);
  } else if (is("createbook")) {
    if (readWordRaw(argument, sizeof argument)) buildBook(argument);
  } else if (is("setboard")) {
    setBoardCommand(reply);
  } else if (is("perft")) {
    perftCommand();
  } else if (is("bench")) {
    benchCommand();
  } else if (is("computer") || is("draw") || is("hint") || is("bk")) {
  } else if (is("accepted") || is("rejected") || is("variant")) {
    dropWord();
  } else if (is("remove")) {
    undoMove();
    undoMove();
  } else if (is("ping")) {
    pingCommand(reply);
  } else if (is("st")) {
    int seconds;
    if (readIntArgument(&seconds)) fixedMoveTime = clampToInt(seconds * 100LL);
  } else if (is("sd")) {
    readIntArgument(&maxSearchDepth);
  } else if (is("?")) {
  } else {
    return false;
  }
  return true;
}
