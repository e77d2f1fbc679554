/*
 * Reads a tab-separated table, one row per line after the header.
 */
#include "support/perft_table.h"

#include <fstream>
#include <sstream>

std::vector<PerftRow> perftRows() {
  std::vector<PerftRow> rows;
  std::ifstream in(TARVEL_PERFT_TABLE);
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    PerftRow row;
    // Cut at the tab, because a FEN has spaces of its own.
    std::getline(fields, row.fen, '\t');
    fields >> row.depth >> row.nodes;
    rows.push_back(row);
  }
  return rows;
}
