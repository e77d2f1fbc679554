// Arbitrary word streams through the main loop's handling of each word: commands
// with their arguments, edit mode, moves, undo, game ends and the engine's turn,
// which searches one ply with a centisecond on its clock.
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/input.h"
#include "frontend/gamestate.h"
#include "support/harness.h"

namespace {

// Commands whose work grows with their argument (a deep perft, a long bench) or that
// write the book files; their own targets and tests cover them.
const char* const slowCommands[] = {"perft", "bench", "createbook"};

void disarmSlowCommands(std::vector<char>& text) {
  for (const char* name : slowCommands) {
    size_t length = std::strlen(name);
    for (size_t i = 0; i + length <= text.size(); i++)
      if (std::memcmp(&text[i], name, length) == 0) text[i] = 'X';
  }
}

// Each engine turn is a search (cut at its first input poll, 256 nodes, since the
// rest of the input waits); an input ends after this many, or after INPUT_NODES, so
// that long games do not starve the words around them, and after this many words,
// so that the inputs the fuzzer grows to kilobytes still run quickly.
constexpr int ENGINE_TURNS = 6;
constexpr int WORDS = 128;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text(data, data + size);
  disarmSlowCommands(text);
  startInput();
  inputFromMemory(text.data(), text.size());
  char word[WORD_SIZE], reply[REPLY_SIZE];
  int turns = 0, words = 0;
  uint64_t nodes = 0;
  while (turns < ENGINE_TURNS && nodes < INPUT_NODES && words++ < WORDS &&
         readWordRaw(word, sizeof word)) {
    uint64_t searched = handleWordWithLimits(word, reply);
    if (searched > 0) turns++;
    nodes += searched;
    if (std::strcmp(word, "quit") == 0) break;
  }
  inputFromMemory(nullptr, 0);
  endInput();
  return 0;
}
