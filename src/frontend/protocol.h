// What the engine tells an xboard host about itself, and the protocol words it
// knows but does not implement.
#pragma once

// The feature lines of protocol 2 and later, done=0 first and done=1 last; nothing for
// protocol 1.
void sendFeatures(double version);
// A word of the protocol that the engine does not implement; it is answered with
// "Error (unknown command): WORD" and its arguments, the rest of the line, are dropped.
bool isUnimplementedWord(const char* word);
