/*
 * Keeps one ordered table of member names and pair counts, used both to find a member's range of
 * weights and to print all the pairs as a C++ initializer. Either way a member's place is the sum
 * of the counts before it, so the table must follow the record's own order.
 */
#include "weightsource.h"

namespace {

// The record's members in order, with their pair counts.
struct Member {
  // The part before any colon is the lookup key; the whole text is printed as a comment.
  const char* name;
  int count;
};
constexpr Member MEMBERS[] = {
    {"material: pawn, knight, bishop, rook, queen", 5},
    {"squares: pawn, knight, bishop, rook, queen, king", 6 * 64},
    {"doubled", 1},
    {"isolated", 1},
    {"backward", 1},
    {"connected", 6},
    {"passed", 6},
    {"passedOwnKing", 6},
    {"passedEnemyKing", 6},
    {"passedBlocked", 6},
    {"knightMobility", 9},
    {"bishopMobility", 14},
    {"rookMobility", 15},
    {"queenMobility", 28},
    {"kingDanger", 41},
    {"shelter", 5},
    {"storm", 5},
    {"pawnOnMinor", 1},
    {"pawnOnRook", 1},
    {"pawnOnQueen", 1},
    {"minorOnRook", 1},
    {"pieceOnQueen", 1},
    {"hanging", 1},
    {"rookOpenFile", 1},
    {"rookHalfOpenFile", 1},
    {"bishopPair", 1},
};

constexpr int memberPairs() {
  int n = 0;
  for (const Member& m : MEMBERS) n += m.count;
  return n;
}
// Checks the total only: two members swapped would still pass.
static_assert(memberPairs() == WEIGHT_COUNT, "MEMBERS lists every weight of ModernWeights");

void pairs(std::ostream& out, const PhasedScore* w, int count, const char* indent) {
  for (int i = 0; i < count; i++) {
    // The separator goes before each row of eight, so the last pair has no comma and the caller
    // ends the line.
    if (i % 8 == 0)
      out << (i ? ",\n" : "") << indent;
    else
      out << ", ";
    out << "{" << w[i].middle << ", " << w[i].end << "}";
  }
}

}  // namespace

bool memberPairs(const std::string& name, int& first, int& count) {
  first = 0;
  for (const Member& m : MEMBERS) {
    std::string word(m.name);
    // Without a colon, find gives npos and the whole name stays.
    word = word.substr(0, word.find(':'));
    if (word == name) {
      count = m.count;
      return true;
    }
    // Counted in pairs: "doubled" starts at 5 + 384 = 389.
    first += m.count;
  }
  return false;
}

void printWeightSource(std::ostream& out, const PhasedScore* w, const char* note) {
  out << "#include \"eval/modernweights.h\"\n\n// " << note << "\n// clang-format off\n"
      << "ModernWeights modernWeights = {\n";
  for (const Member& m : MEMBERS) {
    // The count alone picks the layout: bare pair, six nested blocks of 64, or one braced list.
    if (m.count == 1) {
      out << "  {" << w->middle << ", " << w->end << "},  // " << m.name << "\n";
    } else if (m.count == 6 * 64) {
      out << "  // " << m.name << "\n  {\n";
      for (int piece = 0; piece < 6; piece++) {
        out << "    {\n";
        pairs(out, w + 64 * piece, 64, "      ");
        out << "\n    },\n";
      }
      out << "  },\n";
    } else {
      out << "  // " << m.name << "\n  {\n";
      pairs(out, w, m.count, "    ");
      out << "\n  },\n";
    }
    w += m.count;
  }
  out << "};\n// clang-format on\n";
}
