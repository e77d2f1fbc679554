// createbook on 100,700 games made from Debian's eco.pgn, and loading a 10 MB book.
//
// The games: each of the 2,014 named lines of eco.pgn (pgn-extract), 50 times, each
// copy carried on by 2 to 8 pseudo-random legal moves written in algebraic notation,
// so that the copies of a line differ. The file is written to a temporary directory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/booklookup.h"
#include "book/san.h"
#include "common/gamelog.h"
#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/gamehistory.h"
#include "position/makemove.h"
#include "position/movegen.h"
#include "position/movetext.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "support/engine_setup.h"

namespace {

// Times two jobs: building a book from a generated PGN file, and loading a book file of made-up
// records. The games are made on the first run of the build benchmark, outside its timed loop: the
// move tokens of each opening line are replayed on the engine's board, extended and written out as
// text. The namespace's variables carry the result to later runs, and main deletes the files at
// the end. Both jobs use the same book.bin, so the load benchmark overwrites a book the build left
// there.
constexpr int COPIES_PER_LINE = 50;

std::string benchDir;
std::string ecoGamesPgn;
int generatedGames = 0;

std::string readWhole(const char* path) {
  std::string text;
  FILE* f = std::fopen(path, "rb");
  if (!f) return text;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  return text;
}

void writeWhole(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

void setUpBoard() { setUpPosition(); }

// The move tokens of each game: tags, comments, move numbers and results left out.
std::vector<std::vector<std::string>> ecoGames(const std::string& text) {
  std::vector<std::vector<std::string>> games;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '{') {
      i = text.find('}', i);
      i = i == std::string::npos ? text.size() : i + 1;
    } else if (c == '[') {
      // A tag opens a game only if the last one already has moves, so an Event tag followed by a
      // Round tag makes one game, not two.
      if (games.empty() || !games.back().empty()) games.emplace_back();
      i = text.find(']', i);
      i = i == std::string::npos ? text.size() : i + 1;
    } else if (std::isspace((unsigned char)c)) {
      ++i;
    } else {
      size_t end = i;
      while (end < text.size() && !std::isspace((unsigned char)text[end])) ++end;
      std::string token = text.substr(i, end - i);
      i = end;
      // Keeps tokens that begin with a letter: e4 and O-O pass, while 1., 1-0 and * do not. Text
      // before the first tag has no game to join and is dropped.
      if (!games.empty() && std::isalpha((unsigned char)token[0])) games.back().push_back(token);
    }
  }
  return games;
}

std::vector<ScoredMove> legalMoves(int side) { return legalMovesOf(side); }

// Algebraic text of a legal move: the shortest form the parser reads back as it.
std::string sanOf(const ScoredMove& entry, int side) {
  Move m = entry.move;
  if (moveIsCastle(m)) return fileOf(moveTo(m)) == 6 ? "O-O" : "O-O-O";
  // Row 0 is rank 8, so the digit counts down: row 6 gives '2'.
  std::string to = {char('a' + fileOf(moveTo(m))), char('8' - rowOf(moveTo(m)))};
  std::string from = {char('a' + fileOf(moveFrom(m))), char('8' - rowOf(moveFrom(m)))};
  std::string x = moveCaptured(m) ? "x" : "";
  std::string promotion = movePromotion(m) ? std::string("=") + " PNBRQK"[movePromotion(m)] : "";
  std::vector<std::string> forms;
  if (movePiece(m) == PAWN) {
    forms = {x.empty() ? to : from.substr(0, 1) + x + to, from + x + to};
  } else {
    std::string letter(1, " PNBRQK"[movePiece(m)]);
    // For a knight going from b1 to d2 the order is Nd2, Nbd2, N1d2, Nb1d2.
    forms = {letter + x + to, letter + from.substr(0, 1) + x + to, letter + from.substr(1) + x + to,
             letter + from + x + to};
  }
  for (const std::string& form : forms) {
    ScoredMove read;
    std::string text = form + promotion;
    // Being readable is not enough: an ambiguous form could be read as another piece's move, so
    // the result must equal m.
    if (parseSan(text.c_str(), 1, side, &read) && read.move == m) return text;
  }
  return from + to;
}

void playMove(const ScoredMove& entry, int& side) {
  playGameMove(entry, side);
  side ^= 1;
}

// One game: the eco line, then tail pseudo-random legal moves, all in algebraic text.
std::string gameText(const std::vector<std::string>& line, int tail, uint32_t& seed) {
  takeBackGame();
  int side = WHITE;
  std::string text;
  int ply = 0;
  auto append = [&](const std::string& san) {
    if (ply % 2 == 0) text += std::to_string(ply / 2 + 1) + ". ";
    text += san + " ";
    ++ply;
  };
  for (const std::string& token : line) {
    ScoredMove entry;
    // The line ends at the first token the parser refuses, and the tail goes on from the position
    // reached.
    if (!parseSan(token.c_str(), 1, side, &entry)) break;
    append(token);
    playMove(entry, side);
  }
  for (int i = 0; i < tail; ++i) {
    std::vector<ScoredMove> legal = legalMoves(side);
    if (legal.empty()) break;
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat in short cycles, so they are shifted out before the
    // modulo.
    const ScoredMove& entry = legal[(seed >> 8) % legal.size()];
    // The text has to be made before the move is played, because sanOf parses it against the
    // current board.
    append(sanOf(entry, side));
    playMove(entry, side);
  }
  return text + "*\n\n";
}

void prepareGames() {
  setUpEngineOnce();
  GameLog = "";
  char templ[] = "/tmp/tarvel-book-benchXXXXXX";
  // mkdtemp replaces the X's in place, hence the writable array. The fallback "." also tells main
  // to leave the directory alone.
  benchDir = mkdtemp(templ) ? templ : ".";
  const char* eco = std::getenv("TARVEL_ECO_PGN");
  std::vector<std::vector<std::string>> lines =
      ecoGames(readWhole(eco ? eco : "/usr/share/pgn-extract/eco.pgn"));
  setUpBoard();
  std::string pgn;
  uint32_t seed = 1;
  for (int copy = 0; copy < COPIES_PER_LINE; ++copy) {
    for (size_t i = 0; i < lines.size(); ++i) {
      pgn += "[Event \"eco line " + std::to_string(i) + "\"]\n[Round \"" + std::to_string(copy) +
             "\"]\n\n";
      pgn += gameText(lines[i], 2 + (copy + int(i)) % 7, seed);
      ++generatedGames;
    }
  }
  ecoGamesPgn = benchDir + "/games.pgn";
  writeWhole(ecoGamesPgn, pgn);
  takeBackGame();
}

double peakMegabytes() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process, so memory used to
  // prepare the games counts too.
  return usage.ru_maxrss / 1024.0;
}

// createbook writes dots and its header to standard output; keep the report readable.
struct SilentStdout {
  int saved;
  SilentStdout() {
    // Text still buffered belongs to the real output and must leave before descriptor 1 is
    // redirected.
    std::fflush(stdout);
    saved = dup(1);
    FILE* null = std::fopen("/dev/null", "w");
    dup2(fileno(null), 1);
    std::fclose(null);
  }
  ~SilentStdout() {
    // Flushed while descriptor 1 still points at /dev/null; after the dup2 the silenced text would
    // appear in the report.
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
  }
};

void BM_CreatebookGames(benchmark::State& state) {
  if (ecoGamesPgn.empty()) prepareGames();
  // At 50 copies each, this asks for at least 2,000 opening lines.
  if (generatedGames < 100000) {
    state.SkipWithError("eco.pgn not found or too small");
    return;
  }
  if (chdir(benchDir.c_str()) != 0) return;
  for (auto _ : state) {
    SilentStdout quiet;
    buildBook(ecoGamesPgn.c_str());
  }
  state.counters["games"] = generatedGames;
  // Takes the games of one iteration; the library multiplies by the iteration count before
  // dividing by the time.
  state.counters["games/s"] =
      benchmark::Counter(double(generatedGames), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peakMB"] = peakMegabytes();
  FILE* book = std::fopen((benchDir + "/book.bin").c_str(), "rb");
  if (book) {
    std::fseek(book, 0, SEEK_END);
    state.counters["bookRecords"] = double(std::ftell(book) / 16);
    std::fclose(book);
  }
}
BENCHMARK(BM_CreatebookGames)->Unit(benchmark::kMillisecond)->Iterations(3);

// 655,360 sorted records, 10 MiB, loaded as at start-up.
void BM_LoadTenMegabyteBook(benchmark::State& state) {
  if (benchDir.empty()) {
    char templ[] = "/tmp/tarvel-book-benchXXXXXX";
    benchDir = mkdtemp(templ) ? templ : ".";
  }
  const size_t records = 10u * 1024 * 1024 / 16;
  std::string bytes(records * 16, '\0');
  uint64_t key = 0;
  for (size_t i = 0; i < records; ++i) {
    // Each step is at least 1, so the keys rise strictly: 1, then 2654435763. The sum stays below
    // 655,360 times 10^11, far from 64-bit overflow.
    key += 1 + (i * 2654435761u) % 100000000000ull;
    for (int b = 0; b < 8; ++b) bytes[16 * i + b] = char(key >> (8 * b));
    bytes[16 * i + 8] = char(i & 1);
    // Counts run from 6 to 205, so one byte holds them and the other count bytes stay zero.
    bytes[16 * i + 12] = char(6 + i % 200);
  }
  writeWhole(benchDir + "/book.bin", bytes);
  // loadBook takes no path, so homeDir points it at the file just written.
  homeDir = benchDir;
  for (auto _ : state) {
    bool loaded = loadBook();
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["records"] = double(bookCount);
  homeDir = "";
}
BENCHMARK(BM_LoadTenMegabyteBook)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // TARVEL_BENCH_KEEP keeps the generated files, to time the program on them.
  if (std::getenv("TARVEL_BENCH_KEEP")) {
    std::fprintf(stderr, "files kept in %s\n", benchDir.c_str());
  } else if (!benchDir.empty() && benchDir != ".") {
    // rmdir removes only an empty directory, so the files go first.
    for (const char* name : {"games.pgn", "book.bin", "bookc.bin"})
      std::remove((benchDir + "/" + name).c_str());
    rmdir(benchDir.c_str());
  }
  return 0;
}
