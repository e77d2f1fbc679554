// Perft speed: the initial position to depth 6 and the second reference position
// (many captures, castling both ways, en passant) to depth 5.
#include <benchmark/benchmark.h>

#include "bench_position.h"

#include <cctype>
#include <cstring>

#include "position/attacks.h"
#include "position/perft.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "support/engine_setup.h"

namespace {

struct PerftCase {
  const char* placement;  // both positions keep all four castling rights, no en passant
  int depth;
  uint64_t nodes;
};

const PerftCase initialPosition = {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", 6, 119060324};
const PerftCase secondPosition = {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R", 5,
                                  193690690};

void runPerft(benchmark::State& state, const PerftCase& c) {
  setUpEngineOnce();
  uint64_t nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    setUpBenchPosition(c.placement);
    state.ResumeTiming();
    nodes = perft(c.depth, WHITE, 1);
  }
  if (nodes != c.nodes) {
    state.SkipWithError("perft count differs from the reference");
    return;
  }
  state.counters["nodes"] = double(nodes);
  state.counters["nps"] =
      benchmark::Counter(double(nodes) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PerftInitialDepth6(benchmark::State& state) { runPerft(state, initialPosition); }
void BM_PerftSecondDepth5(benchmark::State& state) { runPerft(state, secondPosition); }

}  // namespace

// One run takes seconds: a single timed iteration is measurement enough.
BENCHMARK(BM_PerftInitialDepth6)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftSecondDepth5)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
