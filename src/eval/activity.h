// The modern evaluation's terms beyond the classic ones: how many squares each piece
// reaches (mobility), and how hard the pieces bear on the enemy king's squares.
#pragma once

// White's view, in centipawns.
int activityTerms();
