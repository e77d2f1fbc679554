// Levels below full strength, by Elo: a level searches a budget of nodes a move at a
// pace that spends its usual time, so that it sees less whatever the clock, and the
// lower levels choose among their best few lines with a randomness weighted by the
// scores.
#pragma once

constexpr int LEVEL_MIN_ELO = 600;
// The top level, a little below full strength (the strength not limited).
constexpr int LEVEL_MAX_ELO = 1800;

// The hosts' settings: whether the strength is limited, and to which Elo.
struct LevelSetting {
  bool limited;
  int elo;
};
extern LevelSetting levelSetting;

// Sets the level (limited from then on); false, the setting unchanged, outside
// LEVEL_MIN_ELO..LEVEL_MAX_ELO.
bool setLevelElo(long long elo);
// The Elo the next search plays at; LEVEL_MAX_ELO when the strength is not limited.
int levelInForce();

// What a level plays with, read from the table of levels.
struct LevelParameters {
  unsigned long long nodesPerMove;    // 0: no budget and no pace
  int lines;                          // lines chosen among
  int temperature;                    // centipawns a line may lose for e times less chance
  bool takesMateInOne;
};
LevelParameters levelParameters(int elo);

// Whether a level plays the next search: one that plays a move with the strength
// limited (analysis is at full strength).
bool levelApplies(bool analysis);
// As a search begins: the pace and the lines of the level in force, for a search that
// plays a move. Returns the lines to search.
int startLevel(bool analysis);
// As it ends: the line the level plays, among the lines of the last complete iteration,
// is put into pvTable's row 1; returns its score. score is the search's own.
int chooseLevelLine(int score);
