// One iteration's search of the root moves, resumable after a fail high or low.
#pragma once

int rootSearch(int depth, int side, int alpha, int beta);
