#!/usr/bin/python3
"""The web build's figures (scripts/web-bench.sh): what the site weighs as served (brotli), the
bytes a cold start fetches before the title's first frame, cold starts under Chromium's network
and CPU throttling (DevTools protocol: Lighthouse is not at hand here), navigation to first frame,
main-thread time per frame on the play screen against the native build."""
import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser_test import ROOT, Page, free_port, release_of  # noqa: E402


def served_size(site, name):
    """Bytes of a file as served to a browser that takes brotli (its .br when there is one)."""
    br = site / (name + ".br")
    return (br if br.exists() else site / name).stat().st_size


def site_sizes(site):
    """Brotli bytes: the English start (page, code, core), the whole site less the music, the music."""
    r = release_of(site)
    names = {f.name for f in site.iterdir() if not f.name.endswith((".br", ".gz"))}
    music = {p["url"] for k, p in r["packs"].items() if k.startswith("bgm_")}
    start = ["index.html", r["js"]["url"], r["wasm"]["url"], r["packs"]["core"]["url"]]
    return (sum(served_size(site, n) for n in start), sum(served_size(site, n) for n in names - music),
            sum(served_size(site, n) for n in music))


# Network and CPU as Lighthouse's mobile run throttles them, and a fast line.
SLOW_4G = {"latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 0.75e6 / 8, "cpu": 4}
FAST = {"latency": 40, "downloadThroughput": 10e6 / 8, "uploadThroughput": 10e6 / 8, "cpu": 1}


def blank_paint(runs):
    """First paint of a page of one line from the same server: what the browser itself takes
    on this machine before any page of ours can show."""
    with tempfile.TemporaryDirectory() as d:
        pathlib.Path(d, "index.html").write_text("<!doctype html><html><body><p>Little Cell</p></body></html>")
        port = free_port()
        server = subprocess.Popen([sys.executable, str(ROOT / "scripts/web/serve.py"), "--dir", d, "--port", str(port),
                                   "--quiet"])
        try:
            time.sleep(0.5)
            out = []
            for _ in range(runs):
                p = Page(f"http://127.0.0.1:{port}/", 390, 844, 2)
                try:
                    p.d.get(f"http://127.0.0.1:{port}/")
                    p.wait(lambda: p.js("return performance.getEntriesByName('first-contentful-paint').length > 0"),
                           30, "the first paint")
                    out.append(p.js("return performance.getEntriesByName('first-contentful-paint')[0].startTime"))
                finally:
                    p.close()
            return statistics.median(out)
        finally:
            server.terminate()
            server.wait()


def cold_start(base, runs, line=None):
    """A first visit in English (no cache, no worker), to the title's first frame (screen=1):
    the loading screen's first paint, the title's first frame (ms), and the bytes fetched
    before that frame (as transferred, headers included)."""
    paint, title, fetched = [], [], []
    for _ in range(runs):
        p = Page(base, 390, 844, 2)
        try:
            p.d.execute_cdp_cmd("Network.enable", {})
            p.d.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            if line:
                p.d.execute_cdp_cmd("Network.emulateNetworkConditions", {
                    "offline": False, "latency": line["latency"], "downloadThroughput": line["downloadThroughput"],
                    "uploadThroughput": line["uploadThroughput"]})
                p.d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": line["cpu"]})
            p.d.get(base + "?sw=0&lang=English&screen=1")
            p.wait(lambda: p.js("return !!(window.screenDrawn && 1 in window.screenDrawn)"), 120, "the title")
            t, fcp, n = p.js("""
              var t = window.screenDrawn[1];
              var fcp = performance.getEntriesByName("first-contentful-paint")[0];
              var n = performance.getEntriesByType("navigation")[0].transferSize;
              performance.getEntriesByType("resource").forEach(function (e) { if (e.responseEnd <= t) n += e.transferSize; });
              return [t, fcp ? fcp.startTime : null, n];""")
            title.append(t)
            paint.append(fcp)
            fetched.append(n)
        finally:
            p.close()
    return statistics.median(paint), statistics.median(title), statistics.median(fetched)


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
    start, whole, music = site_sizes(site)
    print(f"site as served with brotli: English start (page, code, core) {start / 1e6:.2f} MB; the whole site "
          f"less the music {whole / 1e6:.2f} MB (goal <= 5 MB); the music {music / 1e6:.2f} MB (goal <= 4 MB)")
    port = free_port()
    server = subprocess.Popen([sys.executable, str(ROOT / "scripts/web/serve.py"), "--dir", str(site),
                               "--port", str(port), "--quiet"])
    try:
        time.sleep(0.5)
        base = f"http://127.0.0.1:{port}/"
        print(f"a page of one line, unthrottled: first paint at {blank_paint(runs):.0f} ms (this machine's floor)")
        paint, title, fetched = cold_start(base, runs)
        print(f"cold start, English, unthrottled: {fetched / 1e6:.2f} MB fetched before the title's first frame "
              f"(goal <= 1.5 MB); loading screen at {paint:.0f} ms, title at {title:.0f} ms")
        slow_runs = int(os.environ.get("SLOW_RUNS", "3"))
        for name, line, goal in (("1.6 Mbps / 150 ms RTT, CPU 4x slower", SLOW_4G, 9000),
                                 ("10 Mbps / 40 ms RTT", FAST, 3000)):
            paint, title, fetched = cold_start(base, slow_runs, line)
            print(f"cold start at {name}: loading screen at {paint:.0f} ms (goal <= 1000 ms), title's first frame "
                  f"at {title:.0f} ms (goal <= {goal} ms), {fetched / 1e6:.2f} MB before it (median of {slow_runs})")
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
