"""Tarvel under real UCI clients: python-chess's engine module, and a bare pipe.

usage: uci_client.py TARVEL SCRATCH_DIR CHECK...   (the functions named in CHECKS)
Exit 0 when every check passes, 1 when one fails, 77 when python-chess is absent.
The engine runs in a fresh directory under SCRATCH_DIR, where it writes its game logs.
"""

import os
import subprocess
import tempfile
import sys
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


def open_engine(engine):
    return chess.engine.SimpleEngine.popen_uci([engine], timeout=10)


def handshake(engine):
    started = time.monotonic()
    with open_engine(engine) as tarvel:
        took = time.monotonic() - started
        expect(took < 1.0, f"uci to uciok took {took:.3f} s")
        expect(tarvel.id.get("name") == "Tarvel 2.2.1", f"id {tarvel.id}")
        expect("author" in tarvel.id, f"id {tarvel.id}")
        options = tarvel.options
        expect(set(options) == {"Hash", "OwnBook", "Clear Hash", "Search"},
               f"options {list(options)}")
        hash_option = options["Hash"]
        expect((hash_option.type, hash_option.default, hash_option.min, hash_option.max)
               == ("spin", 1, 1, 2047), f"Hash {hash_option}")
        expect((options["OwnBook"].type, options["OwnBook"].default) == ("check", True),
               f"OwnBook {options['OwnBook']}")
        expect(options["Clear Hash"].type == "button", f"Clear Hash {options['Clear Hash']}")
        search = options["Search"]
        expect((search.type, search.default, search.var) == ("combo", "Classic", ["Classic", "Modern"]),
               f"Search {search}")
        tarvel.configure({"Hash": 16, "OwnBook": False, "Search": "Modern"})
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


def whole_game(engine, options=None):
    """Tarvel against itself on 20 s + 0.2 s a side; python-chess keeps the clocks."""
    clock = {chess.WHITE: 20.0, chess.BLACK: 20.0}
    increment = 0.2
    least = 20.0
    with open_engine(engine) as tarvel:
        if options:
            tarvel.configure(options)
        board = chess.Board()
        while not board.is_game_over(claim_draw=True):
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


def modern_whole_game(engine):
    """The same game with the modern search, which keeps its table from move to move."""
    whole_game(engine, {"Search": "Modern"})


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


CHECKS = [handshake, play_fixed_time, whole_game, modern_whole_game, analysis,
          isready_during_search, mate_scores]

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
