#!/usr/bin/env python3
"""Packages the web build's site (scripts/web.sh): the game's faces subset to the glyphs its
texts shape to (glyphs.py), the packages of files for the page's file system (the core the title
and the first play need, each language's faces, the effects, each piece of music), icons, the
manifest and the service worker. Every file but the page, the manifest and the worker carries its
content hash in its name, and a .br and a .gz of it lie beside it. Subset faces and icons are
cached, keyed by what they are made from."""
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
import urllib.parse

import glyphs

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
WEB = ROOT / "src/platform/web"
THAI_DICT = pathlib.Path("/usr/share/libthai/thbrk.tri")


# Which face a character takes: one rule, the shaper's (glyphs.py).
is_thai, is_cjk = glyphs.is_thai, glyphs.is_cjk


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


def subset(name, pattern, chars, runs, cache, stand_in=False):
    """The face cut down to the glyphs HarfBuzz produces for its runs (and the characters' own
    glyphs), checked by shaping every run again on the cut face. A stand-in (the core's small
    faces) keeps only pyftsubset's default layout features and an empty .notdef, so that what it
    lacks draws as nothing until the real face is there."""
    src, index = match(pattern)
    shaper = glyphs.Shaper(src, index)
    gids, notdef = glyphs.shaped(shaper, family(name), runs)
    shaper.close()
    text = "".join(sorted(chars))
    gid_list = ",".join(str(g) for g in sorted(gids))
    st = src.stat()
    kind = "|stand-in" if stand_in else ""
    key = hashlib.sha256(f"{src}|{st.st_size}|{st.st_mtime}|{index}|{text}|{gid_list}{kind}|3".encode()).hexdigest()[:20]
    out = cache / f"{key}-{name}"
    if not out.exists():
        text_file = cache / f"{key}.txt"
        text_file.write_text(text, encoding="utf-8")
        tmp = out.with_suffix(out.suffix + ".tmp")
        subprocess.run(["pyftsubset", str(src), f"--font-number={index}", f"--text-file={text_file}",
                        f"--gids={gid_list}", f"--output-file={tmp}", "--name-IDs=*"]
                       + ([] if stand_in else ["--layout-features=*", "--notdef-outline"]), check=True)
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


def icon(size, cache, maskable=False):
    """The program's icon as a PNG of size x size on the page's colour. A maskable one (which a
    phone cuts to its own shape) keeps the picture inside the middle circle of 80 %, the safe
    zone, and fills the rest with the colour."""
    svg = ASSETS / "icon.svg"
    key = hashlib.sha256(svg.read_bytes() + str(size).encode() + (b"m" if maskable else b"1")).hexdigest()[:20]
    out = cache / f"icon-{key}-{size}.png"
    if not out.exists():
        page = cache / f"icon-{key}.html"
        pad = size * 22 // 100 if maskable else size // 8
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


# ---------------------------------------------------------------- how the site is split

# The faces each language's texts need beyond the Latin ones, and Thai's word dictionary: a
# language's package, loaded before the game starts in that language or when it is chosen.
LANGUAGE_PACKS = {"Values_th": "faces-th", "Values_kr": "faces-ko", "Values_ja": "faces-ja",
                  "Values_zn_hans": "faces-zh-cn", "Values_zn_hant": "faces-zh-tw"}
PHRASE_PACKS = {"ja": "faces-ja", "zh-hans": "faces-zh-cn", "zh-hant": "faces-zh-tw"}
# The page's lang= parameter takes the system language names the desktop's option takes, from
# the language table.
with open(ASSETS / "localization/Languages.csv", encoding="utf-8", newline="") as _f:
    SYSTEM_LANGUAGES = {r["system_language"]: r["column"] for r in csv.DictReader(_f)}
# The page's own texts, from the table: the loading screen's (loader.js), shown before the game
# and with it its table has loaded, and the page's own screens (page.js).
PAGE_KEYS = {"loading": "web_loading", "failed": "web_load_failed", "retry": "web_retry",
             "otherTab": "web_other_tab", "takeOver": "web_take_over", "closed": "web_closed", "play": "web_play",
             "turnPhone": "web_turn_phone"}
# Files that are compressed already: no .br/.gz beside them.
PACKED_FORMATS = (".ogg", ".png")


def layout_script_characters():
    """The Thai and CJK characters of texts outside the table (the language list's own names),
    which every language draws, and their runs: the core's small faces for them."""
    thai, cjk, texts = set(), set(), []
    for p in sorted(ASSETS.rglob("*")):
        if p.is_file() and p.suffix in (".xml", ".json", ".csv") and p.name != "Localization.csv":
            texts.append(p.read_text(encoding="utf-8", errors="replace"))
            for c in texts[-1]:
                if is_thai(c):
                    thai.add(c)
                elif is_cjk(c):
                    cjk.add(c)
    base = {chr(c) for c in range(0x20, 0x7F)}
    # Outside the CJK languages, CJK text draws with the Japanese face (the small one is cut from it).
    return {"thai": thai | base, "cjk": cjk | base}, glyphs.face_runs(texts, "ja")


def language_faces(name):
    """The package a face belongs to: None for the core (Latin), else its language's."""
    if name.startswith("latin"):
        return None
    if name.startswith("thai"):
        return "faces-th"
    return "faces-" + name.split("-", 1)[1].rsplit("-", 1)[0]


def write_pack(files, out):
    """Files (page path -> local file) one after another in one file; the index says where."""
    index, offset = [], 0
    with open(out, "wb") as f:
        for path, src in sorted(files.items()):
            data = pathlib.Path(src).read_bytes()
            f.write(data)
            index.append([path, offset, len(data)])
            offset += len(data)
    return index


def debian_copyright(package):
    """The copyright file Debian installs with a package: its authors and its licence."""
    f = pathlib.Path("/usr/share/doc") / package / "copyright"
    return f.read_text(errors="replace") if f.is_file() else None


def third_party_notice(prefix):
    """third-party.txt: what the site carries of other people's work, each with its licence as
    Debian ships it. The libraries are linked into the game's WebAssembly; they are built from
    the same Debian source packages as the desktop's -dev packages, so a player who wants to run
    the game with a changed library rebuilds it with scripts/web-deps.sh and scripts/web.sh."""
    installed = subprocess.run(["dpkg-query", "-W", "-f", "${Package}\t${source:Package}\n"],
                               check=True, capture_output=True, text=True).stdout
    by_source = {}
    for line in installed.splitlines():
        pkg, src = line.split("\t")
        if pkg.endswith("-dev") or src not in by_source:
            by_source[src] = pkg
    parts = []
    for line in (prefix / "versions.txt").read_text().split():
        src, version = line.split("=", 1)
        text = debian_copyright(by_source.get(src, src))
        if text is None:
            raise SystemExit(f"web: no copyright file for the library {src} (is its -dev package installed?)")
        parts.append((f"{src} {version} (linked into littlecell.wasm)", text))
    font_packages = {}
    for name, pattern in faces().items():
        path = match(pattern)[0]
        owner = ""
        for candidate in (path, path.resolve()):  # dpkg knows the path it installed
            owner = owner or subprocess.run(["dpkg", "-S", str(candidate)], capture_output=True, text=True).stdout
        if owner:
            font_packages.setdefault(owner.split(":")[0], []).append(name)
    for pkg, names in sorted(font_packages.items()):
        text = debian_copyright(pkg)
        if text:
            parts.append((f"{pkg} (subset into fonts/: {', '.join(sorted(names))})", text))
    text = debian_copyright("emscripten")
    if text:
        parts.append(("emscripten (its C and C++ runtime is linked into littlecell.wasm)", text))
    head = ("Little Cell, the web build: other people's work that the site carries.\n"
            "The game itself: see LICENSE in its source.\n\n")
    return head + "".join(f"{'=' * 78}\n{title}\n{'=' * 78}\n{body.rstrip()}\n\n" for title, body in parts)


def hashed(src, site, stem, ext):
    """Copies src into the site under a name that carries its content hash."""
    data = pathlib.Path(src).read_bytes()
    name = f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}{ext}"
    (site / name).write_bytes(data)
    return name, len(data)


def compress_beside(path):
    """path.br and path.gz beside path (served in its place to browsers that take them)."""
    import brotli
    import gzip
    data = path.read_bytes()
    br = brotli.compress(data, quality=11)
    gz = gzip.compress(data, 9, mtime=0)
    path.with_name(path.name + ".br").write_bytes(br)
    path.with_name(path.name + ".gz").write_bytes(gz)
    return len(br), len(gz)


def page_strings():
    with open(ASSETS / "localization/Localization.csv", encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    header, by_key = rows[0], {r[0]: r for r in rows[1:]}
    out = {}
    for i, column in enumerate(header[1:], 1):
        out[column] = {name: by_key[key][i] for name, key in PAGE_KEYS.items()}
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--site", required=True)
    ap.add_argument("--stage", required=True)
    ap.add_argument("--cache", required=True)
    ap.add_argument("--prefix", required=True, help="the web libraries' prefix (scripts/web-deps.sh)")
    a = ap.parse_args()
    build, site, stage, cache = (pathlib.Path(p) for p in (a.build, a.site, a.stage, a.cache))
    cache.mkdir(parents=True, exist_ok=True)
    for d in (stage, site):
        if d.exists():
            shutil.rmtree(d)
    (stage / "fonts/mini").mkdir(parents=True)
    site.mkdir(parents=True)

    # Which page file goes in which package.
    packs = {"core": {}, "effects": {}}
    for p in sorted(ASSETS.rglob("*")):
        if not p.is_file():
            continue
        rel = p.relative_to(ASSETS).as_posix()
        if rel.startswith("text/phrases/"):
            # A language's phrase model (where its lines may break) comes with its faces.
            packs.setdefault(PHRASE_PACKS[p.stem], {})["/assets/" + rel] = p
        elif rel.startswith("audio/"):
            # Each piece of music on its own, fetched when it is first played; the effects
            # together, after the first touch.
            packs.setdefault("effects" if not p.stem.startswith("bgm_") else p.stem, {})["/assets/" + rel] = p
        else:
            packs["core"]["/assets/" + rel] = p
    chars = characters()
    runs = shaped_runs()
    mini_chars, mini_runs = layout_script_characters()
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        jobs = [pool.submit(subset, n, p, chars[n], runs, cache) for n, p in faces().items()]
        # Small faces of the language list's own names ("ไทย", "日本語", …) for the core.
        minis = {}
        for n, p in faces().items():
            if n.startswith("thai") or n.startswith("cjk-ja"):
                mini = (("thai" if n.startswith("thai") else "cjk") + ("-bold" if "-bold" in n else "-regular")
                        + pathlib.Path(n).suffix)
                minis[mini] = pool.submit(subset, n, p, mini_chars[mini.split("-")[0]], mini_runs, cache, True)
        for j in jobs:
            name, out, src, index, shaped = j.result()
            shutil.copyfile(out, stage / "fonts" / name)
            packs.setdefault(language_faces(name) or "core", {})["/fonts/" + name] = stage / "fonts" / name
            print(f"web: {name}: {src.name}#{index}, {len(chars[name])} characters, {shaped} shaped glyphs, "
                  f"{out.stat().st_size // 1024} KiB", file=sys.stderr)
        for mini, job in minis.items():
            out = job.result()[1]
            shutil.copyfile(out, stage / "fonts/mini" / mini)
            packs["core"]["/fonts/mini/" + mini] = stage / "fonts/mini" / mini
    packs["faces-th"]["/libthai/thbrk.tri"] = THAI_DICT

    release = {"packs": {}, "languagePacks": LANGUAGE_PACKS, "systemLanguages": SYSTEM_LANGUAGES,
               "strings": page_strings()}
    for key, files in sorted(packs.items()):
        if len(files) == 1:  # one file: shipped as it is
            (path, src), = files.items()
            ext = pathlib.Path(path).suffix
            url, size = hashed(src, site, key, ext)
            index = [[path, 0, size]]
        else:
            tmp = stage / f"{key}.pack"
            index = write_pack(files, tmp)
            url, size = hashed(tmp, site, key, ".pack")
        release["packs"][key] = {"url": url, "size": size, "files": index}
    for f, ext in (("littlecell.js", ".js"), ("littlecell.wasm", ".wasm")):
        url, size = hashed(build / "src" / f, site, "littlecell", ext)
        release[ext[1:]] = {"url": url, "size": size}
    icons = {s: hashed(icon(s, cache), site, f"icon-{s}", ".png")[0] for s in (192, 512)}
    maskable = {s: hashed(icon(s, cache, maskable=True), site, f"icon-maskable-{s}", ".png")[0] for s in (192, 512)}
    manifest = {
        "id": "./",
        "name": "Little Cell",
        "short_name": "Little Cell",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": "#1e1a20",
        "theme_color": "#1e1a20",
        "icons": [{"src": icons[s], "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any"} for s in (192, 512)] +
                 [{"src": maskable[s], "sizes": f"{s}x{s}", "type": "image/png", "purpose": "maskable"} for s in (192, 512)],
    }
    (site / "manifest.webmanifest").write_text(json.dumps(manifest, indent=2) + "\n")
    (site / "third-party.txt").write_text(third_party_notice(pathlib.Path(a.prefix)))

    # The release is named by everything in it; the page carries its list of files.
    release["files"] = sorted(f.name for f in site.iterdir()) + ["sw.js"]
    page_code = "".join((WEB / "site" / f).read_text() for f in ("index.html", "page.js", "mirror.js", "loader.js", "sw.js"))
    release["version"] = hashlib.sha256((json.dumps(release, sort_keys=True) + page_code).encode()).hexdigest()[:16]
    svg = (ASSETS / "icon.svg").read_text()
    svg = svg[svg.index("<svg"):].replace("<!-- Little Cell: the program's icon -->\n", "")
    page = (WEB / "site/index.html").read_text()
    page = (page.replace("@RELEASE@", json.dumps(release, ensure_ascii=False, separators=(",", ":")))
                .replace("@PAGE@", (WEB / "site/page.js").read_text())
                .replace("@MIRROR@", (WEB / "site/mirror.js").read_text())
                .replace("@LOADER@", (WEB / "site/loader.js").read_text())
                .replace("@ICON_SVG@", svg.strip())
                # The tab's icon is the page's own picture: one file fewer before the first frame.
                .replace("@ICON_URI@", "data:image/svg+xml," + urllib.parse.quote(svg.strip()))
                .replace("@ICON@", icons[192]))
    (site / "index.html").write_text(page)
    sw = (WEB / "site/sw.js").read_text().replace("@VERSION@", release["version"])
    (site / "sw.js").write_text(sw)

    total = brotli_total = 0
    for f in sorted(site.iterdir()):
        total += f.stat().st_size
        if f.suffix in PACKED_FORMATS:
            brotli_total += f.stat().st_size
        else:
            br, _ = compress_beside(f)
            brotli_total += br
    print(f"web: site in {site}: {len(release['packs'])} packages, {total // 1024} KiB, "
          f"{brotli_total // 1024} KiB as served with brotli", file=sys.stderr)


if __name__ == "__main__":
    main()
