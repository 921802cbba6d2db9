#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The side-by-side measurements of bench/run.

Each row runs Vantrel's command (A) and its yardstick (B) in turns, ROUNDS pairs
after one warm-up of each, and reports the median time of each and the median of
the pairs' ratios A/B: on a shared, noisy machine only ratios taken moments apart
mean anything. The table is printed at the end, in the form bench/README.md keeps.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

DEVNULL = subprocess.DEVNULL
LOG_LINES = {"1M": 1_000_000, "5M": 5_000_000, "20M": 20_000_000}
GAME_KEYS = ["Dialog", "Messages", "Options", "Advanced", "HiddenOptions"]


class Bench:
    def __init__(self, args):
        self.build = Path(args.build)
        self.source = Path(args.source)
        self.work = Path(os.environ.get("WORK_DIR", self.build / "bench-work"))
        self.work.mkdir(parents=True, exist_ok=True)
        self.rounds = int(os.environ.get("ROUNDS", "11"))
        self.skip = set(filter(None, os.environ.get("SKIP", "").split(",")))
        self.gbench_args = args.rest
        self.tool = self.build / "vantrel-tool"
        self.program = self.build / "vantrel"
        self.bench = self.build / "bench"
        self.rows = []
        self.scratch = Path(tempfile.mkdtemp(prefix="vantrel-bench-"))
        self.started = []  # processes to end at the finish

    # -- running ---------------------------------------------------------

    def run(self, command, env=None, stdout=None, ok=(0,)):
        """Runs a command to its end; its wall time in seconds."""
        out = open(stdout, "wb") if stdout else DEVNULL
        try:
            start = time.perf_counter()
            status = subprocess.call([str(c) for c in command], env=env, stdout=out, stderr=DEVNULL)
            seconds = time.perf_counter() - start
        finally:
            if stdout:
                out.close()
        if status not in ok:
            raise RuntimeError(f"{' '.join(map(str, command))} ended with {status}")
        return seconds

    def output(self, command, env=None):
        return subprocess.run([str(c) for c in command], env=env, check=True, stdout=subprocess.PIPE,
                              stderr=DEVNULL, text=True).stdout

    def paired(self, a, b, rounds=None):
        """Medians of A, of B and of A/B over paired turns (after one warm-up each)."""
        a()
        b()
        times_a, times_b, ratios = [], [], []
        for _ in range(rounds or self.rounds):
            ta = a()
            tb = b()
            times_a.append(ta)
            times_b.append(tb)
            ratios.append(ta / tb)
        return statistics.median(times_a), statistics.median(times_b), statistics.median(ratios)

    def row(self, work, yardstick, a, b, ratio, goal):
        self.rows.append((work, yardstick, a, b, ratio, goal))
        print(f"  {work} | {yardstick} | {a} | {b} | {ratio} | {goal}", file=sys.stderr, flush=True)

    def skipped(self, work, why):
        self.row(work, "-", "-", "-", f"not measured: {why}", "-")

    # -- inputs ----------------------------------------------------------

    def log(self, size):
        path = self.work / f"chat-{size}.log"
        maker = self.bench / "bench_make_log"
        # Made again when the generator changed since.
        if not path.exists() or path.stat().st_mtime < maker.stat().st_mtime:
            self.run([maker, LOG_LINES[size], path.with_suffix(".part")])
            path.with_suffix(".part").rename(path)
        return path

    def home(self, name):
        """A user of its own: home, config, cache, runtime and temporary folders."""
        root = self.scratch / name
        for sub in ("home", "config/Vantrel", "cache", "runtime", "tmp", "game"):
            (root / sub).mkdir(parents=True, exist_ok=True)
        os.chmod(root / "runtime", 0o700)
        (root / "game" / "favorite.lst").write_bytes(b"Duel Zone,127.0.0.1,5000\r\n-1v1 arena\r\n")
        env = dict(os.environ)
        env.update(HOME=str(root / "home"), XDG_CONFIG_HOME=str(root / "config"),
                   XDG_CACHE_HOME=str(root / "cache"), XDG_RUNTIME_DIR=str(root / "runtime"),
                   TMPDIR=str(root / "tmp"))
        for name_ in ("DBUS_SESSION_BUS_ADDRESS", "WINEPREFIX", "WINE"):
            env.pop(name_, None)
        return root, env

    # -- rows ------------------------------------------------------------

    def gbench(self):
        if "gbench" in self.skip:
            return
        print("In-process parts (Google Benchmark, bench_logutil):", flush=True)
        subprocess.call([str(self.bench / "bench_logutil")] + self.gbench_args)

    def log_commands(self):
        if "log" in self.skip:
            return
        log = self.log("1M")
        out = self.scratch / "out"
        tool = lambda *args: (lambda: self.run([self.tool, "log", *args]))
        to_file = lambda command, ok=(0,): (lambda: self.run(command, stdout=out, ok=ok))
        filter_ = tool("filter", log, "--output", out)
        mb = log.stat().st_size / 2**20
        a, b, r = self.paired(filter_, to_file(["grep", "-a", "-v", "^X ", log], ok=(0, 1)))
        self.row(f"`log filter` 1M lines ({mb:.0f} MB) --output", "`grep -a -v '^X '`", f"{a:.3f} s", f"{b:.3f} s",
                 f"{r:.2f}×", "≤ 1.5×")
        a, b, r = self.paired(filter_, to_file(["cat", log]))
        self.row("`log filter` 1M lines --output", "`cat`", f"{a:.3f} s", f"{b:.3f} s", f"{r:.2f}×", "≤ 4×")
        a, b, r = self.paired(to_file([self.tool, "log", "classify", log]), to_file(["awk", "{print}", log]))
        self.row("`log classify` 1M lines", "`awk '{print}'`", f"{a:.3f} s", f"{b:.3f} s", f"{r:.2f}×", "≤ 3×")
        a, b, r = self.paired(to_file([self.tool, "log", "players", log]),
                              to_file(["grep", "-a", "-c", "> ", log], ok=(0, 1)))
        self.row("`log players` 1M lines", "`grep -a -c '> '`", f"{a:.3f} s", f"{b:.3f} s", f"{r:.2f}×", "≤ 2×")

    def log_memory(self):
        if "memory" in self.skip:
            return
        if not Path("/usr/bin/time").exists():
            return self.skipped("`log filter` peak memory", "no /usr/bin/time")
        for size in LOG_LINES:
            log = self.log(size)
            report = self.scratch / "time.txt"
            self.run(["/usr/bin/time", "-f", "%M", "-o", report, self.tool, "log", "filter", log, "--output",
                      self.scratch / "out"])
            peak = int(report.read_text().split()[-1]) / 1024
            file_mb = log.stat().st_size / 2**20
            self.row(f"`log filter` peak memory, {size} lines ({file_mb:.0f} MiB)", "the file's size",
                     f"{peak:.0f} MiB", f"{file_mb:.0f} MiB", f"{peak / file_mb:.2f}×", "≤ 64 MiB")

    def tool_start(self):
        if "tool" in self.skip:
            return
        a, b, r = self.paired(lambda: self.run([self.tool, "--version"]),
                              lambda: self.run([self.bench / "bench_bare_core"]))
        self.row("`vantrel-tool --version`", "bare Qt Core program", f"{a * 1000:.1f} ms", f"{b * 1000:.1f} ms",
                 f"{r:.2f}×", "≤ 1.3×")

    def wine_prefix(self, env):
        """A Wine prefix of our own that has the game's keys; None without Wine."""
        if not shutil.which("wine") or not shutil.which("wineserver"):
            return None
        prefix = self.work / "wine-prefix"
        wine_env = dict(env, WINEPREFIX=str(prefix), WINEDEBUG="-all")
        wine_env.pop("DISPLAY", None)
        if not (prefix / "user.reg").exists():
            self.run(["wineboot", "-i"], env=wine_env, ok=range(256))
            self.run(["wineserver", "-w"], env=wine_env, ok=range(256))
        user_reg = prefix / "user.reg"
        if not user_reg.exists():
            return None
        text = user_reg.read_bytes()
        if b"Virgin" not in text:
            self.run(["wineserver", "-k"], env=wine_env, ok=range(256))
            self.run(["wineserver", "-w"], env=wine_env, ok=range(256))
            user_reg.write_bytes(add_game_keys(user_reg.read_bytes()))
        return prefix, wine_env

    def transfer(self):
        if "transfer" in self.skip:
            return
        root, env = self.home("transfer")
        wine = self.wine_prefix(env)
        fake = root / "prefix"
        fake.mkdir(exist_ok=True)
        # The game's keys empty, however regedit left them in the prefix's user.reg: the
        # base profile then has every value unset, and the two profiles set them apart.
        start_reg = add_game_keys(without_game_keys(
            (wine[0] / "user.reg").read_bytes() if wine else (self.source / "tests/data/wine-user.reg").read_bytes()))
        (fake / "user.reg").write_bytes(start_reg)
        game = ["--game-folder", root / "game", "--wine-prefix", fake]
        base = root / "base.vpf"
        self.run([self.tool, "game", "save", base, *game], env=env)
        profiles = [root / "a.vpf", root / "b.vpf"]
        fill_profile(base, profiles[0], "1", "Good game, {}!")
        fill_profile(base, profiles[1], "2", "Well played, {}.")
        turn = [0]

        def transfer():
            # The two profiles by turns, so that every transfer changes all values.
            turn[0] ^= 1
            # What the run before wrote (Wine saves its registry as it ends) goes to the
            # disk first, untimed: else the transfer's own flushes wait for it.
            os.sync()
            return self.run([self.tool, "transfer", profiles[turn[0]], *game], env=env)

        if not wine:
            transfer()
            seconds = statistics.median(transfer() for _ in range(self.rounds))
            return self.row("transfer, 122 values into `user.reg`", "`wine regedit /S` (no Wine here)",
                            f"{seconds * 1000:.1f} ms", "-", "-", "≤ 1/100 of cold")
        prefix, wine_env = wine
        transfer()
        before = (fake / "user.reg").read_bytes()
        transfer()
        if (fake / "user.reg").read_bytes() == before:
            raise RuntimeError("the two profiles leave user.reg alike: the transfer would write nothing")
        # The very values, as regedit takes them.
        values = root / "values.reg"
        values.write_text(regedit_file((fake / "user.reg").read_text(encoding="utf-8", errors="replace")))
        regedit = ["wine", "regedit", "/S", values]

        def cold():
            self.run(["wineserver", "-k"], env=wine_env, ok=range(256))
            self.run(["wineserver", "-w"], env=wine_env, ok=range(256))
            os.sync()
            seconds = self.run(regedit, env=wine_env)
            # Ended here, untimed, so that it does not save the registry while the
            # transfer after it runs.
            self.run(["wineserver", "-k"], env=wine_env, ok=range(256))
            self.run(["wineserver", "-w"], env=wine_env, ok=range(256))
            return seconds

        a, b, r = self.paired(transfer, cold, rounds=max(3, self.rounds // 2))
        self.row("transfer, 122 values into `user.reg` (`vantrel-tool transfer`)", "cold `wine regedit /S`",
                 f"{a * 1000:.1f} ms", f"{b * 1000:.0f} ms", f"1/{1 / r:.0f}", "≤ 1/100")
        server = subprocess.Popen(["wineserver", "-p", "-f"], env=wine_env, stdout=DEVNULL, stderr=DEVNULL)
        try:
            time.sleep(0.5)
            def warm():
                os.sync()
                return self.run(regedit, env=wine_env)

            a, b, r = self.paired(transfer, warm)
            self.row("transfer, 122 values into `user.reg`", "warm `wine regedit /S`", f"{a * 1000:.1f} ms",
                     f"{b * 1000:.0f} ms", f"1/{1 / r:.1f}", "-")

            # The game (any Wine program) is open: the server owns the registry, and the
            # transfer and the editor's read at load go through Wine, into that prefix.
            through = ["--game-folder", root / "game", "--wine-prefix", prefix]

            def transfer_through():
                turn[0] ^= 1
                os.sync()
                return self.run([self.tool, "transfer", profiles[turn[0]], *through], env=env)

            def read_through():
                os.sync()
                return self.run([self.tool, "game", "show", *through], env=env)

            a, b, r = self.paired(transfer_through, warm)
            self.row("transfer, 122 values through a running wineserver", "warm `wine regedit /S`",
                     f"{a * 1000:.0f} ms", f"{b * 1000:.0f} ms", f"{r:.2f}×", "≤ 1.5×")
            a, b, r = self.paired(read_through, warm)
            self.row("the game's settings read through a running wineserver (`game show`)",
                     "warm `wine regedit /S`", f"{a * 1000:.0f} ms", f"{b * 1000:.0f} ms", f"{r:.2f}×", "≤ 1.5×")
        finally:
            self.run(["wineserver", "-k"], env=wine_env, ok=range(256))
            server.wait(timeout=10)

    def display(self):
        """An X server with a window manager of our own; its DISPLAY, or None."""
        if not shutil.which("Xvfb") or not shutil.which("openbox"):
            return None
        for number in range(140, 200):
            if not Path(f"/tmp/.X11-unix/X{number}").exists() and not Path(f"/tmp/.X{number}-lock").exists():
                break
        else:
            return None
        name = f":{number}"
        xvfb = subprocess.Popen(["Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stdout=DEVNULL, stderr=DEVNULL)
        self.started.append(xvfb)
        for _ in range(100):
            if Path(f"/tmp/.X11-unix/X{number}").exists():
                break
            time.sleep(0.05)
        wm = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=name), stdout=DEVNULL, stderr=DEVNULL)
        self.started.append(wm)
        time.sleep(1.0)
        return name

    def windows(self):
        want_window = "window" not in self.skip
        want_log = "logwindow" not in self.skip
        if not want_window and not want_log:
            return
        display = self.display()
        if not display:
            return self.skipped("`vantrel` exec to the editor window mapped", "no Xvfb or openbox")
        root, env = self.home("window")
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
        (root / "config/Vantrel/Vantrel.conf").write_text(f"[File%20Locations]\nSubSpace={root / 'game'}\n")
        waiter = self.bench / "bench_wait_for_window"
        if want_window:
            memory = {}

            def shown(key, needle, program, run_env=None):
                def measure():
                    seconds, kb = self.output([waiter, needle, program], env=run_env or env).split()
                    memory.setdefault(key, []).append(int(kb))
                    return float(seconds)
                return measure

            # The first start, which runs on for a second as a user's does: what a start
            # keeps for the next (the picture cache, the tab pages' sizes) is kept.
            self.output([waiter, "--linger", "1000", "Vantrel v", self.program], env=env)
            a, b, r = self.paired(shown("vantrel", "Vantrel v", self.program),
                                  shown("bare", "Bare Qt window", self.bench / "bench_bare_window"))
            self.row("`vantrel` exec to the editor window mapped", "bare Qt widget window", f"{a * 1000:.0f} ms",
                     f"{b * 1000:.0f} ms", f"{r:.2f}×", "≤ 1.5×")
            ma, mb = statistics.median(memory["vantrel"]), statistics.median(memory["bare"])
            self.row("`vantrel` resident memory when mapped", "bare Qt widget window", f"{ma / 1024:.1f} MiB",
                     f"{mb / 1024:.1f} MiB", f"{ma / mb:.2f}×", "≤ 1.3×")
            # All that a start keeps turned off: what keeping gains as a whole.
            kept = shown("kept", "Vantrel v", self.program)
            nothing = shown("nothing kept", "Vantrel v", self.program, dict(env, VANTREL_NO_CACHE="1"))
            a, b, r = self.paired(nothing, kept)
            self.row("`vantrel` exec to the editor window mapped, nothing kept (`VANTREL_NO_CACHE=1`)",
                     "the same, with what the last start kept", f"{a * 1000:.0f} ms", f"{b * 1000:.0f} ms",
                     f"{r:.2f}×", "≥ 1.03×")
        if want_log:
            log = self.log("1M")
            runs = [self.output([self.bench / "bench_logwindow", log], env=env).split()
                    for _ in range(max(3, self.rounds // 2))]
            seconds = statistics.median(float(s) for s, _ in runs)
            kb = statistics.median(int(k) for _, k in runs)
            file_mb = log.stat().st_size / 2**20
            self.row("log window, Open of a 1M-line log to lines shown", "-", f"{seconds:.3f} s", "-", "-",
                     "≤ 0.25 s")
            self.row("log window, memory over the idle window", "the file's size", f"{kb / 1024:.0f} MiB",
                     f"{file_mb:.0f} MiB", f"{kb / 1024 / file_mb:.2f}×", "≤ 1.3×")

    # -- the table -------------------------------------------------------

    def table(self):
        print()
        print(f"Vantrel speed table: {time.strftime('%Y-%m-%d %H:%M')}, {self.rounds} pairs per row, "
              f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} CPUs")
        print()
        print("| work | yardstick | work (median) | yardstick (median) | ratio (median of pairs) | goal |")
        print("|---|---|---|---|---|---|")
        for r in self.rows:
            print("| " + " | ".join(r) + " |")

    def finish(self):
        for process in reversed(self.started):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.scratch, ignore_errors=True)


def add_game_keys(user_reg):
    """The game's five keys, as the game leaves them after its first run."""
    for key in GAME_KEYS:
        user_reg += (b"\n[Software\\\\Virgin\\\\SubSpace\\\\" + key.encode() + b"] 1797592431\n"
                     b"#time=1dd8ee08d7df01a\n")
    return user_reg


def without_game_keys(user_reg):
    """A user.reg without the game's keys and their values."""
    kept, take = [], True
    for line in user_reg.split(b"\n"):
        if line.startswith(b"["):
            take = b"\\Virgin\\" not in line
        if take:
            kept.append(line)
    return b"\n".join(kept)


def fill_profile(base, target, number, macro):
    """A profile with every value set: numbers, a pilot, a zone and 16 macros."""
    out, section = [], ""
    for line in base.read_text(encoding="latin-1").replace("\r\n", "\n").split("\n"):
        if line.startswith("["):
            section = line
        elif section == "[IgnoreList]":
            pass  # the same ignore list in both: the registry values are what changes
        elif line.endswith("=") and line != "PlayerPassword=":
            name = line[:-1]
            line += {"PlayerName": "Duelist" + number, "ServerName": "127.0.0.1",
                     "ServerPort": "500" + number}.get(name, macro.format(name) if section == "[Messages]" else number)
        out.append(line)
    target.write_bytes("\r\n".join(out).encode("latin-1"))


def regedit_file(user_reg):
    """The game's keys of a user.reg as a regedit file (the value notations agree)."""
    lines, take = ["REGEDIT4", ""], False
    for line in user_reg.split("\n"):
        if line.startswith("["):
            take = "Virgin" in line
            if take:
                lines += ["", "[HKEY_CURRENT_USER\\" + line[1:line.index("]")].replace("\\\\", "\\") + "]"]
        elif take and line[:1] in ('"', "@"):
            lines.append(line)
    return "\r\n".join(lines) + "\r\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("rest", nargs=argparse.REMAINDER)
    bench = Bench(parser.parse_args())
    try:
        bench.gbench()
        print("Whole processes, side by side (progress on stderr):", file=sys.stderr, flush=True)
        bench.tool_start()
        bench.transfer()
        bench.windows()
        bench.log_commands()
        bench.log_memory()
        bench.table()
    finally:
        bench.finish()


if __name__ == "__main__":
    main()
