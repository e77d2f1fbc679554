// The weights written back as the source of src/eval/modernweights.cpp.
#pragma once

#include <ostream>
#include <string>

#include "eval/modernweights.h"

// Prints the whole file for WEIGHT_COUNT pairs in the record's order; note is its
// comment on where the values came from.
void printWeightSource(std::ostream& out, const PhasedScore* weights, const char* note);

// The pairs of the member called name (its first word: "squares", "connected"):
// false when the record has none of that name.
bool memberPairs(const std::string& name, int& first, int& count);
