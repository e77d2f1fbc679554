/*
 * Supplies the random number for each piece on each square, from which position hash keys are
 * built by XOR. initKeys takes the table from the key file, or fills it from a seeded generator
 * when that file cannot be opened. Loading, saving and generating all walk the table through
 * fileOrderKey, so they agree on one order.
 */
#include "position/zobrist.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/regularfile.h"
#include "position/position.h"

uint64_t ZobristKeys[12][64];
std::string homeDir;

namespace {

const uint32_t RandomSeeds[55] = {
    0x5414d5f4, 0xb3935330, 0xd0773e27, 0xac62a182, 0x5db20c92, 0xc1e618ac, 0xd003926a, 0x171fa3b3,
    0x9ad12101, 0x762172c1, 0xbc5d9dc3, 0x07b72a70, 0x6e5ac890, 0xf7be54d1, 0x0d6332fa, 0x56ba8fbe,
    0xeba585ec, 0x571421c5, 0x96b3c079, 0x12eb9b92, 0xc07c0978, 0x0700c5bd, 0x31a43513, 0x74eba4aa,
    0x4ec55db5, 0x2c91c2e9, 0x208771f6, 0x304ee204, 0x1e004673, 0xf3ac22f9, 0xa8561feb, 0xded13435,
    0xd03e7513, 0xdae66bc2, 0x01c20be1, 0x46638997, 0xfb26ce62, 0x01f87fc3, 0xc0016099, 0x44429270,
    0xb04f4481, 0xf31b8ad7, 0x86dd7a46, 0x03e72091, 0x96a22589, 0x74dcb7d4, 0x12d0fc03, 0x474a16e8,
    0x2ff5717c, 0x54bded92, 0x783a9487, 0xe767978c, 0x3052d5cd, 0x16eca191, 0x8eaf6d15,
};

uint32_t state[55];
int indexJ, indexK;
bool unseeded = true;

constexpr int KEY_FILE_SIZE = 768 * 8;

// The key file keeps, per square, White then Black key of each type, pawn to king.
uint64_t& fileOrderKey(int index) {
  // Index 17 is square 1, place 5: odd, so Black, type 3, row 5 + 3 = 8, the row pieceKey picks
  // for code -3.
  int square = index / 12, place = index % 12;
  int type = place / 2 + 1;
  return ZobristKeys[(place & 1) ? 5 + type : type - 1][square];
}

}  // namespace

uint32_t random32() {
  if (unseeded) {
    unseeded = false;
    for (int i = 0; i < 55; i++) state[i] = RandomSeeds[i];
    indexK = 54;
    indexJ = 23;
  }
  // Additive generator with lags 24 and 55: each output is the sum, modulo 2^32, of the outputs 24
  // and 55 calls back. Both indices step down and wrap, keeping their distance.
  state[indexK] += state[indexJ];
  uint32_t result = state[indexK];
  if (--indexJ < 0) indexJ = 54;
  if (--indexK < 0) indexK = 54;
  return result;
}

void resetRandom32() { unseeded = true; }

uint64_t random64() {
  // Two statements fix the order of the draws; within one expression the compiler could choose it,
  // and the keys would differ.
  uint64_t low = random32();
  uint64_t high = random32();
  return low | (high << 32);
}

void generateKeys() {
  // Continues the sequence from where it stands, so the same keys come out only from a fresh or
  // reset generator.
  for (int i = 0; i < 768; i++) fileOrderKey(i) = random64();
}

std::string homePath(const char* name) {
  if (homeDir.empty()) return name;
  std::string path = homeDir;
  if (path.back() != '/') path += '/';
  return path + name;
}

bool loadKeyFile() {
  // A directory, a device or a named pipe of that name is no key file: a pipe would
  // hold up the start-up until something wrote to it.
  FILE* file = openRegularFile(homePath("bookc.bin").c_str());
  if (!file) return false;
  // Some keys are already overwritten by then, and a mix of two key sets must not be used.
  if (!readKeyFile(file)) std::exit(1);
  std::fclose(file);
  return true;
}

bool readKeyFile(FILE* file) {
  for (int i = 0; i < 768; i++) {
    unsigned char bytes[8];
    if (std::fread(bytes, 1, 8, file) != 8) return false;
    uint64_t value = 0;
    // The file stores the lowest byte first, whatever the machine's byte order.
    for (int b = 7; b >= 0; b--) value = (value << 8) | bytes[b];
    fileOrderKey(i) = value;
  }
  return true;
}

bool saveKeyFile() {
  // Written aside and renamed into place, so a failed write leaves the old file whole.
  const char* name = "bookc.bin";
  std::string temp = std::string(name) + ".tmp";
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return false;
  unsigned char bytes[KEY_FILE_SIZE];
  for (int i = 0; i < 768; i++) {
    uint64_t value = fileOrderKey(i);
    for (int b = 0; b < 8; b++) bytes[8 * i + b] = (unsigned char)(value >> (8 * b));
  }
  bool ok = std::fwrite(bytes, 1, KEY_FILE_SIZE, file) == size_t(KEY_FILE_SIZE);
  // fclose comes first in the condition so that it runs even after a short write; it can also
  // report errors from flushing the buffer.
  ok = std::fclose(file) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), name) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

void initKeys() {
  if (!loadKeyFile()) generateKeys();
}

uint64_t computeHashKey() {
  uint64_t key = 0;
  for (int s = 0; s < 64; s++) {
    int code = pos.board[s];
    // Other codes would index outside ZobristKeys.
    if (code >= -KING && code <= KING && code != 0) key ^= pieceKey(code, s);
  }
  return key;
}
