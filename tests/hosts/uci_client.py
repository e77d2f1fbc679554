"""Tarvel under real UCI clients: python-chess's engine module, and a bare pipe.

usage: uci_client.py TARVEL SCRATCH_DIR CHECK...   (the functions named in CHECKS)
Exit 0 when every check passes, 1 when one fails, 77 when python-chess is absent.
The engine runs in a fresh directory under SCRATCH_DIR (game logs only when asked).
"""

import os
import subprocess
import tempfile
import sys
import threading
import time

try:
    import chess
    import chess.engine
except ImportError:
    print("python-chess not found (set PYTHONPATH): skipped")
    sys.exit(77)


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def open_engine(engine, cwd=None):
    return chess.engine.SimpleEngine.popen_uci([engine], timeout=10, cwd=cwd)


def handshake(engine):
    started = time.monotonic()
    with open_engine(engine) as tarvel:
        took = time.monotonic() - started
        expect(took < 1.0, f"uci to uciok took {took:.3f} s")
        expect(tarvel.id.get("name") == "Tarvel 2.2.1", f"id {tarvel.id}")
        expect("author" in tarvel.id, f"id {tarvel.id}")
        options = tarvel.options
        expect(set(options) == {"Hash", "Threads", "OwnBook", "Game Log", "Clear Hash", "MultiPV",
                                "UCI_LimitStrength", "UCI_Elo", "Search"}, f"options {list(options)}")
        spins = {name: (options[name].default, options[name].min, options[name].max)
                 for name in ("MultiPV", "UCI_Elo")}
        expect(spins == {"MultiPV": (1, 1, 16), "UCI_Elo": (1800, 600, 1800)}, f"spins {spins}")
        expect(options["UCI_LimitStrength"].default is False, "UCI_LimitStrength")
        hash_option = options["Hash"]
        expect((hash_option.type, hash_option.default, hash_option.min, hash_option.max)
               == ("spin", 1, 1, 2047), f"Hash {hash_option}")
        expect((options["OwnBook"].type, options["OwnBook"].default) == ("check", True),
               f"OwnBook {options['OwnBook']}")
        expect((options["Game Log"].type, options["Game Log"].default) == ("check", False),
               f"Game Log {options['Game Log']}")
        expect(options["Clear Hash"].type == "button", f"Clear Hash {options['Clear Hash']}")
        threads = options["Threads"]
        expect((threads.type, threads.default, threads.min, threads.max) == ("spin", 1, 1, 1),
               f"Threads {threads}")
        search = options["Search"]
        expect((search.type, search.default, search.var) == ("combo", "Classic", ["Classic", "Modern"]),
               f"Search {search}")
        tarvel.configure({"Hash": 16, "Threads": 1, "OwnBook": False, "Search": "Modern"})
        tarvel.ping()
        print(f"handshake {took * 1000:.1f} ms")


def play_fixed_time(engine):
    with open_engine(engine) as tarvel:
        board = chess.Board()
        for uci in ["e2e4", "e7e5", "g1f3", "b8c6"]:
            board.push_uci(uci)
        for start in [board, chess.Board(
                "r1bq1rk1/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQK2R w KQ - 0 8")]:
            started = time.monotonic()
            result = tarvel.play(start, chess.engine.Limit(time=0.3), info=chess.engine.INFO_ALL)
            took = time.monotonic() - started
            expect(result.move in start.legal_moves, f"{result.move} in {start.fen()}")
            expect(took < 5, f"a 0.3 s move took {took:.2f} s")
            expect("score" in result.info and "pv" in result.info, f"info {result.info}")
            print(f"{start.fen()}: {result.move} in {took:.2f} s, {result.info.get('depth')} plies")


def play_game(engine, seconds, increment, options, most_plies):
    """Tarvel against itself, python-chess keeping the clocks: every move legal, no flag.
    Returns the least time a side had left."""
    clock = {chess.WHITE: seconds, chess.BLACK: seconds}
    least = seconds
    with open_engine(engine) as tarvel:
        tarvel.configure(options)
        board = chess.Board()
        while not board.is_game_over(claim_draw=True) and len(board.move_stack) < most_plies:
            limit = chess.engine.Limit(white_clock=clock[chess.WHITE],
                                       black_clock=clock[chess.BLACK],
                                       white_inc=increment, black_inc=increment)
            mover = board.turn
            started = time.monotonic()
            result = tarvel.play(board, limit)
            clock[mover] -= time.monotonic() - started
            expect(clock[mover] > 0, f"flag fell at move {board.fullmove_number}")
            least = min(least, clock[mover])
            clock[mover] += increment
            expect(result.move in board.legal_moves, f"{result.move} in {board.fen()}")
            board.push(result.move)
        print(f"{board.result(claim_draw=True)} after {len(board.move_stack)} half-moves, "
              f"least time left {least:.2f} s")
    return least


def whole_game(engine):
    """20 s + 0.2 s a side at full strength, to the end of the game."""
    play_game(engine, 20.0, 0.2, {}, 10000)


def modern_whole_game(engine):
    """The same game with the modern search, which keeps its table from move to move."""
    play_game(engine, 20.0, 0.2, {"Search": "Modern"}, 10000)


def level_game(engine):
    """The lowest level on 2 s + 0.03 s, 60 half-moves: a weak player, never an illegal
    move, never out of time."""
    play_game(engine, 2.0, 0.03, {"UCI_LimitStrength": True, "UCI_Elo": 600}, 60)


def analysis(engine):
    """go infinite, then stop: the info lines deepen, and one bestmove ends it."""
    with open_engine(engine) as tarvel:
        board = chess.Board()
        depths = []
        with tarvel.analysis(board) as lines:
            for info in lines:
                if "depth" in info and "pv" in info:
                    depths.append(info["depth"])
                if depths and depths[-1] >= 5:
                    break
            lines.stop()
            best = lines.wait()
        expect(depths == sorted(depths), f"depths {depths}")
        expect(len(set(depths)) >= 4, f"depths {depths}")
        expect(best.move in board.legal_moves, f"bestmove {best.move}")
        print(f"depths {depths}, bestmove {best.move}")


def analysis_in_book(engine):
    """The built book (TARVEL_BOOK_DIR) knows the initial position: go infinite searches it,
    and a timed go plays the book's move."""
    env = dict(os.environ, TARVELHOME=os.environ["TARVEL_BOOK_DIR"])
    with chess.engine.SimpleEngine.popen_uci([engine], timeout=10, env=env) as tarvel:
        board = chess.Board()
        depths, strings = [], []
        with tarvel.analysis(board) as lines:
            guard = threading.Timer(5.0, lines.stop)
            guard.start()
            for info in lines:
                strings += [info["string"]] if "string" in info else []
                if "depth" in info and "pv" in info:
                    depths.append(info["depth"])
                if depths and depths[-1] >= 5:
                    break
            guard.cancel()
            lines.stop()
            best = lines.wait()
        expect(len(set(depths)) >= 4, f"depths {depths}, strings {strings}")
        expect("book move" not in strings, f"strings {strings}")
        expect(best.move in board.legal_moves, f"bestmove {best.move}")
        played = tarvel.play(board, chess.engine.Limit(time=0.3), info=chess.engine.INFO_ALL)
        expect(played.info.get("string") == "book move", f"timed go: {played.info}")
        print(f"analysis in book: depths {depths}, bestmove {best.move}; then {played.move} from the book")


def multipv(engine):
    """analyse(multipv=N) at a fixed depth: N lines of that depth, legal, distinct first
    moves, best first; as many as there are moves when there are fewer."""
    cases = [  # FEN, lines asked for, lines there are
        (chess.STARTING_FEN, 1, 1),
        (chess.STARTING_FEN, 3, 3),
        ("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 6, 6),
        ("7k/8/8/8/8/8/8/K6q w - - 0 1", 3, 2),
        ("7k/8/8/8/8/8/6q1/K7 w - - 0 1", 16, 1),
    ]
    counts = []
    with open_engine(engine) as tarvel:
        for fen, wanted, there in cases:
            board = chess.Board(fen)
            infos = tarvel.analyse(board, chess.engine.Limit(depth=4), multipv=wanted)
            counts.append(len(infos))
            expect(len(infos) == there, f"{fen}: {len(infos)} lines for multipv {wanted}")
            firsts = [info["pv"][0] for info in infos]
            expect(len(set(firsts)) == len(firsts), f"{fen}: first moves {firsts}")
            for info in infos:
                line = board.copy()
                for move in info["pv"]:
                    expect(move in line.legal_moves, f"{fen}: illegal line {info['pv']}")
                    line.push(move)
                expect(info["depth"] == 4, f"{fen}: depth {info['depth']}")
            scores = [info["score"].relative for info in infos]
            expect(scores == sorted(scores, reverse=True), f"{fen}: scores {scores}")
        print(f"lines {counts} for multipv {[c[1] for c in cases]}")


def isready_during_search(engine):
    """A bare pipe: isready mid-search is answered and the search goes on to stop."""
    tarvel = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(line):
        tarvel.stdin.write(line + "\n")
        tarvel.stdin.flush()

    def read_until(prefix):
        seen = []
        while True:
            line = tarvel.stdout.readline()
            expect(line != "", f"end of output while waiting for {prefix}: {seen}")
            seen.append(line.rstrip("\n"))
            if line.startswith(prefix):
                return seen

    try:
        send("uci")
        read_until("uciok")
        send("position startpos")
        send("go infinite")
        before = read_until("info depth 3")
        send("isready")
        answered = read_until("readyok")
        expect(not any(l.startswith("bestmove") for l in before + answered), "stopped early")
        after = read_until("info depth")
        send("stop")
        ended = read_until("bestmove")
        expect(all(l.startswith("info depth") for l in after + ended[:-1]), f"{after} {ended}")
        send("quit")
        expect(tarvel.wait(timeout=10) == 0, "exit code")
        print(f"readyok after {len(before) + len(answered) - 1} info lines, "
              f"{len(after) + len(ended) - 1} more before {ended[-1]}")
    finally:
        if tarvel.poll() is None:
            tarvel.kill()


def mate_scores(engine):
    """Mate in two for White, and the same line from Black's side: mated in one."""
    with open_engine(engine) as tarvel:
        board = chess.Board("r5k1/5ppp/8/8/8/8/1R3PPP/1R4K1 w - - 0 1")
        info = tarvel.analyse(board, chess.engine.Limit(depth=6))
        expect(info["score"].relative == chess.engine.Mate(2), f"score {info['score']}")
        board.push_uci(info["pv"][0].uci())
        info = tarvel.analyse(board, chess.engine.Limit(depth=6))
        expect(info["score"].relative == chess.engine.Mate(-1), f"score {info['score']}")
        mated = chess.Board("r5k1/5ppp/8/8/8/8/5PPP/1R4K1 b - - 0 1")
        mated.push_uci("a8b8")
        mated.push_uci("b1b8")
        result = tarvel.play(mated, chess.engine.Limit(depth=3))
        expect(not result.move, f"a mated side plays {result.move}")
        print("mate 2, mate -1, and bestmove 0000 when mated")


def game_log(engine):
    """Games in one directory, as a runner plays them: no game.NNN unless Game Log asks."""
    directory = tempfile.mkdtemp(prefix="logs-", dir=".")

    def logs():
        return sorted(f for f in os.listdir(directory) if f.startswith("game."))

    def play(options):
        with open_engine(engine, directory) as tarvel:
            tarvel.configure(options)
            board = chess.Board()
            for _ in range(4):
                board.push(tarvel.play(board, chess.engine.Limit(depth=2)).move)

    for _ in range(2):
        play({})
    expect(logs() == [], f"logs without asking: {logs()}")
    play({"Game Log": True})
    expect(logs() == ["game.001"], f"logs when asked: {logs()}")
    with open(os.path.join(directory, "game.001")) as log:
        expect("My move: " in log.read(), "no engine move in the log")
    print("two games without a log, then game.001 when asked")


CHECKS = [handshake, play_fixed_time, whole_game, modern_whole_game, level_game, analysis,
          analysis_in_book, multipv, isready_during_search, mate_scores, game_log]


def main():
    engine, scratch, names = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3:]
    checks = {c.__name__: c for c in CHECKS}
    unknown = [n for n in names if n not in checks]
    if not names or unknown:
        print(f"checks to run, of {list(checks)}; unknown: {unknown}", file=sys.stderr)
        return 2
    os.makedirs(scratch, exist_ok=True)
    os.chdir(tempfile.mkdtemp(prefix="uci-", dir=scratch))
    failed = 0
    for name in names:
        try:
            checks[name](engine)
            print(f"ok   {name}")
        except (AssertionError, chess.engine.EngineError, chess.engine.EngineTerminatedError,
                subprocess.TimeoutExpired) as failure:
            print(f"FAIL {name}: {failure!r}")
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
