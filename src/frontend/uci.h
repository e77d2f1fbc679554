// The UCI dialogue: chosen by the word uci as the first command, one command a line
// from then on, no prompts and no console lines.
#pragma once

// Answers the uci word (already read), then runs the dialogue until quit or the end
// of input.
void runUci();
