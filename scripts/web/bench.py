#!/usr/bin/python3
"""The web build's figures (scripts/web-bench.sh): transfer size, navigation to first frame,
main-thread time per frame on the play screen against the native build."""
import argparse
import gzip
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser_test import ROOT, Page, free_port  # noqa: E402


def transfer_size(site):
    raw = packed = 0
    for f in sorted(site.iterdir()):
        if f.is_file():
            data = f.read_bytes()
            raw += len(data)
            packed += len(gzip.compress(data, 9))
    return raw, packed


def first_frames(base, runs):
    first, title = [], []
    for _ in range(runs):
        p = Page(base, 390, 844, 2)
        try:
            p.d.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            p.d.get(base + "?sw=0&screen=1")
            p.wait(lambda: p.js("return !!(window.screenDrawn && 1 in window.screenDrawn)"), 60, "the title")
            first.append(p.js("return window.screenDrawn[0] === undefined ? window.screenDrawn[1] : window.screenDrawn[0]"))
            title.append(p.js("return window.screenDrawn[1]"))
        finally:
            p.close()
    return statistics.median(first), statistics.median(title)


def web_frame_ms(base, runs):
    out = []
    for _ in range(runs):
        p = Page(base, 720, 1280, 1)
        try:
            p.open("screen=4&seed=1")
            time.sleep(2)
            p.js("Module._web_frame_ms()")
            time.sleep(5)
            out.append(p.js("return Module._web_frame_ms()"))
        finally:
            p.close()
    return statistics.median(out)


def native_frame_ms(build, runs):
    game = pathlib.Path(build) / "src/littlecell"
    if not game.exists():
        return None
    display = f":{90 + os.getpid() % 9}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "720x1280x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        env = dict(os.environ, DISPLAY=display, SDL_RENDER_VSYNC="0", SDL_AUDIODRIVER="dummy", LITTLECELL_NO_DIALOG="1",
                   LITTLECELL_WINDOW_SIZE="720x1280")

        def run(frames):
            with tempfile.TemporaryDirectory() as data:
                t = time.perf_counter()
                subprocess.run([str(game), "--start-screen", "4", "--frames", str(frames), "--data-dir", data],
                               env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                return time.perf_counter() - t
        # The difference of a long and a short run leaves out start-up.
        per = [(run(720) - run(120)) / 600 * 1000 for _ in range(runs)]
        return statistics.median(per)
    finally:
        xvfb.terminate()
        xvfb.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--site", default=str(ROOT / "build/web/site"))
    ap.add_argument("--native", default=str(ROOT / "build/ci"))
    a = ap.parse_args()
    runs = int(os.environ.get("RUNS", "5"))
    site = pathlib.Path(a.site)
    raw, packed = transfer_size(site)
    print(f"transfer size: {packed / 1e6:.2f} MB gzip-compressed ({raw / 1e6:.2f} MB raw; goal <= 12 MB)")
    port = free_port()
    server = subprocess.Popen([sys.executable, str(ROOT / "scripts/web/serve.py"), "--dir", str(site),
                               "--port", str(port), "--quiet"])
    try:
        time.sleep(0.5)
        base = f"http://127.0.0.1:{port}/"
        first, title = first_frames(base, runs)
        print(f"navigation to the first drawn frame: {first:.0f} ms; to the title's first frame "
              f"(intro skipped with screen=1): {title:.0f} ms (goal <= 1500 ms; median of {runs})")
        web = web_frame_ms(base, runs)
    finally:
        server.terminate()
        server.wait()
    native = native_frame_ms(a.native, runs)
    line = f"main-thread time per frame, play screen: web {web:.2f} ms"
    if native:
        line += f", native (window under Xvfb, Mesa on the main thread) {native:.2f} ms, ratio {web / native:.2f} (goal <= 2)"
    print(line)


if __name__ == "__main__":
    main()
