// Quiescence nodes per second over tactical middlegame positions, each searched from
// its root with the full window.
#include <benchmark/benchmark.h>

#include "bench_position.h"

#include <cstring>

#include "position/attacks.h"
#include "position/position.h"
#include "search/quiesce.h"
#include "search/think.h"
#include "support/engine_setup.h"

namespace {

struct Tactical {
  const char* placement;
  int side;
};

const Tactical positions[] = {
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R", WHITE},
    {"5rk1/1ppb3p/p1pb4/6q1/3P1p1r/2P1R2P/PP1BQ1P1/5RKN", WHITE},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R", WHITE},
    {"2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1", WHITE},
    {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR", WHITE},
    {"r1b1k2r/ppppnppp/2n2q2/2b5/3NP3/2P1B3/PP3PPP/RN1QKB1R", WHITE},
    {"r1bq2rk/pp3pbp/2p1p1pQ/7P/3P4/2PB1N2/PP3PPR/2KR4", WHITE},
    {"r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R", BLACK},
    {"r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R", WHITE},
    {"rnbqkbnr/ppp2ppp/8/3pp3/3PP3/8/PPP2PPP/RNBQKBNR", WHITE},
};

// All positions in turn per iteration; the set-up is left out of the timing.
void quiescenceNodes(benchmark::State& state) {
  setUpEngineOnce();
  uint64_t nodes = 0;
  for (auto _ : state) {
    for (const Tactical& t : positions) {
      state.PauseTiming();
      setUpBenchPosition(t.placement);
      nodeCount = evalCount = 0;
      state.ResumeTiming();
      benchmark::DoNotOptimize(quiesce(1, t.side, -32767, 32767));
      nodes += nodeCount - evalCount;
    }
  }
  state.counters["nodes"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
  state.counters["nodes/call"] =
      benchmark::Counter(double(nodes) / double(state.iterations()) / 10.0);
}
BENCHMARK(quiescenceNodes)->Unit(benchmark::kMicrosecond);

// One position searched again and again, without set-up in between: the search
// leaves the board as it found it.
void quiescenceNodesPerPosition(benchmark::State& state) {
  setUpEngineOnce();
  const Tactical& t = positions[state.range(0)];
  setUpBenchPosition(t.placement);
  uint64_t nodes = 0;
  for (auto _ : state) {
    nodeCount = evalCount = 0;
    benchmark::DoNotOptimize(quiesce(1, t.side, -32767, 32767));
    nodes += nodeCount - evalCount;
  }
  state.counters["nodes"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(quiescenceNodesPerPosition)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
