// Standard algebraic and coordinate move tokens, read against the legal moves.
#include "book/san.h"

#include <cstring>

#include "common/gamelog.h"
#include "position/attackquery.h"
#include "position/legalmoves.h"
#include "position/makemove.h"
#include "position/movetext.h"

namespace {

// Read in pairs: index / 2 is the piece type. A lowercase b names the b-file.
const char PIECE_LETTERS[] = "  PpNnBBRrQqKk";
// Here a lowercase b is a bishop too, since no file can follow the equals sign: b stands at index
// 7, and 7 / 2 is 3, as for B.
const char PROMOTION_LETTERS[] = "  PpNnBbRrQqKk";

// What a token asks of the move; -1 leaves a coordinate open.
struct SanDescription {
  // Set when leftover characters make no sense; then no move fits, and the log message differs.
  bool unrecognizable;
  int piece;
  // Files run from 0 for a to 7 for h; rows count down from the eighth rank, so rank 8 is row 0
  // and rank 1 is row 7.
  int fromFile, fromRow, toFile, toRow;
  bool captureRequired;
  bool checkRequired;
  int promotion;  // 0 none, -1 a letter that names no piece
};

bool isFileLetter(char c) { return c >= 'a' && c <= 'h'; }
bool isRankDigit(char c) { return c >= '1' && c <= '8'; }

// The terminator is refused first because strchr would find it at the end of letters. Callers take
// only results above 0 as a piece.
int letterType(const char* letters, char c) {
  if (c == '\0') return -1;
  const char* found = std::strchr(letters, c);
  return found ? int(found - letters) / 2 : -1;
}

// The length is tested first so that the four characters exist. Longer tokens pass as well, such
// as e7e8q.
bool isCoordinateForm(const char* token) {
  return std::strlen(token) >= 4 && isFileLetter(token[0]) && isRankDigit(token[1]) &&
         isFileLetter(token[2]) && isRankDigit(token[3]);
}

bool isOneOf(const char* text, const char* const* forms) {
  for (; *forms; ++forms)
    if (std::strcmp(text, *forms) == 0) return true;
  return false;
}

// The exact castling texts; their "+" asks for no check.
bool readCastling(const char* text, int side, SanDescription& d) {
  // Castling is described as the king's own move, from the e-file to g or c on the side's home
  // row. When no form matches, d is left untouched for readDescription.
  static const char* const kingSide[] = {"o-o", "o-o+", "O-O", "O-O+", "0-0", "0-0+", nullptr};
  static const char* const queenSide[] = {"o-o-o", "o-o-o+", "O-O-O", "O-O-O+",
                                          "0-0-0", "0-0-0+", nullptr};
  int toFile = isOneOf(text, kingSide) ? 6 : isOneOf(text, queenSide) ? 2 : -1;
  if (toFile < 0) return false;
  d.piece = KING;
  d.fromFile = 4;
  d.toFile = toFile;
  d.fromRow = d.toRow = side == WHITE ? 7 : 0;
  return true;
}

// The description of a SAN token: check and promotion signs, target square, piece
// and disambiguation.
void readDescription(char* text, SanDescription& d) {
  // A single b means the file, so only a doubled one is taken for a bishop: bb5 is read as Bb5.
  if (text[0] == 'b' && text[1] == 'b') text[0] = 'B';
  // Cutting at the sign also drops whatever follows it, which leaves the target square at the end
  // of the text for the steps below.
  if (char* plus = std::strchr(text, '+')) {
    *plus = '\0';
    d.checkRequired = true;
  }
  if (char* equals = std::strchr(text, '=')) {
    // With nothing after the equals sign letterType gives -1, and the promotion then counts as a
    // letter that names no piece.
    int type = letterType(PROMOTION_LETTERS, equals[1]);
    d.promotion = type > 0 ? type : -1;
    *equals = '\0';
  }
  // The rest is read from the right, as the target comes last. Nbxd7 gives row 1 and file 3,
  // leaving Nbx; then N is the piece, x asks for a capture, and b is the origin file 1.
  size_t length = std::strlen(text);
  if (length > 0 && isRankDigit(text[length - 1])) {
    d.toRow = 8 - (text[--length] - '0');
    text[length] = '\0';
  }
  if (length > 0 && isFileLetter(text[length - 1])) {
    d.toFile = text[--length] - 'a';
    text[length] = '\0';
  }
  d.piece = PAWN;
  // Nothing left means a plain pawn move such as e4, with its origin open.
  if (length == 0) return;

  int type = letterType(PIECE_LETTERS, text[0]);
  if (type > 0) {
    d.piece = type;
    ++text;
    --length;
  }
  if (length > 0 && text[length - 1] == 'x') {
    d.captureRequired = true;
    text[--length] = '\0';
  }
  if (length == 0) return;
  if (isFileLetter(text[0])) {
    d.fromFile = text[0] - 'a';
    // Two characters left can name a whole origin square: Qh4e1 leaves h4, which is file 7 and row
    // 4.
    if (length == 2) {
      if (isRankDigit(text[1]))
        d.fromRow = 8 - (text[1] - '0');
      else
        d.unrecognizable = true;
    }
  } else if (isRankDigit(text[0])) {
    d.fromRow = 8 - (text[0] - '0');
  } else {
    d.unrecognizable = true;
  }
}

// Open coordinates accept any square. A token without a promotion sign is not compared on
// promotion, so a bare e8 fits promoting moves too.
bool fitsDescription(Move m, const SanDescription& d) {
  if (d.unrecognizable || movePiece(m) != d.piece) return false;
  int from = moveFrom(m), to = moveTo(m);
  if (d.fromFile >= 0 && fileOf(from) != d.fromFile) return false;
  if (d.fromRow >= 0 && rowOf(from) != d.fromRow) return false;
  if (d.toFile >= 0 && fileOf(to) != d.toFile) return false;
  if (d.toRow >= 0 && rowOf(to) != d.toRow) return false;
  if (d.captureRequired && moveCaptured(m) == 0) return false;
  if (d.promotion != 0 && movePromotion(m) != d.promotion) return false;
  return true;
}

// Legal for side, and giving check when the token asks for it.
bool passesTrial(const ScoredMove& entry, int searchPly, int side, bool checkRequired) {
  if (!isLegalMove(searchPly, entry, side)) return false;
  if (!checkRequired) return true;
  // The check can only be seen on the board after the move, so it is played, the opponent's king
  // is tested, and it is taken back before returning; the position ends as it began.
  makeMove(searchPly, entry, side);
  bool check = inCheck(side ^ 1) != 0;
  unmakeMove(entry, side);
  return check;
}

// Coordinate tokens are matched against the legal moves like a user's move, so that
// castling and en passant carry their flags and an impossible move is refused.
bool parseCoordinateToken(const char* token, int searchPly, int side, ScoredMove* result) {
  Move parsed;
  if (!parseCoordinateMove(token, side, &parsed)) return false;
  MoveList list;
  generateAllMoves(searchPly, side, list);
  for (int i = 0; i < list.count; ++i) {
    Move m = list.entries[i].move;
    if (moveFrom(m) != moveFrom(parsed) || moveTo(m) != moveTo(parsed) ||
        movePromotion(m) != movePromotion(parsed))
      continue;
    // Origin, target and promotion together pick out one move, so an illegal match ends the search
    // at once.
    if (!passesTrial(list.entries[i], searchPly, side, false)) return false;
    *result = list.entries[i];
    return true;
  }
  return false;
}

}  // namespace

bool parseSan(const char* token, int searchPly, int side, ScoredMove* result) {
  if (token[0] == '\0') return false;
  if (isCoordinateForm(token)) return parseCoordinateToken(token, searchPly, side, result);

  // A copy, because readDescription cuts the text as it goes. At most 15 characters are kept, and
  // strncpy does not terminate a text that fills its limit.
  char text[16];
  std::strncpy(text, token, sizeof text - 1);
  text[sizeof text - 1] = '\0';
  // A mate sign is removed without asking for check, unlike a plus sign.
  if (char* mate = std::strchr(text, '#')) *mate = '\0';

  SanDescription d = {false, 0, -1, -1, -1, -1, false, false, 0};
  // Castling comes first, since readDescription would find O-O unrecognizable.
  if (!readCastling(text, side, d)) readDescription(text, d);

  MoveList list;
  generateAllMoves(searchPly, side, list);
  int found = 0;
  // The loop runs through the whole list because a second fit makes the token ambiguous. Illegal
  // moves do not count: if one of two knights that reach d2 is pinned, Nd2 still names one move.
  for (int i = 0; i < list.count; ++i) {
    if (!fitsDescription(list.entries[i].move, d)) continue;
    if (!passesTrial(list.entries[i], searchPly, side, d.checkRequired)) continue;
    // The first fit is stored even if another follows, so result has meaning only when true is
    // returned.
    if (found++ == 0) *result = list.entries[i];
  }
  if (found == 1) return true;
  // Tested before the count, which is zero for such a token too.
  if (d.unrecognizable)
    logLine("Illegal move (unrecognizable): %s\n", token);
  else if (found == 0)
    logLine("Illegal move: %s\n", token);
  else
    logLine("Illegal move (ambiguous): %s\n", token);
  return false;
}
