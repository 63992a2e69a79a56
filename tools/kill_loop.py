#!/usr/bin/env python3
"""Kills headless autoplay with SIGKILL again and again and checks nothing the player made is lost.

Each round starts the game on one data folder and kills it either at a random moment or right
after (0-400 ms) a "level N" summary line. After every kill the folder is checked:

- the preference store passes SQLite's integrity check;
- the level never goes down, and every level a summary line reported is behind the level;
- every completed level (each index below the current one) has its painting in the gallery
  index, and every listed painting has a complete PNG and thumbnail on disk (a save still marked
  pending is the next start's to finish or drop, and carries its own level advance).

    tools/kill_loop.py [--game build/ci/dripswing] [--completions 30] [--seed N] [--keep DIR]

Exits 0 when every check held over the asked number of completions, 1 on the first failure.
It takes several minutes under the sanitizers, so CTest does not run it; the fast case of the
same path is GalleryManagerTest.KilledSaverNeverKeepsALevelWithoutItsPainting.
"""

import argparse
import json
import os
import random
import select
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def png_complete(path):
    """True when the file is a whole PNG: every chunk's CRC holds, IEND ends it, the data inflates."""
    try:
        data = path.read_bytes()
    except OSError:
        return False
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return False
    pos, idat, ended = 8, b"", False
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = data[pos + 8 + length:pos + 12 + length]
        if len(body) != length or len(crc) != 4:
            return False
        if zlib.crc32(kind + body) != struct.unpack(">I", crc)[0]:
            return False
        if kind == b"IDAT":
            idat += body
        pos += 12 + length
        if kind == b"IEND":
            ended = True
            break
    if not ended or pos != len(data):
        return False
    try:
        zlib.decompress(idat)
    except zlib.error:
        return False
    return True


def read_state(game, folder):
    """The current level and the gallery index, through the game's own read-only dump."""
    dump = subprocess.run([game, "--dump-prefs", "--data-dir", str(folder)],
                          capture_output=True, text=True, timeout=120)
    if dump.returncode != 0:
        raise RuntimeError("--dump-prefs failed: " + dump.stderr.strip())
    prefs = json.loads(dump.stdout)
    index = json.loads(prefs.get("GALLERY", '{"images":[]}'))
    return int(prefs.get("currentLevel", 0)), index.get("images", [])


def check_folder(game, folder, floor, reported):
    """Checks the folder after a kill; returns (level, problems)."""
    problems = []
    store = folder / "prefs.sqlite"
    if store.exists():
        with sqlite3.connect(f"file:{store}?mode=ro", uri=True) as db:
            verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        if verdict != "ok":
            problems.append(f"store integrity: {verdict}")
    level, images = read_state(game, folder)
    if level < floor:
        problems.append(f"the level went down from {floor} to {level}")
    if reported and level <= max(reported):
        problems.append(f"level index {max(reported)} was reported complete, the level is {level}")
    listed = {}
    for image in images:
        # A save the kill interrupted: the next start adopts it when its files are complete
        # (its level advance goes with it) and drops it otherwise.
        if image.get("pending"):
            continue
        listed.setdefault(int(image["level"]), []).append(int(image["id"]))
        for name in (f"{image['id']}.png", f"{image['id']}-thumbnail.png"):
            if not png_complete(folder / "Gallery" / name):
                problems.append(f"painting {image['id']} (level {image['level']}): {name} "
                                "missing or incomplete")
    for index in range(level):
        if index + 1 not in listed:
            problems.append(f"level index {index} is complete but has no painting in the index")
    return level, problems


def run_round(game, folder, rng, seed, log):
    """One run of the game killed at a moment chosen by rng; returns the level indexes it reported."""
    args = [game, "--headless", "--autoplay", "1000", "--data-dir", str(folder),
            "--seed", str(seed)]
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    after_line = rng.random() < 0.5
    deadline = time.monotonic() + rng.uniform(1.0, 25.0)
    reported = []
    buffer = b""
    kill_at = None if after_line else deadline
    while True:
        now = time.monotonic()
        if kill_at is not None and now >= kill_at:
            break
        if proc.poll() is not None:
            break
        wait = 0.05 if kill_at is None else max(0.0, min(0.05, kill_at - now))
        ready, _, _ = select.select([proc.stdout], [], [], wait)
        if not ready:
            continue
        chunk = os.read(proc.stdout.fileno(), 4096)
        if not chunk:
            proc.wait()
            break
        buffer += chunk
        while b"\n" in buffer:
            line, buffer = buffer.split(b"\n", 1)
            text = line.decode(errors="replace")
            log.write(text + "\n")
            if text.startswith("level ") and "(index " in text:
                reported.append(int(text.split("(index ")[1].split(")")[0]))
                if after_line and kill_at is None:
                    kill_at = time.monotonic() + rng.uniform(0.0, 0.4)
        # A round waiting for a summary line ends anyway after a long while.
        if kill_at is None and now > deadline + 60:
            kill_at = now
    killed = proc.poll() is None
    if killed:
        proc.send_signal(signal.SIGKILL)
    proc.wait()
    if not killed and proc.returncode != 0:
        raise RuntimeError(f"the game exited by itself with code {proc.returncode}")
    return reported, ("after a summary line" if after_line else "at a random moment")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default=str(ROOT / "build" / "ci" / "dripswing"))
    parser.add_argument("--completions", type=int, default=30)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--keep", default=None, help="data folder to use and keep")
    options = parser.parse_args()
    seed = options.seed if options.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    print(f"kill loop: seed {seed}", flush=True)
    folder = Path(options.keep or tempfile.mkdtemp(prefix="dripswing-kill-"))
    folder.mkdir(parents=True, exist_ok=True)
    log = open(folder.parent / (folder.name + ".log"), "w")
    level, rounds, all_reported = 0, 0, []
    while len(all_reported) < options.completions:
        rounds += 1
        reported, how = run_round(options.game, folder, rng, rounds, log)
        all_reported += reported
        level_after, problems = check_folder(options.game, folder, level, all_reported)
        print(f"round {rounds} killed {how}: {len(reported)} completed, level {level} -> "
              f"{level_after}", flush=True)
        if problems:
            for problem in problems:
                print("  FAIL: " + problem, flush=True)
            print(f"kill loop: failed; the folder is {folder}")
            return 1
        level = level_after
    print(f"kill loop: {len(all_reported)} completions over {rounds} kills, level {level}, "
          f"every painting intact (folder {folder})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
