// Hash keys, their generator and the key file bookc.bin.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Row: colour and type, White pawn..king then Black pawn..king; column: square.
extern uint64_t ZobristKeys[12][64];

inline uint64_t pieceKey(int code, int square) {
  return code > 0 ? ZobristKeys[code - 1][square] : ZobristKeys[5 - code][square];
}

uint32_t random32();
// Back to the seed words, as at the start of the run.
void resetRandom32();
uint64_t random64();
void generateKeys();

// Reads homePath("bookc.bin"). False when it cannot be opened or is no regular file;
// a short file ends the program with exit code 1.
bool loadKeyFile();
// The 768 keys from an open key file; false when it ends first (keys partly read).
bool readKeyFile(FILE* file);
// Writes the keys to bookc.bin in the current directory, through a temporary file.
bool saveKeyFile();
// Keys from the key file or, when it cannot be opened, from the generator.
void initKeys();

// Hash key of the board computed from scratch; the tests and fuzz targets check the
// incremental key against it, the engine itself never needs it.
uint64_t computeHashKey();

// The data directory from TARVELHOME, and the path of a data file in it.
extern std::string homeDir;
std::string homePath(const char* name);
