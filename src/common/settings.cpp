/*
 * Holds the start-up values of the settings and puts them back at two depths: resetSettings
 * restores the modes, search style and time control, then leaves the rest to resetClockSettings.
 */
#include "common/settings.h"

bool xboardMode = false, forceMode = false, analyzeMode = false, editMode = false,
     editColourWhite = false;
bool postOutput = true, whisperOn = true;
int engineClock = DEFAULT_ENGINE_CLOCK;
int movesPerControl = DEFAULT_MOVES_PER_CONTROL;
int clockIncrement = 0;
int fixedMoveTime = 0;
int maxSearchDepth = 0;
bool quietSearch;
SearchStyle searchStyle = SEARCH_CLASSIC;

const char* searchStyleName(SearchStyle style) {
  return style == SEARCH_MODERN ? "Modern" : "Classic";
}

// Leaves movesPerControl and clockIncrement as they are.
void resetClockSettings() {
  engineClock = DEFAULT_ENGINE_CLOCK;
  fixedMoveTime = 0;
  maxSearchDepth = 0;
}

void resetSettings() {
  xboardMode = forceMode = analyzeMode = editMode = editColourWhite = false;
  postOutput = whisperOn = true;
  movesPerControl = DEFAULT_MOVES_PER_CONTROL;
  clockIncrement = 0;
  searchStyle = SEARCH_CLASSIC;
  resetClockSettings();
}
