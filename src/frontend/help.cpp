/*
 * Holds the help as a fixed array of lines and prints them from first to last, adding the newline
 * to each. The text is for display only and is tied to no table or parser, so a command or range
 * changed in the code has to be changed here by hand as well: the limits 1 to 16 and 600 to 1800,
 * for example, are also written out in the option table. Entries are separated by commas alone; a
 * missing comma would join two neighbours into one line, as is done on purpose for the long
 * "option" entry.
 */
#include "frontend/help.h"

#include <cstdio>

namespace {

// The command table's words in its order, then the words that reach the move
// handling, edit mode and the command line.
const char* const HELP_LINES[] = {
    "Commandes (les arguments suivent le mot, sur la meme ligne ou la suivante):",
    "  quit              fin du programme",
    "  eval              print the static evaluation, \"score = N\" (centipawns, White's view)",
    "  board             print the board: 1..6 White pawn..king, negative Black, 0 empty",
    "  xboard            mode protocole: no prompt, the engine's moves as \"move e7e5\"",
    "  new               nouvelle partie, clocks reset",
    "  edit              mode edition, see below",
    "  loadpos FICHIER   load a position file (the first two fields of a FEN record)",
    "  analyze           mode analyse: the engine searches each position without playing",
    "  .                 in analysis: a status line, the search goes on",
    "  dowhisper         tellics whisper lines after the engine's moves",
    "  nowhisper         no tellics whisper lines",
    "  exit              fin de l'analyse",
    "  go                the engine moves now, for the side to move",
    "  white             les blancs jouent",
    "  black             les noirs jouent",
    "  random            accepted, no effect",
    "  level M T I       M moves in T minutes or M:S (0 moves: whole game), +I s a move",
    "  post              show the thinking lines",
    "  nopost            hide the thinking lines",
    "  hard              (no pondering)",
    "  easy              (no pondering)",
    "  time N            the engine's clock, in centiseconds",
    "  otim N            the opponent's clock, logged",
    "  name NOM          the opponent's name (the rest of the line), logged",
    "  rating A B        the two ratings, logged",
    "  protover N        the protocol version, logged",
    "  force             both sides are entered by hand, the engine does not move",
    "  result TEXTE      the result from the interface (the rest of the line), logged",
    "  createbook PGN    build book.bin and bookc.bin from a PGN file",
    "  setboard FEN      set up a whole FEN record",
    "  perft D           count the legal move sequences of depth D, per root move",
    "  bench [D]         search the bench positions to depth D (7), nodes and speed",
    "  computer          accepted, no effect",
    "  draw              accepted, no effect",
    "  hint              accepted, no effect",
    "  bk                accepted, no effect",
    "  accepted WORD     accepted, no effect",
    "  rejected WORD     accepted, no effect",
    "  variant WORD      accepted, no effect",
    "  remove            take back two half-moves",
    "  ping N            answers \"pong N\"",
    "  st N              at most N seconds per move (0.5 too)",
    "  sd N              search at most N plies deep",
    "  ?                 accepted, no effect",
    "  help              cette aide",
    "  option NOM=VALEUR an option of the feature lines: MultiPV, UCI_LimitStrength, UCI_Elo, "
    "Search",
    "  multipv N         show N lines in analysis (1 to 16)",
    "  elo N             play at the level N (600 to 1800); elo off: full strength",
    "  search NOM        the search that plays: classic (the default) or modern",
    "Hors de la table:",
    "  e2e4              un coup: from-square, to-square; castling as the king's move e1g1",
    "  e7e8q             une promotion, with q r b n",
    "  undo              reprendre le dernier demi-coup",
    "  Ke1               in edit mode: put a piece (P N B R Q K) on a square",
    "  xe4               in edit mode: empty a square",
    "  c                 in edit mode: switch between White and Black pieces",
    "  #                 in edit mode: clear the board",
    "  .                 in edit mode: fin du mode edition",
    "  uci               as the first word: speak UCI (isready, position, go, stop, quit)",
    "  -h MB             on the command line: the transposition table in megabytes",
    "  -elo N            on the command line: play at the level N (600 to 1800)",
    "  -log DIR          on the command line: les journaux game.NNN dans DIR",
    "  -nolog            on the command line: pas de journal",
    "  -search NOM       on the command line: the search, classic or modern",
    "  --help            on the command line: the usage, then exit",
    "  TARVELHOME        environment: the directory of book.bin and bookc.bin",
};

}  // namespace

// The flag changes only the prefix, not the choice or order of the lines. The section headings are
// array entries like the others, so they get the prefix too. An entry must stay a single line:
// after a newline inside it, the rest would go out without the "#".
void printHelp(bool protocolMode) {
  // Both formats are literals and the entry is their argument, so a percent sign in a help text
  // would be printed as it stands. In protocol mode the entry "  e2e4 ..." goes out as "#   e2e4
  // ...", its own indentation kept after the mark.
  for (const char* line : HELP_LINES) printf(protocolMode ? "# %s\n" : "%s\n", line);
}
