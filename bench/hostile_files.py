#!/usr/bin/env python3
"""Hostile files against the game: each case replaces one file the game reads (a sprite, a text
of the localization table, the saves) with one that cost minutes or gigabytes before it was
bounded, starts the game headless at the play screen, and reads what it logged.

  hostile_files.py --game BIN --assets DIR --check     the test: every case logs its line and
                                                        starts (ctest runs this)
  hostile_files.py --game BIN --assets DIR [--runs N]  the benchmark: each case's start and
                                                        peak memory beside the normal start

The benchmark's figures are for docs/fuzzing.md; nothing here asserts a time or a size.
"""
import argparse
import csv
import io
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280">\n%s\n</svg>\n' % body)


def polygon_64k():
    pts = " ".join("%d,%d" % ((i * 37) % 720, (i * 91) % 1280) for i in range(64000))
    return svg('<polygon points="%s" fill="#f0c"/>' % pts)


def tiny_dash():
    return svg('<path d="M100 100 L600 100 L350 900 Z" fill="none" stroke="#000" stroke-width="4" '
               'stroke-dasharray="0.0001 0.0001"/>')


def wide_strokes():
    return svg("\n".join('<path d="M0 %d C 200 0 500 1280 720 %d" fill="none" stroke="#000" stroke-width="100000"/>'
                         % (i * 6, 1280 - i * 6) for i in range(200)))


def one_cell(assets, key, text):
    """The localization table with the English text of `key` replaced."""
    with open(os.path.join(assets, "localization", "Localization.csv"), encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    col = rows[0].index("Values_en")
    for r in rows:
        if r and r[0] == key:
            r[col] = text
    out = io.StringIO()
    csv.writer(out, lineterminator="\r\n").writerows(rows)
    return "\ufeff" + out.getvalue()


def cases(assets):
    """(name, where, make, expected log text); where is 'assets/<path>' or 'data/<name>'."""
    big = "Days left " * 56000  # 560 KB
    marks = "G" + "\u0301" * 50000
    return [
        ("a polygon of 64,000 points", "assets/sprites/ui_back_1.svg", lambda p: write(p, polygon_64k()),
         "a shape of 64000 points"),
        ("a dash of 0.0001", "assets/sprites/ui_back_1.svg", lambda p: write(p, tiny_dash()),
         "more than 5000 pieces"),
        ("200 curves 100,000 wide", "assets/sprites/ui_back_1.svg", lambda p: write(p, wide_strokes()),
         "a stroke wider than 30% of the picture"),
        ("a text of 560 KB", "assets/localization/Localization.csv",
         lambda p: write(p, one_cell(assets, "ui_day", big)), "bytes cut to"),
        ("G with 50,000 marks", "assets/localization/Localization.csv",
         lambda p: write(p, one_cell(assets, "ui_day", marks)), "marks"),
        ("a text of invalid UTF-8", "assets/localization/Localization.csv",
         lambda p: write_bytes(p, one_cell(assets, "ui_day", "Days \udcff left").encode("utf-8", "surrogateescape")),
         "invalid UTF-8"),
        ("prefs.json of 40,000 keys", "data/prefs.json",
         lambda p: write(p, "{" + ",".join('"k%d": "v"' % i for i in range(40000)) + "}"), None),
        ("a sparse prefs.json of 1 GB", "data/prefs.json", lambda p: sparse(p, 1 << 30), "does not parse"),
        ("prefs.json a link to /dev/zero", "data/prefs.json", lambda p: os.symlink("/dev/zero", p),
         "not a regular file"),
    ]


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


def sparse(path, size):
    with open(path, "wb") as f:
        f.write(b"{")
        f.truncate(size)


def farm(assets, into, replaced):
    """A copy of the app package made of links, but for the one file replaced."""
    for root, dirs, files in os.walk(assets):
        rel = os.path.relpath(root, assets)
        os.makedirs(os.path.join(into, rel), exist_ok=True)
        for name in files:
            relname = os.path.normpath(os.path.join(rel, name))
            if relname != replaced:
                os.symlink(os.path.join(root, name), os.path.join(into, relname))


def start(game, assets, data, log):
    """Runs the game to its play screen; returns (exit code, seconds, peak RSS in MB)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    t = time.monotonic()
    p = subprocess.run([game, "--headless", "--start-screen", "4", "--frames", "2", "--assets", assets,
                        "--data-dir", data, "--system-language", "English", "--log", log,
                        # a headless run draws only for a screenshot: the first frame is drawn
                        "--screenshot", os.path.join(os.path.dirname(log), "first.png")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    seconds = time.monotonic() - t
    # ru_maxrss of all children so far: a child that peaked lower than an earlier one reads as
    # that one, so each run is a fresh interpreter's only child (see main).
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    return p.returncode, seconds, max(peak, before) / 1024


def one(game, assets, case, tmp):
    name, where, make, _ = case
    base = os.path.join(tmp, "case")
    shutil.rmtree(base, ignore_errors=True)
    pkg, data = os.path.join(base, "assets"), os.path.join(base, "data")
    os.makedirs(data)
    if where.startswith("assets/"):
        rel = where[len("assets/"):]
        farm(assets, pkg, rel)
        make(os.path.join(pkg, rel))
    else:
        farm(assets, pkg, None)
        make(os.path.join(data, where[len("data/"):]))
    log = os.path.join(base, "game.log")
    code, seconds, mb = start(game, pkg, data, log)
    text = open(log, encoding="utf-8", errors="replace").read() if os.path.exists(log) else ""
    return code, seconds, mb, text


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--only", type=int, help=argparse.SUPPRESS)  # one case in a fresh process
    a = ap.parse_args()
    a.assets, a.game = os.path.abspath(a.assets), os.path.abspath(a.game)
    all_cases = [("the shipped files", "assets/", lambda p: None, None)] + cases(a.assets)
    with tempfile.TemporaryDirectory() as tmp:
        if a.only is not None:
            code, seconds, mb, _ = one(a.game, a.assets, all_cases[a.only], tmp)
            print("%d %.3f %.1f" % (code, seconds, mb))
            return 0
        if a.check:
            failed = 0
            for case in all_cases:
                code, _, _, log = one(a.game, a.assets, case, tmp)
                want = case[3]
                ok = code == 0 and (want is None or want in log)
                failed += not ok
                print("%s: %s" % ("ok" if ok else "FAILED", case[0]))
                if not ok:
                    print("  exit %d; the log %s %r\n%s" % (code, "lacks" if want else "is", want, log[-2000:]))
            return 1 if failed else 0
    print("| file | start (median of %d) | × normal | peak RSS | over normal |" % a.runs)
    print("|---|---|---|---|---|")
    normal = None
    for i, case in enumerate(all_cases):
        runs = []
        for _ in range(a.runs):
            out = subprocess.run([sys.executable, __file__, "--game", a.game, "--assets", a.assets, "--only", str(i)],
                                 capture_output=True, text=True, check=True).stdout.split()
            runs.append((float(out[1]), float(out[2])))
        runs.sort()
        seconds, mb = runs[len(runs) // 2][0], max(r[1] for r in runs)
        if normal is None:
            normal = (seconds, mb)
        print("| %s | %.2f s | %.2f | %.0f MB | %+.0f MB |" % (case[0], seconds, seconds / normal[0], mb, mb - normal[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
