#!/usr/bin/env python3
"""Key-to-screen latency of the windowed game: from the moment a key press is injected into the display to
the present of the first frame that read it, as the game's --present-log records it.

The game plays a level under a virtual display; the script presses Space (a jump, which moves the player in
the frame that reads it) at random intervals through the display's test extension, reading the monotonic
clock as it sends each press, and matches each press with the first later present whose frame read a key.
Prints the median, the 90th percentile and the spread over all presses.

Usage: bench/key_latency.py [--renderer auto|software|gl] [--window WxH] [--presses N] [GAME]
(needs xvfb, xauth and xdotool; run from the source tree)
"""
import argparse
import ctypes
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

XK_space = 0x20


def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--renderer", default="auto")
    p.add_argument("--window", default="1280x720")
    p.add_argument("--presses", type=int, default=120)
    p.add_argument("--scene", default="World 1-1")
    p.add_argument("game", nargs="?", default="build/skipjack")
    return p.parse_args()


class Display:
    """Key presses sent through the X test extension, with the monotonic time each one left."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("cannot open the display")

    def key(self, keysym, down):
        code = self.x11.XKeysymToKeycode(self.display, keysym)
        self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        sent = time.monotonic_ns()
        self.x11.XSync(self.display, 0)  # the server has taken it when this returns
        return sent

    def close(self):
        self.x11.XCloseDisplay(self.display)


def read_presents(log):
    presents = []
    with open(log) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 4 and parts[0] == "present":
                presents.append((int(parts[1]), int(parts[2]), int(parts[3])))
    return presents


def percentile(values, q):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(q * len(ordered)))]


def main():
    args = parse_args()
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", f"-screen 0 {args.window}x24", sys.executable] + sys.argv)
    data = tempfile.mkdtemp()
    log = os.path.join(data, "presents.txt")
    game = subprocess.Popen([args.game, "--scene", args.scene, "--mute", "--data-dir", data, "--window", args.window,
                             "--renderer", args.renderer, "--present-log", log],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wid = subprocess.run(["xdotool", "search", "--sync", "--name", "Skipjack"], capture_output=True, text=True,
                             timeout=20).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=True, timeout=20)
        time.sleep(4)  # past the loading card
        display = Display()
        rng = random.Random(18)
        sent = []
        for _ in range(args.presses):
            # Random gaps, so presses land at every point of the frame.
            time.sleep(rng.uniform(0.15, 0.3))
            sent.append(display.key(XK_space, True))
            time.sleep(rng.uniform(0.04, 0.08))
            display.key(XK_space, False)
        time.sleep(0.3)
        display.close()
    finally:
        game.terminate()
        game.wait()
    presents = read_presents(log)
    shutil.rmtree(data, ignore_errors=True)

    latencies, works = [], []
    for t in sent:
        shown = next((p for p in presents if p[0] >= t and p[1] > 0), None)
        if shown:
            latencies.append((shown[0] - t) / 1e6)
            works.append(shown[2] / 1000)
    if not latencies:
        sys.exit("no press reached the screen")
    print(f"renderer {args.renderer}, window {args.window}: {len(latencies)} of {len(sent)} presses shown")
    print(f"key to screen  median {statistics.median(latencies):5.1f} ms  p90 {percentile(latencies, 0.9):5.1f} ms  "
          f"min {min(latencies):5.1f}  max {max(latencies):5.1f}")
    print(f"of which the frame's work (wake-up to present)  median {statistics.median(works):5.1f} ms")


if __name__ == "__main__":
    main()
