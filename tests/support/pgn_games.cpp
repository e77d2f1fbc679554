/*
 * Cuts a PGN text into games and looks in a game for signs that an engine failed. splitPgnGames
 * finds where a game starts by its Event tag, takes players and result from the tags, then has
 * readMoves scan the same text to count half-moves and keep the closing comment. gameFaults works
 * later on those fields and on plain searches of the raw text.
 */
#include "support/pgn_games.h"

#include <cctype>

namespace {

// The space and quote in the search keep White from matching WhiteElo. A missing tag and an empty
// one both give "".
std::string tagValue(const std::string& text, const std::string& tag) {
  std::string open = "[" + tag + " \"";
  size_t at = text.find(open);
  if (at == std::string::npos) return "";
  at += open.size();
  size_t end = text.find('"', at);
  return end == std::string::npos ? "" : text.substr(at, end - at);
}

bool isResult(const std::string& token) {
  return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

// Walks the move text: comments and variations are passed over, the last comment
// is kept, move numbers and the result are not moves.
void readMoves(const std::string& text, PgnGame& game) {
  size_t i = 0;
  int variationDepth = 0;
  while (i < text.size()) {
    char c = text[i];
    // The text still holds its tags; without this skip their words would count as moves.
    if (c == '[' && variationDepth == 0) {
      size_t end = text.find(']', i);
      i = end == std::string::npos ? text.size() : end + 1;
    } else if (c == '{') {
      size_t end = text.find('}', i);
      if (end == std::string::npos) end = text.size();
      if (variationDepth == 0) game.termination = text.substr(i + 1, end - i - 1);
      i = end + 1;
    } else if (c == ';') {
      size_t end = text.find('\n', i);
      i = end == std::string::npos ? text.size() : end + 1;
    } else if (c == '(' || c == ')') {
      variationDepth += c == '(' ? 1 : -1;
      i++;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      i++;
    } else {
      size_t end = i;
      // Stopping at braces and parentheses as well as spaces splits "e4{" into the move and the
      // start of a comment.
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
             text[end] != '{' && text[end] != '(' && text[end] != ')')
        end++;
      std::string token = text.substr(i, end - i);
      i = end;
      if (variationDepth > 0 || isResult(token)) continue;
      size_t digits = 0;
      while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
        digits++;
      // "12.e4" has 2 digits and its first non-dot at 3, which leaves "e4". Castling written 0-0
      // has no dot after the digit, so it stays whole and counts.
      if (digits > 0 && (digits == token.size() || token[digits] == '.')) {
        size_t dots = token.find_first_not_of('.', digits);
        if (dots == std::string::npos) continue;  // "12." or "12..."
        token = token.substr(dots);
      }
      if (!token.empty() && token[0] != '$') game.halfMoves++;
    }
  }
}

}  // namespace

std::vector<PgnGame> splitPgnGames(const std::string& pgn) {
  std::vector<PgnGame> games;
  size_t start = pgn.find("[Event ");
  while (start != std::string::npos) {
    // The newline in the search ties the tag to a line start and keeps the game from finding
    // itself; next + 1 then lands on the bracket.
    size_t next = pgn.find("\n[Event ", start);
    PgnGame game;
    game.text = pgn.substr(start, next == std::string::npos ? std::string::npos : next + 1 - start);
    game.white = tagValue(game.text, "White");
    game.black = tagValue(game.text, "Black");
    game.result = tagValue(game.text, "Result");
    readMoves(game.text, game);
    games.push_back(game);
    start = next == std::string::npos ? next : next + 1;
  }
  return games;
}

std::string gameFaults(const PgnGame& game, const std::string& engine) {
  std::vector<std::string> faults;
  const std::string& text = game.text;
  auto has = [&](const char* needle) { return text.find(needle) != std::string::npos; };
  // An unfinished game, marked "*", fails this test too.
  if (!(game.result == "1-0" || game.result == "0-1" || game.result == "1/2-1/2"))
    faults.push_back("no result");
  if (has("llegal")) faults.push_back("illegal move");
  if (has("False") || has("false claim")) faults.push_back("false claim");
  if (has("Forfeit") || has("forfeit")) faults.push_back("forfeit");
  if (has("Error") || has("exited") || has("crash")) faults.push_back("engine error");
  // With the engine as White, a loss on time reads "White's flag fell" or "Black wins on time". If
  // it played neither side, colour stays empty and time is not judged.
  std::string colour = game.white == engine ? "White" : game.black == engine ? "Black" : "";
  std::string other = colour == "White" ? "Black" : "White";
  if (!colour.empty() && (has((colour + "'s flag fell").c_str()) ||
                          has((other + " wins on time").c_str()) || has("Both flags fell")))
    faults.push_back("lost on time");
  std::string joined;
  for (const std::string& f : faults) joined += (joined.empty() ? "" : "; ") + f;
  return joined;
}
