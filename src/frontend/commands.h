// The command table and the mode flags and clock settings it owns.
#pragma once

extern bool xboardMode, forceMode, analyzeMode, editMode, editColourWhite;
extern bool postOutput, whisperOn;
extern int engineClock;      // centiseconds
extern int movesPerControl;  // 0 for sudden death
extern int clockIncrement;   // centiseconds added after each move
extern int fixedMoveTime;    // st: centiseconds per move, 0 for the clock-based allotment
extern int maxSearchDepth;   // sd: 0 for no limit

extern const char* const BANNER;

// Decimal integer with optional sign; anything after the digits is ignored, no
// digits give 0. Saturates, so a huge figure stays huge instead of wrapping round.
long long leadingInteger(const char* text);

// Empties reply, then runs the command named by word; false for no command and for go.
bool runCommand(const char* word, char* reply);
