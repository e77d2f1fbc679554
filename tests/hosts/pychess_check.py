"""Tarvel added to PyChess as its engine dialogue adds a program (Edit, Engines, New).

PyChess asks an engine it does not know whether it speaks UCI first, then the xboard
protocol; the first that answers is the protocol it is added with. Then PyChess's
engine discovery starts it once to read its options and saves the engine list.
Everything PyChess reads and writes is the test's own: HOME and the XDG directories
are fresh under SCRATCH_DIR, PATH holds no program, and the engine list starts empty,
so neither a user's PyChess settings nor any engine installed on the machine (a
package's entry in the xboard plugin directories included) takes part.

usage: pychess_check.py TARVEL SCRATCH_DIR
Run it on the Python that PyChess runs on. Exit 0 on success, 1 on a failed check,
77 when PyChess is absent.
"""
import asyncio
import json
import os
import sys
import tempfile

tarvel = os.path.abspath(sys.argv[1])
os.makedirs(sys.argv[2], exist_ok=True)
scratch = tempfile.mkdtemp(prefix="pychess-", dir=sys.argv[2])
for variable, name in [("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                       ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache")]:
    os.environ[variable] = os.path.join(scratch, name)
    os.makedirs(os.environ[variable])
os.environ["PATH"] = os.path.join(scratch, "no-programs")

try:
    import gi
    gi.require_version("Gtk", "3.0")
    from pychess.Players import engineNest
except (ImportError, ValueError) as missing:
    print(f"PyChess not found ({missing}): skipped")
    sys.exit(77)

from checks import check, failures


# The dialogue's two checks, in its order for a program it has no entry for.
check(engineNest.discoverer.getReferencedEngine("tarvel") is None,
      "PyChess knows a tarvel of its own")
uci, cecp = engineNest.is_uci([tarvel]), engineNest.is_cecp([tarvel])
check(uci, "PyChess's UCI check fails")
check(cecp, "PyChess's xboard check fails")
protocol = "uci" if uci else "xboard"

discoverer = engineNest.discoverer
discoverer.engines = []
discoverer.addEngine("tarvel", tarvel, protocol, None, None)
# The engine runs in a directory of the test's, where its game logs go.
discoverer.engines[0]["workingDirectory"] = os.path.join(scratch, "home")

loop = asyncio.get_event_loop()
outcome = {}
discoverer.connect("engine_discovered", lambda _, name, engine: outcome.update(found=engine))
discoverer.connect("engine_failed", lambda _, name, engine: outcome.update(failed=name))
discoverer.connect("all_engines_discovered", lambda _: loop.call_soon(loop.stop))
loop.call_later(60, loop.stop)
discoverer.discover()
loop.run_forever()

check("failed" not in outcome and "found" in outcome, f"discovery: {outcome}")
engine = outcome.get("found", {})
check(engine.get("protocol") == "uci", f"added as {engine.get('protocol')!r}")
names = sorted(option.get("name", "") for option in engine.get("options", []))
check({"Hash", "OwnBook"} <= set(names), f"options read {names}")

saved_path = os.path.join(os.environ["XDG_CONFIG_HOME"], "pychess", "engines.json")
saved = json.load(open(saved_path)) if os.path.exists(saved_path) else []
check([(e.get("name"), e.get("command"), e.get("protocol")) for e in saved]
      == [("tarvel", tarvel, "uci")], f"saved engine list {saved}")

print("FAILED" if failures else f"added as {protocol}, options {names}")
sys.exit(1 if failures else 0)
