#!/usr/bin/env python3
# Training positions for the tuner from PGN games: one line per position, its FEN and
# the game's result from White's side (1, 0.5, 0), "FEN | result". The opening moves,
# positions in check and positions whose played move captures or promotes (a capture
# is pending, so the static score would be wrong) are left out.
#   PYTHONPATH=path/to/python-chess tune/positions.py games.pgn ... > positions.txt
import sys

import chess
import chess.pgn

RESULTS = {"1-0": "1", "0-1": "0", "1/2-1/2": "0.5"}
SKIPPED_PLIES = 16


def positions(game, result):
    board = game.board()
    for ply, move in enumerate(game.mainline_moves()):
        quiet = not board.is_check() and not board.is_capture(move) and not move.promotion
        if ply >= SKIPPED_PLIES and quiet:
            yield f"{board.fen()} | {result}"
        board.push(move)


def main():
    games = lines = 0
    for name in sys.argv[1:]:
        with open(name, encoding="utf-8", errors="replace") as pgn:
            while (game := chess.pgn.read_game(pgn)) is not None:
                result = RESULTS.get(game.headers.get("Result", "*"))
                if result is None or game.errors:
                    continue
                games += 1
                for line in positions(game, result):
                    print(line)
                    lines += 1
    print(f"{games} games, {lines} positions", file=sys.stderr)


if __name__ == "__main__":
    main()
