// The reading of saved match games that decides whether the real-interface match
// passed: a fault missed here would let a broken engine through.
#include <gtest/gtest.h>

#include "support/pgn_games.h"

namespace {

// Builds short PGN texts laid out like saved match games, splits them with splitPgnGames and
// passes the parsed games to gameFaults. One test checks how joined games are separated and what
// is read from each; the other checks which fault, if any, is charged to the named engine. The
// blank lines after the tags and after the moves let texts be joined with a plus.
std::string game(const std::string& white, const std::string& black, const std::string& result,
                 const std::string& moves) {
  return "[Event \"Computer Chess Game\"]\n[Site \"vm\"]\n[White \"" + white + "\"]\n[Black \"" +
         black + "\"]\n[Result \"" + result + "\"]\n[TimeControl \"30\"]\n\n" + moves + "\n\n";
}

TEST(PgnGames, SplitsGamesAndReadsTagsTerminationAndMoves) {
  std::string pgn =
      game("Tarvel", "Fairy-Max", "1-0",
           "1. e4 {+0.25/7 0.1} e5 {-0.20/6} 2. Nf3 (2. f4 exf4 {side line}) Nc6 3. Bb5 a6\n"
           "4. Ba4 $1 Nf6 ; a remark\n5. O-O Be7 6. Qxf7# {+1000.01/28}\n"
           "{Xboard adjudication: Checkmate} 1-0") +
      game("Fairy-Max", "Tarvel", "1/2-1/2",
           "1. d4 d5 2. c4 e6 3... Nf6 {Draw by repetition} 1/2-1/2");
  std::vector<PgnGame> games = splitPgnGames(pgn);
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].white, "Tarvel");
  EXPECT_EQ(games[0].black, "Fairy-Max");
  EXPECT_EQ(games[0].result, "1-0");
  // The closing comment is wanted here, not an earlier evaluation such as +0.25/7.
  EXPECT_EQ(games[0].termination, "Xboard adjudication: Checkmate");
  // Five moves by each side and the mating capture make 11; the bracketed variation, $1 and the
  // semicolon remark add nothing.
  EXPECT_EQ(games[0].halfMoves, 11);
  EXPECT_EQ(games[1].termination, "Draw by repetition");
  // The number 3... before Black's move is not a half-move: d4, d5, c4, e6 and Nf6 make 5.
  EXPECT_EQ(games[1].halfMoves, 5);
  EXPECT_EQ(games[1].result, "1/2-1/2");
}

TEST(PgnGames, FaultsOfTheEngineUnderTest) {
  struct Case {
    // An empty faults string means that nothing is charged to Tarvel, as when White's flag falls
    // while Fairy-Max has White.
    std::string white, result, ending, faults;
  } cases[] = {
      {"Tarvel", "1-0", "{Xboard adjudication: Checkmate} 1-0", ""},
      {"Tarvel", "1/2-1/2", "{Draw by fifty move rule} 1/2-1/2", ""},
      {"Fairy-Max", "0-1", "{White's flag fell} 0-1", ""},
      {"Tarvel", "0-1", "{White's flag fell} 0-1", "lost on time"},
      {"Fairy-Max", "1-0", "{White wins on time} 1-0", "lost on time"},
      {"Tarvel", "1/2-1/2", "{Both flags fell} 1/2-1/2", "lost on time"},
      {"Tarvel", "0-1", "{Xboard: Forfeit due to invalid move: e7e8 (e7e8 via e7, e8) res=1} 0-1",
       "forfeit"},
      {"Tarvel", "0-1", "{False draw claim: '1/2-1/2'} 0-1", "false claim"},
      {"Tarvel", "0-1", "{Illegal move \"e2e5\" from first machine} 0-1", "illegal move"},
      {"Tarvel", "1-0", "{Error writing to second chess program} 1-0", "engine error"},
      {"Tarvel", "0-1", "{Error: first chess program (tarvel) exited unexpectedly} 0-1",
       "engine error"},
      {"Tarvel", "*", "*", "no result"},
  };
  for (const Case& c : cases) {
    std::string black = c.white == "Tarvel" ? "Fairy-Max" : "Tarvel";
    std::vector<PgnGame> games =
        splitPgnGames(game(c.white, black, c.result, "1. e4 e5 " + c.ending));
    // An assertion, because games[0] is read next; a failure ends the test without trying later
    // rows.
    ASSERT_EQ(games.size(), 1u) << c.ending;
    EXPECT_EQ(gameFaults(games[0], "Tarvel"), c.faults) << c.ending;
  }
}

}  // namespace
