"""Tarvel under python-chess's xboard client, as bots and scripts drive it.

usage: xboard_client.py TARVEL SCRATCH_DIR [quick|game|in_book]
in_book reads the directory of a built book from TARVEL_BOOK_DIR.
Exit 0 on success, 77 when python-chess is absent, 1 on a failed check.
"""
import logging
import os
import sys
import tempfile
import threading
import time

try:
    import chess
    import chess.engine
except ImportError:
    print("python-chess not found (set PYTHONPATH): skipped")
    sys.exit(77)

from checks import check, failures


class RawLines(logging.Handler):
    """The engine's output lines as python-chess logs them (">> line")."""

    def __init__(self):
        super().__init__(logging.DEBUG)
        self.lines = []

    def emit(self, record):
        message = record.getMessage()
        at = message.find(": >> ")
        if at >= 0:
            self.lines.append(message[at + 5:])


raw = RawLines()
logger = logging.getLogger("chess.engine")
logger.setLevel(logging.DEBUG)
logger.addHandler(raw)
logger.propagate = False


def logs(directory):
    return sorted(f for f in os.listdir(directory) if f.startswith("game."))


started = []


def start(tarvel, directory):
    began = time.monotonic()
    engine = chess.engine.SimpleEngine.popen_xboard([tarvel], cwd=directory, timeout=10)
    started.append(engine)
    return engine, time.monotonic() - began


def quick(tarvel, directory):
    engine, seconds = start(tarvel, directory)
    check(seconds < 0.8, f"start-up and handshake took {seconds:.2f} s")
    check(engine.id.get("name") == "Tarvel 2.2.1", f"engine name {engine.id.get('name')!r}")
    engine.ping()

    # Mate in one from a FEN at 0.3 s a move, read as a mate.
    board = chess.Board("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1")
    result = engine.play(board, chess.engine.Limit(time=0.3), info=chess.engine.INFO_ALL,
                         game="mate")
    check(result.move == chess.Move.from_uci("a1a8"), f"mate in one: {result.move}")
    score = result.info.get("score")
    check(score is not None and score.relative == chess.engine.Mate(1),
          f"mate score read as {score}")

    # The side to move gets mated: the score says so too.
    board = chess.Board("k7/8/8/8/8/r7/1r6/7K w - - 0 1")
    result = engine.play(board, chess.engine.Limit(time=0.3), info=chess.engine.INFO_ALL,
                         game="mated")
    score = result.info.get("score")
    check(score is not None and score.relative == chess.engine.Mate(-1),
          f"mated score read as {score}")

    # A promotion: the letter in the move and in the PV.
    board = chess.Board("8/P6k/8/8/8/8/8/K7 w - - 0 1")
    result = engine.play(board, chess.engine.Limit(time=0.3), info=chess.engine.INFO_ALL,
                         game="promotion")
    check(result.move == chess.Move.from_uci("a7a8q"), f"promotion played as {result.move}")
    pv = result.info.get("pv", [])
    check(pv and pv[0] == chess.Move.from_uci("a7a8q"), f"promotion PV {pv}")

    # Analysis: lines within a second that keep deepening while "." requests arrive,
    # each step one iteration deeper, never a jump.
    board = chess.Board("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4")
    began = time.monotonic()
    seen = []
    with engine.analysis(board, game="analysis") as analysis:
        stop = threading.Event()

        def dots():
            while not stop.wait(0.25):
                engine.protocol.loop.call_soon_threadsafe(engine.protocol.send_line, ".")

        sender = threading.Thread(target=dots)
        sender.start()
        for info in analysis:
            if "depth" in info:
                seen.append((time.monotonic() - began, info["depth"], info.get("pv", [])))
            if time.monotonic() - began > 3.0:
                break
        stop.set()
        sender.join()
    check(seen and seen[0][0] < 1.0, f"first analysis line after {seen[0][0] if seen else None} s")
    depths = [d for _, d, _ in seen]
    print(f"analysis: {len(seen)} lines in 3 s, depths {depths[0] if depths else None}"
          f" to {depths[-1] if depths else None}")
    check(all(b - a <= 1 and b >= a for a, b in zip(depths, depths[1:])),
          f"analysis depths {depths}")
    late = [d for t, d, _ in seen if t > 1.5]
    check(late and max(late) > depths[0] + 2, f"analysis did not deepen: {depths}")
    check(all(pv for _, _, pv in seen), "an analysis line without a PV")
    check(not any(line.lstrip()[:1].isdigit() and " (" in line for line in raw.lines),
          "an analysis line with a '('")
    engine.ping()
    engine.quit()
    # Four games, four logs.
    check(len(logs(directory)) == 4, f"logs after four games: {logs(directory)}")


def in_book(tarvel, directory):
    """The built book knows the initial position: analysis searches it all the same, and a
    move played afterwards comes from the book."""
    env = dict(os.environ, TARVELHOME=os.environ["TARVEL_BOOK_DIR"])
    engine = chess.engine.SimpleEngine.popen_xboard([tarvel], cwd=directory, timeout=10, env=env)
    started.append(engine)
    board = chess.Board()
    seen = []
    with engine.analysis(board, game="analysis in book") as analysis:
        guard = threading.Timer(5.0, analysis.stop)
        guard.start()
        for info in analysis:
            if "depth" in info:
                seen.append((info["depth"], info.get("pv", [])))
            if len({d for d, _ in seen}) >= 5:
                break
        guard.cancel()
    depths = [d for d, _ in seen]
    print(f"analysis in book: depths {depths}")
    check(len(set(depths)) >= 5, f"analysis in book: depths {depths}")
    # A fail-low line's PV ends in "?", which python-chess does not read as a move.
    check(all(not pv or pv[0] in board.legal_moves for _, pv in seen), f"analysis lines {seen}")
    check(sum(1 for _, pv in seen if pv) >= 5, f"analysis lines {seen}")
    check(not any(" Book - " in line for line in raw.lines), "a book line in the analysis")
    result = engine.play(board, chess.engine.Limit(time=0.3), info=chess.engine.INFO_ALL,
                         game="book move")
    check(result.move in board.legal_moves, f"book move {result.move}")
    check(any(line.startswith("0 0 ") and " Book - " in line for line in raw.lines),
          "no book line for the move after the analysis")
    engine.quit()


def whole_game(tarvel, directory):
    """Tarvel against Tarvel on a 20 s + 0.2 s clock, each in a directory of its own."""
    dirs = [os.path.join(directory, side) for side in ("white", "black")]
    for d in dirs:
        os.makedirs(d, exist_ok=True)
    engines = [start(tarvel, d)[0] for d in dirs]
    board = chess.Board()
    clocks = [20.0, 20.0]
    while not board.is_game_over(claim_draw=True) and board.ply() < 400:
        mover = 0 if board.turn == chess.WHITE else 1
        limit = chess.engine.Limit(white_clock=clocks[0], black_clock=clocks[1],
                                   white_inc=0.2, black_inc=0.2)
        began = time.monotonic()
        result = engines[mover].play(board, limit, game="whole game")
        clocks[mover] += 0.2 - (time.monotonic() - began)
        check(clocks[mover] > 0, f"{'white' if mover == 0 else 'black'} lost on time at ply {board.ply()}")
        check(result.move in board.legal_moves, f"illegal move {result.move} at {board.fen()}")
        if clocks[mover] <= 0 or result.move not in board.legal_moves:
            break
        board.push(result.move)
    for engine in engines:
        engine.quit()
    print(f"game over after {board.ply()} plies: {board.result(claim_draw=True)}, clocks {clocks}")
    for d in dirs:
        check(len(logs(d)) == 1, f"logs of one game in {d}: {logs(d)}")


def main():
    tarvel, scratch = sys.argv[1], sys.argv[2]
    what = sys.argv[3] if len(sys.argv) > 3 else "quick"
    os.makedirs(scratch, exist_ok=True)
    directory = tempfile.mkdtemp(prefix=what + ".", dir=scratch)
    try:
        {"quick": quick, "game": whole_game, "in_book": in_book}[what](tarvel, directory)
    except (chess.engine.EngineError, chess.engine.EngineTerminatedError, TimeoutError) as error:
        check(False, f"{type(error).__name__}: {error}")
    finally:
        for engine in started:
            engine.close()
    if failures:
        print("scratch:", directory)
        print("\n".join(raw.lines[-60:]))
    sys.exit(1 if failures else 0)


main()
