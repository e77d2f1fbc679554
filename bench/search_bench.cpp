// Time to depth 8 from the initial position and from the second perft position, and
// the bench set's node rate at a small depth.
#include <benchmark/benchmark.h>

#include "common/settings.h"
#include "position/attacks.h"
#include "position/fen.h"
#include "position/position.h"
#include "position/zobrist.h"
#include "search/bench.h"
#include "search/think.h"
#include "search/tt.h"
#include "support/engine_setup.h"

namespace {

// Times fixed-depth searches through benchPosition, on single positions or on the whole bench set.
// Each benchmark first calls this set-up, whose static flag lets the engine and its table be made
// just once, even though the library may call a benchmark function several times while it settles
// on an iteration count. The depth comes from the Arg given at registration, and the node counts
// that the searches return are summed into the reported rates.
void setUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  setUpEngineOnce();
  createTable(1);
}

void timeToDepth(benchmark::State& state, const char* fen) {
  setUpOnce();
  const int depth = int(state.range(0));
  uint64_t nodes = 0;
  for (auto _ : state) nodes += benchPosition(fen, depth);
  // Average per iteration, whereas nps below divides the total by the elapsed time.
  state.counters["nodes"] = benchmark::Counter(double(nodes) / state.iterations());
  state.counters["nps"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}

void BM_InitialPositionToDepth(benchmark::State& state) {
  timeToDepth(state, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

void BM_SecondPerftPositionToDepth(benchmark::State& state) {
  timeToDepth(state, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
}

void BM_BenchSet(benchmark::State& state) {
  setUpOnce();
  const int depth = int(state.range(0));
  uint64_t nodes = 0;
  // One iteration is a pass over the whole set.
  for (auto _ : state)
    for (int i = 0; i < BENCH_POSITION_COUNT; i++)
      nodes += benchPosition(BENCH_POSITIONS[i], depth);
  state.counters["nps"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_InitialPositionToDepth)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondPerftPositionToDepth)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BenchSet)->Arg(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
