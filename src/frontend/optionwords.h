// The words that set the search's settings under xboard and at the console: xboard's
// option command, multipv, elo and search. Each is a handler of the command table.
#pragma once

// option NAME=VALUE, the rest of the line.
bool optionCommand(char* reply);
// multipv N: lines shown in analysis.
bool multipvCommand(char* reply);
// elo N plays at the level N, elo off at full strength again.
bool eloCommand(char* reply);
// search classic|modern: the search that plays.
bool searchCommand(char* reply);
