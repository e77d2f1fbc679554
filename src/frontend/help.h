// The help text: every word the engine understands, one line each.
#pragma once

// Prints the help; in protocol mode each line is a "#" comment, which interfaces
// ignore, so that no line can be taken for a move or a result.
void printHelp(bool protocolMode);
