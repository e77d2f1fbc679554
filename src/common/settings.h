// The mode flags and clock settings that the commands set and the search reads.
#pragma once

extern bool xboardMode, forceMode, analyzeMode, editMode, editColourWhite;
extern bool postOutput, whisperOn;
extern int engineClock;      // centiseconds
extern int movesPerControl;  // 0 for sudden death
extern int clockIncrement;   // centiseconds added after each move
extern int fixedMoveTime;    // st: centiseconds per move, 0 for the clock-based allotment
extern int maxSearchDepth;   // sd: 0 for no limit
// Set by bench: the search prints and logs none of its thinking lines.
extern bool quietSearch;

// Which search plays: the classic one, or the modern one with its pruning, reductions,
// history ordering and a table kept from move to move. Kept across new games.
enum SearchStyle { SEARCH_CLASSIC, SEARCH_MODERN };
extern SearchStyle searchStyle;
inline bool modernSearchOn() { return searchStyle == SEARCH_MODERN; }
// The style's name as the options show it: "Classic" or "Modern".
const char* searchStyleName(SearchStyle style);

// The clock before any time or level command: five minutes for 80 moves.
constexpr int DEFAULT_ENGINE_CLOCK = 30000;
constexpr int DEFAULT_MOVES_PER_CONTROL = 80;

// What the command new puts back: the engine's clock and the search limits.
void resetClockSettings();
// Every mode flag and clock setting at its start-up value: for the tests, which run
// many games in one process (the engine starts from the values their definitions give).
void resetSettings();
