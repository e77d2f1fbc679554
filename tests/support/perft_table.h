// The published perft counts kept with the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PerftRow {
  std::string fen;
  int depth;
  uint64_t nodes;
};

std::vector<PerftRow> perftRows();
