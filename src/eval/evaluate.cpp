// Placeholder until the evaluation lands.
#include "eval/evaluate.h"
#include "position/position.h"
int evaluate() { return pos.whiteMaterial - pos.blackMaterial; }
