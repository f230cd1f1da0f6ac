#!/usr/bin/env python3
"""Time from process start to the first frame presented in a window, cold and warm.

Each run starts the game on a fresh data folder under a virtual display and reads its --present-log: the
start-up steps (marks) and the first present, all on the monotonic clock the script also reads just
before it starts the process. Cold runs first drop the page cache of every file the game reads (the
program, its libraries, the GL driver, the content, the fonts) with posix_fadvise, so they are read from
the disk again; warm runs follow straight on.

Usage: bench/first_frame.py [--renderer auto|software|gl] [--window WxH] [--runs N] [--scene NAME] [GAME]
(needs xvfb and xauth; run from the source tree)
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--renderer", default="auto")
    p.add_argument("--window", default="1280x720")
    p.add_argument("--runs", type=int, default=7)
    p.add_argument("--scene", default="", help="first scene (default: the build list's first, the splash)")
    p.add_argument("game", nargs="?", default="build/skipjack")
    return p.parse_args()


def files_of(pid):
    """The files a running game has mapped (program, libraries, driver)."""
    paths = set()
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            parts = line.split()
            if len(parts) >= 6 and parts[5].startswith("/"):
                paths.add(parts[5])
    return paths


def content_files(game):
    roots = [os.path.join(os.path.dirname(os.path.abspath(game)), "..", "content"), "content",
             "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/dosis"]
    out = set()
    for root in roots:
        for folder, _, names in os.walk(root):
            out.update(os.path.join(folder, n) for n in names)
    return out


def evict(paths):
    for path in paths:
        try:
            fd = os.open(path, os.O_RDONLY)
        except OSError:
            continue
        try:
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        finally:
            os.close(fd)


def run_once(args, workdir, keep=None):
    data = tempfile.mkdtemp(dir=workdir)
    log = os.path.join(data, "presents.txt")
    command = [args.game, "--mute", "--data-dir", data, "--window", args.window, "--renderer", args.renderer,
               "--present-log", log]
    if args.scene:
        command += ["--scene", args.scene]
    start = time.monotonic_ns()
    game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    marks = {}
    try:
        deadline = time.monotonic() + 20
        while "present" not in marks and time.monotonic() < deadline:
            time.sleep(0.005)
            if not os.path.exists(log):
                continue
            with open(log) as f:
                for line in f:
                    parts = line.split()
                    if len(parts) >= 3 and parts[0] == "mark":
                        marks[parts[2]] = (int(parts[1]) - start) / 1e6
                    elif len(parts) >= 2 and parts[0] == "present" and "present" not in marks:
                        marks["present"] = (int(parts[1]) - start) / 1e6
        if keep is not None:
            keep.update(files_of(game.pid))
    finally:
        game.terminate()
        game.wait()
        shutil.rmtree(data, ignore_errors=True)
    if "present" not in marks:
        sys.exit("the game presented no frame within 20 s")
    return marks


def report(label, runs):
    steps = ["prepare", "settings", "renderer", "window", "audio", "setup", "scene", "present"]
    print(f"{label:5} " + "  ".join(f"{s} {statistics.median(r[s] for r in runs):6.1f}" for s in steps if s in runs[0])
          + f"   (ms from process start, median of {len(runs)}; first present min {min(r['present'] for r in runs):.1f}"
          + f" max {max(r['present'] for r in runs):.1f})")


def main():
    args = parse_args()
    if not os.environ.get("DISPLAY"):
        size = args.window
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", f"-screen 0 {size}x24", sys.executable] + sys.argv)
    workdir = tempfile.mkdtemp()
    try:
        files = set()
        run_once(args, workdir, keep=files)  # learns the files to evict; also warms everything up
        files |= content_files(args.game)
        cold = []
        for _ in range(args.runs):
            evict(files)
            cold.append(run_once(args, workdir))
        warm = [run_once(args, workdir) for _ in range(args.runs)]
        print(f"renderer {args.renderer}, window {args.window}, scene {args.scene or '(first of the build list)'}")
        report("cold", cold)
        report("warm", warm)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()
