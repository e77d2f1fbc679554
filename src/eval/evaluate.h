// The static score of the current Position, White's view, in centipawns.
#pragma once

int evaluate();
