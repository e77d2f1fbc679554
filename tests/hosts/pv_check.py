"""Every thinking line's PV is legal from its position, never empty, and ends at the
move that reaches a draw by rule (threefold repetition with the game's own moves,
fifty moves), where a host ends the game.

Drives Tarvel in xboard mode with post on over a varied set of positions (tactics,
mates for both sides, stalemates, promotions, repetitions, positions full of table hits
and null-move cut-offs), at fixed depth and at a short fixed time, and checks each line
with python-chess. With "uci" it does the same over UCI, checking every info line
that carries a score (its pv is the line the GUI shows).
With "modern" the engine plays its modern search (-search modern).
usage: pv_check.py TARVEL SCRATCH_DIR [uci] [modern]
Exit 0 on success, 77 when python-chess is absent, 1 on a failed check.
"""
import os
import queue
import subprocess
import sys
import tempfile
import threading

try:
    import chess
except ImportError:
    print("python-chess not found (set PYTHONPATH): skipped")
    sys.exit(77)

START = chess.STARTING_FEN
# (what it holds, FEN, moves played from it before the search)
POSITIONS = [
    ("Qd8+ then only Bxd8", "r1b2k1r/ppp1bppp/8/1B1Q4/5q2/2P5/PPP2PPP/R3R1K1 w - - 1 1", []),
    ("tactics", "2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - 0 1", []),
    ("tactics", "5rk1/1ppb3p/p1pb4/6q1/3P1p1r/2P1R2P/PP1BQ1P1/5RKN w - - 0 1", []),
    ("tactics", "r1bq2rk/pp3pbp/2p1p1pQ/7P/3P4/2PB1N2/PP3PPR/2KR4 w - - 0 1", []),
    ("tactics, black", "5k2/6pp/p1qN4/1p1p4/3P4/2PKP2Q/PP3r2/3R4 b - - 0 1", []),
    ("tactics, black", "rnbqkb1r/pppp1ppp/8/4P3/6n1/7P/PPPNPPP1/R1BQKBNR b KQkq - 0 1", []),
    ("white mates in one", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", []),
    ("black mates in two", "1r4k1/1r6/8/8/8/8/5PPP/R5K1 b - - 0 1", []),
    ("white is mated in one", "k7/8/8/8/8/r7/1r6/7K w - - 0 1", []),
    ("mate in three, king and rook", "k7/8/8/3K4/8/8/8/7R w - - 0 1", []),
    ("stalemates to avoid", "k7/2Q5/8/8/8/8/8/7K w - - 0 1", []),
    ("stalemate as the defence", "8/8/8/8/8/5k2/5p2/5K2 w - - 0 1", []),
    ("the rook that wants to be taken", "7k/p7/1R5K/6r1/6p1/6P1/8/8 w - - 0 1", []),
    ("promotions both sides", "8/P6k/8/8/8/8/1p5K/8 w - - 0 1", []),
    ("promotion with capture", "3r4/2P3k1/8/8/8/8/6K1/8 w - - 0 1", []),
    ("under-promotion with check", "5n2/4P1k1/8/8/8/8/8/K7 w - - 0 1", []),
    ("black promotes", "8/8/8/8/8/7K/2p5/k7 b - - 0 1", []),
    ("repetition in the game", START, ["g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1"]),
    ("repetition in the game, White to move", START, ["g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6"]),
    ("fifty moves near", "8/8/4k3/8/8/3K4/8/R7 w - - 96 120", []),
    # A runner's game where the line ran on past the third occurrence of a position.
    ("repetition in a match game", START,
     ["e2e4", "c7c5", "g1f3", "b8c6", "d2d4", "c5d4", "f3d4", "g8f6", "b1c3", "e7e5", "d4c6",
      "d7c6", "d1d8", "e8d8", "f1c4", "d8e8", "c1d2", "f8c5", "f2f3", "b7b5", "c4d3", "a7a5",
      "c3e2", "c8e6", "a2a3", "f6d7", "d2c3", "f7f6", "f3f4", "c5e3", "h1f1", "e6g4", "f4e5",
      "d7e5", "c3e5", "f6e5", "a3a4", "b5b4", "a1d1", "h8f8", "f1f8", "e8f8", "d3c4", "f8e7",
      "d1d3", "e3g5", "c2c3", "g4e6", "c4e6", "e7e6", "e2g3", "g7g6", "e1e2", "h7h6", "g3f1",
      "a8b8", "b2b3", "c6c5", "f1e3", "b8d8", "e3c4", "d8d3", "e2d3", "g5d8", "g2g3", "d8c7",
      "c4e3", "c7d8", "h2h3", "e6d6", "e3d5", "d6d7", "d3c4", "d7c6", "h3h4", "h6h5", "d5e3",
      "g6g5", "h4g5", "d8g5", "e3f5", "g5f6", "c4d3", "c6d7", "f5e3", "f6d8", "d3c4", "d7c6",
      "c4d3", "c6d7", "d3c2", "d7e6"]),
    ("perpetual check", "6k1/5ppp/8/8/8/8/q4PPP/2Q3K1 b - - 0 1", []),
    ("table hits and null moves", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", []),
    ("table hits", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", []),
    ("table hits, locked pawns", "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1", []),
    ("opening", START, ["e2e4", "c7c5", "g1f3", "d7d6", "d2d4", "c5d4", "f3d4", "g8f6"]),
    ("en passant", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", []),
    ("castling both ways", "r3k2r/pppq1ppp/2npbn2/2b1p3/2B1P3/2NPBN2/PPPQ1PPP/R3K2R w KQkq - 0 1", []),
]

class Engine:
    """Tarvel in xboard mode; search() returns the lines up to its move."""

    START_WORDS = "xboard\nprotover 2"
    LIMITS = ["sd 6", "st 1"]

    def __init__(self, command, directory):
        self.process = subprocess.Popen(command, cwd=directory, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.send(self.START_WORDS)

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def send(self, text):
        self.process.stdin.write(text + "\n")
        self.process.stdin.flush()

    def setup(self, fen, moves):
        return "new\nforce\n" + ("" if fen == START else "setboard " + fen + "\n") + "\n".join(moves)

    def search(self, setup, limit):
        """Lines up to the move line, or to a result line when the game is over."""
        self.send(setup.rstrip("\n") + "\npost\nnowhisper\n" + limit + "\ngo")
        return self.lines_until(lambda line: line.startswith("move ")
                                or line.split(" ")[0] in ("1-0", "0-1", "1/2-1/2"))

    def lines_until(self, last):
        lines = []
        while True:
            line = self.lines.get(timeout=60)
            if line is None:
                raise RuntimeError("engine ended")
            lines.append(line)
            if last(line):
                return lines

    @staticmethod
    def thinking_lines(lines):
        for line in lines:
            tokens = line.split()
            if len(tokens) >= 4 and all(t.lstrip("-").isdigit() for t in tokens[:4]):
                yield line, tokens[4:]

    def quit(self):
        self.send("quit")
        self.process.wait(timeout=10)


class UciEngine(Engine):
    """Tarvel in UCI; search() returns the lines up to its bestmove."""

    START_WORDS = "uci\nsetoption name OwnBook value false\nisready"
    LIMITS = ["go depth 6", "go movetime 1000"]

    def setup(self, fen, moves):
        where = "startpos" if fen == START else "fen " + fen
        return "ucinewgame\nposition " + where + (" moves " + " ".join(moves) if moves else "")

    def search(self, setup, limit):
        self.send(setup + "\n" + limit)
        return self.lines_until(lambda line: line.startswith("bestmove"))

    @staticmethod
    def thinking_lines(lines):
        for line in lines:
            tokens = line.split()
            if tokens[:1] == ["info"] and "score" in tokens and tokens[2:3] != ["0"]:
                yield line, tokens[tokens.index("pv") + 1:] if "pv" in tokens else []


def fault_at(board, pv):
    """Index of the first move that is not legal where it stands, or that comes after a
    draw by rule, with what is wrong; None when the line is sound."""
    board = board.copy()
    for i, text in enumerate(pv):
        if i == len(pv) - 1:
            text = text.rstrip("!?")
        if i > 0 and board.is_repetition(3):
            return i, "after threefold repetition"
        if i > 0 and board.is_fifty_moves():
            return i, "after the fifty-move rule"
        try:
            move = chess.Move.from_uci(text)
        except ValueError:
            return i, "illegal"
        if move not in board.legal_moves:
            return i, "illegal"
        board.push(move)
    return None


def main():
    tarvel, scratch = sys.argv[1], sys.argv[2]
    os.makedirs(scratch, exist_ok=True)
    options = sys.argv[3:]
    kind = UciEngine if "uci" in options else Engine
    command = [tarvel] + (["-search", "modern"] if "modern" in options else [])
    engine = kind(command, tempfile.mkdtemp(prefix="pv.", dir=scratch))
    failures, checked = [], 0
    try:
        for name, fen, moves in POSITIONS:
            board = chess.Board(fen)
            for move in moves:
                board.push_uci(move)
            setup = engine.setup(fen, moves)
            for limit in engine.LIMITS:
                lines = engine.search(setup, limit)
                for line, pv in engine.thinking_lines(lines):
                    checked += 1
                    fault = fault_at(board, pv)
                    if not pv:
                        failures.append(f"{name} ({limit}): no PV in {line!r}")
                    elif fault is not None:
                        failures.append(f"{name} ({limit}): move {fault[0] + 1} {fault[1]} in {line!r} "
                                        f"from {board.fen()}")
        engine.quit()
    finally:
        if engine.process.poll() is None:
            engine.process.kill()
    print(f"{checked} thinking lines checked over {len(POSITIONS)} positions, {len(failures)} faults")
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures or checked < 10 * len(POSITIONS) else 0)


main()
