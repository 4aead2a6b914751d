#!/usr/bin/env python3
"""Packages the web build's site (scripts/web.sh): the game's faces subset to the glyphs its
texts shape to (glyphs.py), the app package for the page's file system, icons, the manifest and the service
worker. Subset faces and icons are cached, keyed by what they are made from."""
import argparse
import concurrent.futures
import csv
import hashlib
import json
import os
import pathlib
import shutil
import subprocess
import sys

import glyphs

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
WEB = ROOT / "src/platform/web"
FILE_PACKAGER = "/usr/share/emscripten/tools/file_packager"
THAI_DICT = pathlib.Path("/usr/share/libthai/thbrk.tri")


def is_thai(c):
    return 0x0E00 <= ord(c) <= 0x0E7F


def is_cjk(c):
    cp = ord(c)
    return (0x1100 <= cp <= 0x11FF or 0x2E80 <= cp <= 0x9FFF or 0xA960 <= cp <= 0xA97F or 0xAC00 <= cp <= 0xD7FF
            or 0xF900 <= cp <= 0xFAFF or 0xFE30 <= cp <= 0xFE4F or 0xFF00 <= cp <= 0xFFEF or 0x20000 <= cp <= 0x2FFFF)


# The faces the text renderer asks for: file name -> fontconfig pattern (the desktop's choice).
# CJK columns draw with their own language's face; CJK characters anywhere else with "ja".
CJK_COLUMNS = {"Values_kr": "ko", "Values_ja": "ja", "Values_zn_hans": "zh-cn", "Values_zn_hant": "zh-tw"}


def faces():
    out = {}
    for bold in (False, True):
        w = ":weight=bold" if bold else ""
        suffix = "-bold" if bold else "-regular"
        out["latin" + suffix + ".ttf"] = "sans-serif:lang=en" + w
        out["thai" + suffix + ".ttf"] = "sans-serif:lang=th" + w
        for lang in CJK_COLUMNS.values():
            out["cjk-" + lang + suffix + ".otf"] = "sans-serif:lang=" + lang + w
    return out


def characters():
    """The characters each face must hold, from the texts and every other file of the package."""
    ascii_chars = {chr(c) for c in range(0x20, 0x7F)} | {"\u2026", "\uFFFD"}
    by_lang = {lang: set(ascii_chars) for lang in CJK_COLUMNS.values()}
    latin, thai = set(ascii_chars), set(ascii_chars)
    common_cjk = set()

    def take(text, cjk_lang=None):
        for c in text:
            if c in "\r\n\t":
                continue
            if is_thai(c):
                thai.add(c)
            elif cjk_lang is not None:
                by_lang[cjk_lang].add(c)  # digits and punctuation in a CJK run use its face
                if not is_cjk(c):
                    latin.add(c)
            elif is_cjk(c):
                common_cjk.add(c)
            else:
                latin.add(c)

    with open(ASSETS / "localization/Localization.csv", encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    header = rows[0]
    for row in rows[1:]:
        for name, cell in zip(header[1:], row[1:]):
            take(cell, CJK_COLUMNS.get(name))
    for p in sorted(ASSETS.rglob("*")):
        if p.is_file() and p.suffix in (".xml", ".json", ".csv") and p.name != "Localization.csv":
            take(p.read_text(encoding="utf-8", errors="replace"))
    by_lang["ja"] |= common_cjk
    for lang in by_lang:
        by_lang[lang] |= common_cjk
    chars = {}
    for name in faces():
        if name.startswith("latin"):
            chars[name] = latin
        elif name.startswith("thai"):
            chars[name] = thai
        else:
            chars[name] = by_lang[name.split("-", 1)[1].rsplit("-", 1)[0]]
    return chars


def shaped_runs():
    """(face family, run) for every text as the game draws it: a localization cell in its own
    column's faces, a text of another file in each CJK language's (the languages it may show in)."""
    with open(ASSETS / "localization/Localization.csv", encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    items = set()
    for i, name in enumerate(rows[0][1:], 1):
        items |= glyphs.face_runs((r[i] for r in rows[1:] if i < len(r)), CJK_COLUMNS.get(name, "ja"))
    others = [p.read_text(encoding="utf-8", errors="replace") for p in sorted(ASSETS.rglob("*"))
              if p.is_file() and p.suffix in (".xml", ".json", ".csv") and p.name != "Localization.csv"]
    for lang in CJK_COLUMNS.values():
        items |= glyphs.face_runs(others, lang)
    return items


def family(name):
    return name.rsplit("-", 1)[0]  # "cjk-zh-cn-bold.otf" -> "cjk-zh-cn"


def match(pattern):
    out = subprocess.run(["fc-match", "-f", "%{file}|%{index}", pattern], check=True, capture_output=True, text=True)
    path, index = out.stdout.split("|")
    return pathlib.Path(path), int(index or 0)


def subset(name, pattern, chars, runs, cache):
    """The face cut down to the glyphs HarfBuzz produces for its runs (and the characters' own
    glyphs), checked by shaping every run again on the cut face."""
    src, index = match(pattern)
    shaper = glyphs.Shaper(src, index)
    gids, notdef = glyphs.shaped(shaper, family(name), runs)
    shaper.close()
    text = "".join(sorted(chars))
    gid_list = ",".join(str(g) for g in sorted(gids))
    st = src.stat()
    key = hashlib.sha256(f"{src}|{st.st_size}|{st.st_mtime}|{index}|{text}|{gid_list}|3".encode()).hexdigest()[:20]
    out = cache / f"{key}-{name}"
    if not out.exists():
        text_file = cache / f"{key}.txt"
        text_file.write_text(text, encoding="utf-8")
        tmp = out.with_suffix(out.suffix + ".tmp")
        subprocess.run(["pyftsubset", str(src), f"--font-number={index}", f"--text-file={text_file}",
                        f"--gids={gid_list}", f"--output-file={tmp}", "--layout-features=*", "--notdef-outline",
                        "--name-IDs=*"], check=True)
        shaper = glyphs.Shaper(tmp)
        _, lost = glyphs.shaped(shaper, family(name), runs)
        shaper.close()
        # Texts the full face cannot draw either are the desktop's coverage test's to report.
        lost = sorted(set(lost) - set(notdef))
        if lost:
            tmp.unlink()
            raise SystemExit(f"web: {name}: {len(lost)} runs shape to .notdef on the subset, e.g. " +
                             " | ".join(lost[:5]))
        tmp.rename(out)
        text_file.unlink()
    return name, out, src, index, len(gids)


def icon(size, cache):
    svg = ASSETS / "icon.svg"
    key = hashlib.sha256(svg.read_bytes() + str(size).encode() + b"1").hexdigest()[:20]
    out = cache / f"icon-{key}-{size}.png"
    if not out.exists():
        page = cache / f"icon-{key}.html"
        pad = size // 8
        page.write_text(f"<!doctype html><html><body style='margin:0;background:#fbe7ef'>"
                        f"<img src='{svg.as_uri()}' style='display:block;margin:{pad}px;"
                        f"width:{size - 2 * pad}px;height:{size - 2 * pad}px;object-fit:contain'></body></html>")
        cmd = ["chromium", "--headless=new", "--disable-gpu", "--hide-scrollbars", f"--window-size={size},{size}",
               f"--screenshot={out}", page.as_uri()]
        if os.geteuid() == 0:
            cmd.insert(1, "--no-sandbox")
        subprocess.run(cmd, check=True, capture_output=True)
        page.unlink()
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--site", required=True)
    ap.add_argument("--stage", required=True)
    ap.add_argument("--cache", required=True)
    a = ap.parse_args()
    build, site, stage, cache = (pathlib.Path(p) for p in (a.build, a.site, a.stage, a.cache))
    cache.mkdir(parents=True, exist_ok=True)
    if stage.exists():
        shutil.rmtree(stage)
    (stage / "fonts").mkdir(parents=True)
    (stage / "libthai").mkdir()

    chars = characters()
    runs = shaped_runs()
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        jobs = [pool.submit(subset, n, p, chars[n], runs, cache) for n, p in faces().items()]
        for j in jobs:
            name, out, src, index, shaped = j.result()
            shutil.copyfile(out, stage / "fonts" / name)
            print(f"web: {name}: {src.name}#{index}, {len(chars[name])} characters, {shaped} shaped glyphs, "
                  f"{out.stat().st_size // 1024} KiB", file=sys.stderr)
    shutil.copyfile(THAI_DICT, stage / "libthai/thbrk.tri")

    site.mkdir(parents=True, exist_ok=True)
    subprocess.run([FILE_PACKAGER, str(site / "littlecell.data"), "--preload", f"{ASSETS}@/assets",
                    f"{stage / 'fonts'}@/fonts", f"{stage / 'libthai'}@/libthai",
                    f"--js-output={site / 'littlecell-data.js'}"], check=True, stdout=subprocess.DEVNULL)
    for f in ("littlecell.js", "littlecell.wasm"):
        shutil.copyfile(build / "src" / f, site / f)
    shutil.copyfile(WEB / "site/index.html", site / "index.html")
    for size in (192, 512):
        shutil.copyfile(icon(size, cache), site / f"icon-{size}.png")
    manifest = {
        "name": "Little Cell",
        "short_name": "Little Cell",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": "#1e1a20",
        "theme_color": "#1e1a20",
        "icons": [{"src": f"icon-{s}.png", "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any"}
                  for s in (192, 512)],
    }
    (site / "manifest.webmanifest").write_text(json.dumps(manifest, indent=2) + "\n")
    files = sorted(p.name for p in site.iterdir() if p.is_file() and p.name != "sw.js")
    digest = hashlib.sha256()
    for f in files:
        digest.update((site / f).read_bytes())
    sw = (WEB / "site/sw.js").read_text()
    sw = sw.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
    (site / "sw.js").write_text(sw)
    total = sum((site / f).stat().st_size for f in files)
    print(f"web: site in {site}: {len(files) + 1} files, {total // 1024} KiB", file=sys.stderr)


if __name__ == "__main__":
    main()
