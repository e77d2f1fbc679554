// Every reference perft row typed as a user would: setboard with the record, then perft.
#include <gtest/gtest.h>

#include "frontend_dialogue.h"
#include "support/perft_table.h"

namespace {

// One run for all the selected rows; each perft ends with its total line.
void checkRows(bool deep) {
  std::vector<PerftRow> rows = perftRows();
  ASSERT_FALSE(rows.empty()) << "no perft table at " << TARVEL_PERFT_TABLE;
  std::string input = "xboard\n";
  std::vector<const PerftRow*> chosen;
  for (const auto& row : rows) {
    if ((row.nodes > 5000000) != deep) continue;
    input += "setboard " + row.fen + "\nperft " + std::to_string(row.depth) + "\n";
    chosen.push_back(&row);
  }
  RunOptions options;
  options.input = input + "quit\n";
  options.timeoutSeconds = deep ? 1100 : 120;
  RunResult r = runTarvel(options);
  EXPECT_EQ(r.exitCode, 0);
  std::vector<std::string> totals;
  for (const auto& line : splitLines(r.out))
    if (line.rfind("Nodes searched: ", 0) == 0) totals.push_back(line);
  ASSERT_EQ(totals.size(), chosen.size()) << xboardDialogue(r.out);
  for (size_t i = 0; i < chosen.size(); i++)
    EXPECT_EQ(totals[i], "Nodes searched: " + std::to_string(chosen[i]->nodes))
        << chosen[i]->fen << " depth " << chosen[i]->depth;
  EXPECT_EQ(r.out.find("Error (bad FEN)"), std::string::npos);
}

TEST(FrontendPerft, ReferenceRowsThroughSetboard) { checkRows(false); }

TEST(FrontendPerft, DeepReferenceRowsThroughSetboard) { checkRows(true); }

// The divide lines name each legal root move, promotions with their letter.
TEST(FrontendPerft, DivideLinesCarryPromotionLetters) {
  RunResult r = runTarvelInput("xboard\nsetboard 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1\nperft 1\nquit\n");
  std::string out = xboardDialogue(r.out);
  for (const char* line : {"b7b8q: 1\n", "b7b8r: 1\n", "b7b8b: 1\n", "b7b8n: 1\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line;
  EXPECT_NE(out.find("Nodes searched: 9\n"), std::string::npos) << out;
}

}  // namespace
