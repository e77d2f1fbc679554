// Evaluations per second over the perft reference positions and their successors.
#include <benchmark/benchmark.h>

#include "bench_position.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "eval/evaluate.h"
#include "position/attackquery.h"
#include "position/attacks.h"
#include "position/legalmoves.h"
#include "position/makemove.h"
#include "position/movegen.h"
#include "position/position.h"
#include "support/engine_setup.h"

namespace {

struct Reference {
  std::string placement;
  int side;
};

// The distinct positions of the perft table; used when the table cannot be read.
const char* const builtInReferences[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w",
    "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w",
};

Reference parseReference(const std::string& fen) {
  size_t space = fen.find(' ');
  Reference r{fen.substr(0, space), WHITE};
  if (space != std::string::npos && space + 1 < fen.size() && fen[space + 1] == 'b') r.side = BLACK;
  return r;
}

// Distinct first fields of the table named by TARVEL_PERFT_TABLE (environment).
std::vector<Reference> loadReferences() {
  std::vector<Reference> refs;
  const char* path = std::getenv("TARVEL_PERFT_TABLE");
  if (FILE* f = path ? std::fopen(path, "r") : nullptr) {
    char line[512];
    std::string last;
    while (std::fgets(line, sizeof line, f)) {
      std::string fen = line;
      fen = fen.substr(0, fen.find('\t'));
      if (fen == "fen" || fen.empty() || fen == last) continue;
      last = fen;
      bool seen = false;
      for (const Reference& r : refs) seen = seen || r.placement == parseReference(fen).placement;
      if (!seen) refs.push_back(parseReference(fen));
    }
    std::fclose(f);
  }
  if (refs.empty())
    for (const char* fen : builtInReferences) refs.push_back(parseReference(fen));
  return refs;
}

// The root's legal moves, left in the root move list.
MoveList& legalRootMoves(int side) {
  MoveList& all = pos.moveLists[1];
  generateLegalMoves(1, side, all);
  return all;
}

// Each iteration evaluates every reference position and every legal successor,
// playing and taking back the moves on the one Position as the search does.
void runOverSuccessors(benchmark::State& state, bool evaluateThem) {
  setUpEngineOnce();
  std::vector<Reference> refs = loadReferences();
  int64_t evaluations = 0;
  int64_t checksum = 0;
  for (auto _ : state) {
    for (const Reference& r : refs) {
      state.PauseTiming();
      setUpBenchPosition(r.placement);
      MoveList& moves = legalRootMoves(r.side);
      state.ResumeTiming();
      if (evaluateThem) checksum += evaluate();
      for (int rep = 0; rep < 64; rep++) {
        for (int i = 0; i < moves.count; i++) {
          makeMove(1, moves.entries[i], r.side);
          if (evaluateThem) checksum += evaluate();
          unmakeMove(moves.entries[i], r.side);
        }
      }
      evaluations += 1 + 64 * int64_t(moves.count);
    }
  }
  benchmark::DoNotOptimize(checksum);
  state.SetItemsProcessed(evaluations);
  state.counters["positions"] = double(evaluations) / double(state.iterations());
}

void BM_EvaluateSuccessors(benchmark::State& state) { runOverSuccessors(state, true); }
// The same walk without evaluating: its time per position is the make/unmake share
// to take off the figure above.
void BM_MakeUnmakeOnly(benchmark::State& state) { runOverSuccessors(state, false); }

// Evaluation alone, repeated on each reference position in turn.
void BM_EvaluateReferences(benchmark::State& state) {
  setUpEngineOnce();
  std::vector<Reference> refs = loadReferences();
  int64_t evaluations = 0;
  int64_t checksum = 0;
  for (auto _ : state) {
    for (const Reference& r : refs) {
      state.PauseTiming();
      setUpBenchPosition(r.placement);
      state.ResumeTiming();
      for (int rep = 0; rep < 4096; rep++) checksum += evaluate();
      evaluations += 4096;
    }
  }
  benchmark::DoNotOptimize(checksum);
  state.SetItemsProcessed(evaluations);
}

}  // namespace

BENCHMARK(BM_EvaluateSuccessors);
BENCHMARK(BM_MakeUnmakeOnly);
BENCHMARK(BM_EvaluateReferences);

// Weak, so that the program also links when the bench programs share one main
// (benchmark_main or another file's).
__attribute__((weak)) int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
