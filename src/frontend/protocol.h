// What the engine tells an xboard host about itself, and the words it answers as
// unknown commands.
#pragma once

// The feature lines of protocol 2 and later, done=0 first and done=1 last; nothing for
// protocol 1.
void sendFeatures(double version);
// A word answered with "Error (unknown command): WORD", its arguments (the rest of the
// line) dropped: a word of the protocol that the engine does not implement, or, under
// the protocol, any word that is no command (asked after the command table), not undo
// and not shaped like a move, such as another host's "ponder off" or "depth 1".
bool isUnknownWord(const char* word);
