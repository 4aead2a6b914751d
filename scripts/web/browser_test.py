#!/usr/bin/python3
"""Browser tests of the web build (scripts/test.sh): Debian's headless Chromium, driven by
chromium-driver through python3-selenium, plays the served site by real touches.

  opening     the opening played by touches reaches the play screen, and the page's picture of
              it matches the desktop's approved one (tests/golden/play_home_en.png)
  saves       a save made in the page is there after a reload
  two-tabs    one tab owns the saves: a second waits or takes them over, and the stale one's
              hiding keeps the other's meal
  storage     no IndexedDB, one that refuses to open or to write: the player is told, and
              Module.savesFlushed() reports false
  script-link a script= link leaves a stored day-42 game as it was (saves of its own, a data:
              URL, another site); a script from the site without saves plays
  back        the back gesture is the game's back key while the game takes it, else it leaves
              the page; quit's Yes leaves, or (installed) shows a closed screen with Play
  glyphs      every text of every language shapes on the page's faces with no .notdef glyph
  landscape   a sideways phone is asked to turn; upright, the touch plays and starts the sound
  first-visit the first visit fetches each file once, the sounds only after the first touch, and
              the next start plays from the service worker's cache, offline too
  release     release 1 from a plain static host (no cache headers), then the site replaced by
              release 2: the game in play goes on, the next start runs release 2
  language    another language chosen in the options: its faces come while the player confirms,
              its texts then draw, and the next start brings them before the first frame
  failed      a failed download of each file the start needs (and of a late one) says so in the
              player's language with Retry, and Retry completes it
  swipes      on a 360x800 phone a finger's swipe scrolls the album to its last row and opens
              nothing, a tap opens the entry; the diary and the chat scroll back the same way
  transfer    a desktop game's transfer code taken in by the page through the address (#code=),
              by a paste (touched, and pressed in the screen reader's mirror) and typed (the
              keyboard, then the keypad) gives the same game fields,
              and the page's code (its QR code read off the phone's screen by zbarimg: the
              page's address with it) taken in by the desktop gives them back
  keys        the opening and a meal by the keyboard alone (Tab and Enter); Tab stays the game's
  mirror-week the opening, home actions, the options, going out, the phone chat and the week's
              end through the screen-reader mirror alone (its buttons, texts, dialogs and live
              region, never the canvas), axe-core finding no serious or critical issue on each
  mirror-mini quick math played to its result and back through the mirror alone, each problem
              read from its texts and answered by its buttons, with axe-core on each screen
  zoom        the page lets the browser zoom, and on a 360x800 phone a pinch or a double tap on
              the game zooms nothing: the game takes the taps

Prints one line per test and 'N passed, N failed'; the exit code is 0 only when all passed.
"""
import argparse
import csv
import hashlib
import json
import os
import pathlib
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

ROOT = pathlib.Path(__file__).resolve().parents[2]
CANVAS_W, CANVAS_H = 720, 1280


# ---------------------------------------------------------------- pictures (PNG, no libraries)

def png_pixels(data):
    """RGB rows of an 8-bit RGB or RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, w, h, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6), "unsupported PNG"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    i = 0
    for _ in range(h):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append(bytes(line[k] for x in range(w) for k in (x * bpp, x * bpp + 1, x * bpp + 2)))
    return w, h, rows


def differing(a, b):
    """Pixels whose colour differs by more than 24 in a channel (the desktop golden test's rule)."""
    n = 0
    for ra, rb in zip(a, b):
        for k in range(0, len(ra), 3):
            if abs(ra[k] - rb[k]) > 24 or abs(ra[k + 1] - rb[k + 1]) > 24 or abs(ra[k + 2] - rb[k + 2]) > 24:
                n += 1
    return n


# ---------------------------------------------------------------- the browser

class Page:
    def __init__(self, base, width, height, scale):
        o = Options()
        o.binary_location = "/usr/bin/chromium"
        for a in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--hide-scrollbars",
                  "--autoplay-policy=user-gesture-required", f"--window-size={width},{height}",
                  f"--force-device-scale-factor={scale}"):
            o.add_argument(a)
        if os.geteuid() == 0:
            o.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
        o.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=o)
        self.d.set_page_load_timeout(60)
        self.d.set_script_timeout(60)
        self.base = base
        self.log = []
        self.size = (width, height, scale)
        self.emulate()

    def emulate(self, before_load=None):
        """A phone in the current tab: touch input, a viewport of exactly this size and pixel ratio;
        `before_load` runs in every page this tab loads from now on, before the page's own code."""
        width, height, scale = self.size
        self.d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
        if before_load:
            self.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})

    def new_tab(self):
        """Another tab of the same browser (same storage, same locks), made current."""
        self.d.switch_to.new_window("tab")
        self.d.execute_cdp_cmd("Page.bringToFront", {})  # else its frames come at a background tab's pace
        self.emulate()
        return self.d.current_window_handle

    def go(self, query="", worker=False):
        self.d.get(self.base + ("?" if worker else "?sw=0&") + query)

    def open(self, query="", worker=False):
        self.go(query, worker)
        self.wait(lambda: self.js("return !!window.gameStarted"), 60, "the game to start")

    def page_screen(self):
        """The page's own screen over the game: (the name of its text, its line, its button) or None."""
        return self.js("""
          var el = document.getElementById('page-screen');
          if (!el) return null;
          var b = el.querySelector('button');
          return [el.dataset.text, el.querySelector('.text').textContent, b ? b.textContent : null];""")

    def touch_page(self, selector):
        """A finger on the middle of an element of the page (the page's own screens)."""
        x, y = self.js("var r = document.querySelector(arguments[0]).getBoundingClientRect();"
                       "return [r.left + r.width / 2, r.top + r.height / 2];", selector)
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        time.sleep(0.05)
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def label(self, ref):
        """The key (or text) of a shown label of the game; empty when it is not shown."""
        return self.js("return Module.calledRun ? UTF8ToString(Module.ccall('web_label', 'number', ['string'], [arguments[0]])) : ''",
                       ref)

    def saves_flushed(self):
        return self.d.execute_async_script("var done = arguments[arguments.length - 1]; Module.savesFlushed().then(done);")

    def stored_prefs(self):
        """prefs.json as IndexedDB holds it (the saves folder's database), or None."""
        return self.d.execute_async_script("""
          var done = arguments[arguments.length - 1];
          var req = indexedDB.open('/saves');
          req.onerror = function () { done(null); };
          req.onsuccess = function () {
            var db = req.result;
            if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done(null); return; }
            var get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/saves/prefs.json');
            get.onsuccess = function () {
              db.close();
              done(get.result ? new TextDecoder().decode(get.result.contents) : null);
            };
            get.onerror = function () { db.close(); done(null); };
          };""")

    def hide(self):
        """The tab goes to the background, then away, as a phone does it."""
        self.js("""Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
                   document.dispatchEvent(new Event('visibilitychange'));
                   window.dispatchEvent(new Event('pagehide'));""")

    def js(self, code, *args):
        return self.d.execute_script(code, *args)

    def screen(self):
        return self.js("return Module._web_screen()")

    def wait(self, cond, seconds, what):
        end = time.time() + seconds
        while time.time() < end:
            if cond():
                return
            time.sleep(0.05)
        raise AssertionError(f"timed out waiting for {what}")

    def console(self):
        self.log += [e["message"] for e in self.d.get_log("browser")]
        return self.log

    def button_center(self, name):
        """The canvas point at the middle of a shown button (found through the game)."""
        pts = self.js("""
          var pts = [];
          for (var y = 4; y < 1280; y += 8) for (var x = 4; x < 720; x += 8)
            if (UTF8ToString(Module._web_button_at(x, y)) === arguments[0]) pts.push([x, y]);
          return pts;""", name)
        if not pts:
            raise AssertionError(f"no button {name} on screen {self.screen()}")
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2

    def to_page(self, cx, cy):
        """Canvas point -> CSS pixel of the page, through the letterbox."""
        w, h = self.js("var r = Module.canvas.getBoundingClientRect(); return [r.width, r.height];")
        s = min(w / CANVAS_W, h / CANVAS_H)
        return (w - CANVAS_W * s) / 2 + cx * s, (h - CANVAS_H * s) / 2 + cy * s

    def touch(self, cx, cy):
        x, y = self.to_page(cx, cy)
        pt = [{"x": x, "y": y, "id": 1}]
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": pt})
        time.sleep(0.05)
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def swipe(self, cx0, cy0, cx1, cy1, seconds=0.0, steps=4):
        """A finger from one canvas point to another in a few moves, lifting at the end still
        moving (a phone's swipe). Each touch event takes DevTools a frame or more to deliver
        (about 0.1 s on a loaded machine), so a few moves and no waits are a quick swipe."""
        pts = [self.to_page(cx0 + (cx1 - cx0) * i / steps, cy0 + (cy1 - cy0) * i / steps) for i in range(steps + 1)]
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent",
                               {"type": "touchStart", "touchPoints": [{"x": pts[0][0], "y": pts[0][1], "id": 1}]})
        for x, y in pts[1:]:
            time.sleep(seconds / steps)
            self.d.execute_cdp_cmd("Input.dispatchTouchEvent",
                                   {"type": "touchMove", "touchPoints": [{"x": x, "y": y, "id": 1}]})
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def list_position(self, cx, cy):
        """Where the list a finger at a canvas point would drag stands (None: no list there)."""
        return self.js("var v = Module._web_list_position(arguments[0], arguments[1]); return isNaN(v) ? null : v;",
                       cx, cy)

    def touch_button(self, name):
        self.touch(*self.button_center(name))

    def key_escape(self):
        self.key("Escape", 27)

    def key(self, name, code):
        """A key pressed and let go, as the keyboard sends it (Tab, Enter, Escape, the arrows)."""
        for t in ("rawKeyDown", "keyUp"):
            self.d.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": t, "key": name, "code": name,
                                                              "windowsVirtualKeyCode": code})

    # ---- the screen reader's mirror (mirror.js): what a screen reader reads and presses

    def mirror(self):
        """The mirror as a screen reader finds it: (dialog title or None, [(kind, words)]), kind
        one of button, heading, text; only the part that is not hidden."""
        return self.js("""
          var d = document.getElementById('mirror-dialog'), part = d.hidden ? document.getElementById('mirror-screen') : d;
          var title = null;
          if (!d.hidden) {
            var by = d.getAttribute('aria-labelledby');
            title = by ? document.getElementById(by).textContent : d.getAttribute('aria-label');
          }
          return [title, Array.prototype.map.call(part.children, function (el) {
            return [el.tagName === 'BUTTON' ? 'button' : el.tagName === 'H2' ? 'heading' : 'text', el.textContent];
          })];""")

    def mirror_buttons(self):
        return [w for k, w in self.mirror()[1] if k == "button"]

    def mirror_texts(self):
        return [w for k, w in self.mirror()[1] if k != "button"]

    def heard(self):
        """What the live region has said so far."""
        return self.js("return Array.prototype.map.call(document.getElementById('mirror-live').children,"
                       " function (p) { return p.textContent; })")

    def mirror_press(self, name, seconds=20):
        """Waits for a button of the mirror that says `name` (or matches it, a compiled pattern),
        and presses it as a screen reader does (a click on the native button)."""
        match = (lambda w: name.search(w)) if hasattr(name, "search") else (lambda w: w == name)
        self.wait(lambda: any(match(w) for w in self.mirror_buttons()), seconds,
                  f"the mirror's button {getattr(name, 'pattern', name)!r} (it has {self.mirror_buttons()})")
        return self.js("""
          var m = arguments[0], re = arguments[1] ? new RegExp(arguments[1]) : null;
          var d = document.getElementById('mirror-dialog');
          var part = d.hidden ? document.getElementById('mirror-screen') : d;
          var b = Array.prototype.find.call(part.querySelectorAll('button'),
            function (b) { return re ? re.test(b.textContent) : b.textContent === m; });
          if (!b) return null;
          b.focus();  // as a reader's cursor on it, then its press
          b.click();
          return b.textContent;""", None if hasattr(name, "search") else name, getattr(name, "pattern", None))

    def axe(self, where):
        """axe-core over the page as it stands: no serious or critical violation."""
        if not self.js("return !!window.axe"):
            self.js((ROOT / "scripts/web/node_modules/axe-core/axe.min.js").read_text())
        found = self.d.execute_async_script("""
          var done = arguments[arguments.length - 1];
          axe.run(document, {resultTypes: ['violations']}).then(function (r) {
            done(r.violations.filter(function (v) { return v.impact === 'serious' || v.impact === 'critical'; })
              .map(function (v) { return v.id + ' (' + v.impact + '): ' + v.nodes.map(function (n) {
                return n.target.join(' '); }).slice(0, 3).join(', '); }));
          }, function (e) { done(['axe failed: ' + e]); });""")
        assert not found, f"axe on {where}: " + "; ".join(found)
        self.axed = getattr(self, "axed", 0) + 1

    def dump(self):
        text = self.js("return UTF8ToString(Module._web_dump_state())")
        return dict(line.split("=", 1) for line in text.splitlines() if "=" in line)

    def screenshot(self):
        return self.d.get_screenshot_as_png()

    def close(self):
        self.d.quit()


def touch_title(p):
    """Waits for the title and touches it, as a player would."""
    p.wait(lambda: p.screen() == 1, 20, "the title")
    time.sleep(0.5)
    p.touch(CANVAS_W / 2, CANVAS_H * 0.7)


def play_opening(p):
    """Intro, title and both prologue parts by touches, as a new player would."""
    touch_title(p)
    for part in (2, 3):
        p.wait(lambda: p.screen() == part, 20, f"prologue part {part - 1}")
        time.sleep(1.2)
        p.touch_button("SkipBtn")
    p.wait(lambda: p.screen() == 4, 20, "the play screen")


# ---------------------------------------------------------------- tests

def test_opening(base, out):
    # The page at exactly the canvas' size, so that its picture is the canvas pixel for pixel.
    p = Page(base, CANVAS_W, CANVAS_H, 1)
    try:
        p.open("lang=English&seed=1")
        # The golden shows the play screen as the desktop's test makes it: the step of its boot
        # and 60 more, 61 steps of the play screen. Hold the game there. (At 59 the creature's
        # breathing was two steps off; it passed within the tolerance until the pictures were
        # drawn anew at a phase where it moves more.)
        p.js("Module._web_hold(4, 61)")
        play_opening(p)
        time.sleep(2.0)
        shot = p.screenshot()
        (out / "web_play_home_en.png").write_bytes(shot)
        ok = p.js("return Module.ccall('web_canvas_png', 'number', ['string'], ['/canvas.png'])")
        assert ok, "the page could not draw the software canvas"
        canvas = bytes(p.js("return Array.from(FS.readFile('/canvas.png'))"))
        (out / "web_play_home_en.canvas.png").write_bytes(canvas)
        gw, gh, golden = png_pixels((ROOT / "tests/golden/play_home_en.png").read_bytes())
        allowed = CANVAS_W * CANVAS_H // 200  # 0.5 %, as on the desktop
        # The game in the page, drawn by the desktop's software canvas: the approved picture.
        w, h, rows = png_pixels(canvas)
        assert (w, h) == (gw, gh), f"the canvas is {w}x{h}, the golden {gw}x{gh}"
        diff = differing(rows, golden)
        assert diff <= allowed, f"{diff} pixels differ from the golden (allowed {allowed}); see {out}"
        # The page's own picture (WebGL, letterboxed at 1:1): the same screen, apart from the
        # edges that WebGL's filtering and blending smooth differently from the software canvas.
        w, h, rows = png_pixels(shot)
        assert (w, h) == (gw, gh), f"the page drew {w}x{h}, the golden is {gw}x{gh}"
        page_diff = differing(rows, golden)
        page_allowed = CANVAS_W * CANVAS_H * 3 // 100
        assert page_diff <= page_allowed, \
            f"the page's picture: {page_diff} pixels differ from the golden (allowed {page_allowed}); see {out}"
        return f"canvas {diff}, page {page_diff} pixels differ"
    finally:
        p.close()


def test_saves(base, out):
    p = Page(base, 390, 844, 2)
    try:
        p.open("lang=English&seed=2")
        play_opening(p)
        life = p.dump()["GM.data_Life"]
        flushes = p.js("return Module.savesFlushedCount")
        p.touch_button("FoodBtn")  # feeding costs life points; the game saves when it is done
        p.wait(lambda: p.dump()["GM.data_Life"] != life, 10, "the feeding to cost life points")
        fed = p.dump()["GM.data_Life"]
        p.wait(lambda: p.js("return Module.savesFlushedCount") > flushes, 15, "the save after the feeding")
        ok = p.d.execute_async_script("var done = arguments[arguments.length - 1]; Module.savesFlushed().then(done);")
        assert ok, "the saves were not flushed to the browser's storage"
        # A tab that is closed never shuts the game down: hiding it writes the time it went
        # away (the time record, there already when life was caught up), so life comes back for
        # the time it was closed.
        time_record = "return JSON.parse(FS.readFile('/saves/prefs.json', {encoding: 'utf8'})).TimeData || null"
        before = p.js(time_record)
        p.js("window.dispatchEvent(new Event('pagehide'))")
        ok = p.d.execute_async_script("var done = arguments[arguments.length - 1]; Module.savesFlushed().then(done);")
        assert ok, "the saves were not flushed when the tab went away"
        written = p.js(time_record)
        assert written and written != before, "hiding the tab did not write the time record"
        p.d.refresh()
        p.wait(lambda: p.js("return !!window.gameStarted"), 60, "the game to start again")
        touch_title(p)
        p.wait(lambda: p.screen() == 4, 20, "the play screen of the game in progress (no prologue)")
        after = p.dump()["GM.data_Life"]
        assert after == fed, f"life points {life} -> {fed} before the reload, {after} after it"
        return f"life points {life} -> {fed}, kept over the reload; the time record written on leaving"
    finally:
        p.close()


def test_back(base, out):
    # The back gesture is the game's back key while the game takes it (a popup closes, the quit
    # dialog opens); with the dialog up it leaves the page, and so does "Yes".
    p = Page(base, 390, 844, 2)
    before = base + "test/before.html"
    menu = lambda: p.dump().get("GM.menuChk")
    here = lambda: p.d.current_url.startswith(base + "?")
    try:
        p.d.get(before)
        p.open("lang=English&seed=3")
        p.wait(lambda: p.screen() == 1, 20, "the title")
        time.sleep(0.5)
        assert menu() == "0", "a dialog is open already"
        p.key_escape()
        p.wait(lambda: menu() == "999", 5, "the quit dialog (Escape)")
        p.touch_button("QuitNoBtn")  # "No" closes it
        p.wait(lambda: menu() == "0", 5, "the quit dialog to close")
        p.d.back()  # the phone's back gesture
        p.wait(lambda: here() and menu() == "999", 5, "the quit dialog (back gesture), the page staying")
        p.d.back()  # again, with the dialog up: the game leaves it alone
        p.wait(lambda: p.d.current_url == before, 10, "the page to leave on a second back")

        p.d.get(before)
        p.open("lang=English&seed=3")
        play_opening(p)
        p.touch_button("OptionBtn")
        p.wait(lambda: menu() == "15", 5, "the options popup")
        p.d.back()
        p.wait(lambda: menu() == "0", 5, "the back gesture to close the options")
        assert here(), "the back gesture that closed a popup left the page"
        p.key_escape()
        p.wait(lambda: menu() == "999", 5, "the quit dialog")
        p.touch_button("QuitYesBtn")
        p.wait(lambda: p.d.current_url == before, 10, "the page to leave at quit's Yes")

        # Installed (no browser history to go back to): a closed screen with a Play button.
        p.emulate(before_load="Object.defineProperty(navigator, 'standalone', {value: true});")
        p.open("lang=English&seed=3")
        p.wait(lambda: p.screen() == 1, 20, "the title")
        p.key_escape()
        p.wait(lambda: menu() == "999", 5, "the quit dialog")
        p.touch_button("QuitYesBtn")
        p.wait(lambda: p.page_screen() is not None, 5, "the closed screen")
        key, line, button = p.page_screen()
        assert (key, line, button) == ("closed", "closed", "Play"), f"the closed screen says {line!r}, {button!r}"
        assert p.js("return window.gameStopped") == "quit"
        (out / "web_closed.png").write_bytes(p.screenshot())
        p.touch_page("#page-screen button")
        p.wait(lambda: p.js("return !!window.gameStarted && !window.gameStopped"), 60, "Play to start the game again")
        return "back: quit dialog, popup closed, leaves with the dialog up; Yes leaves, installed shows closed + Play"
    finally:
        p.close()


def test_keys(base, out):
    # The opening and a meal by the keyboard alone: Tab shows the focus ring and moves it, Enter
    # presses; the page leaves Tab to the game (the browser's focus does not leave it).
    p = Page(base, 390, 844, 2)
    dump = lambda key: p.dump().get(key)
    try:
        p.open("lang=English&seed=3")
        p.wait(lambda: p.screen() == 1, 20, "the title")
        time.sleep(0.5)
        p.key("Tab", 9)
        p.key("Enter", 13)
        for part in (2, 3):
            p.wait(lambda: p.screen() == part, 20, f"prologue part {part - 1} (Enter on the title)")
            time.sleep(1.2)
            p.key("Tab", 9)
            p.key("Enter", 13)  # the skip button, the only control
        p.wait(lambda: p.screen() == 4, 20, "the play screen by keys")
        time.sleep(1.0)
        # On the play screen: Tab until the ring is on Feed, then Enter.
        focused = lambda: p.js("return UTF8ToString(Module._web_focused())")
        for _ in range(40):
            p.key("Tab", 9)
            time.sleep(0.05)
            if focused() == "FoodBtn":
                break
        assert focused() == "FoodBtn", f"Tab went round without reaching Feed (the ring is on {focused()!r})"
        p.key("Enter", 13)
        p.wait(lambda: dump("GM.data_Life") == "95", 5, "a meal by Tab and Enter")
        active = p.js("var a = document.activeElement; return a ? a.tagName : null;")
        assert active in ("BODY", "CANVAS", None), f"Tab moved the page's focus to a {active}"
        return "the opening and a meal by Tab and Enter"
    finally:
        p.close()


def home_action(p, who, button):
    """A home action (it costs life points and ends with a save), flushed; the life points after it."""
    life = p.dump()["GM.data_Life"]
    flushes = p.js("return Module.savesFlushedCount")
    p.touch_button(button)
    p.wait(lambda: p.dump()["GM.data_Life"] != life, 10, f"{who}: {button} to cost life points")
    p.wait(lambda: p.js("return Module.savesFlushedCount") > flushes, 15, f"{who}: the save after {button}")
    assert p.saves_flushed(), f"{who}: the saves were not flushed"
    return p.dump()["GM.data_Life"]


def test_two_tabs(base, out):
    # Tab A plays and feeds the creature; tab B opens on the same saves and waits; B takes them
    # over, goes on with A's game and feeds it again; A, stale now, is hidden and closed: B's
    # meal is what the saves hold.
    p = Page(base, 390, 844, 2)
    try:
        a = p.d.current_window_handle
        p.open("lang=English&seed=6")
        play_opening(p)
        life = home_action(p, "tab A", "FoodBtn")
        b = p.new_tab()
        p.go("lang=English&seed=7")
        p.wait(lambda: p.page_screen() is not None, 30, "tab B's page screen")
        key, line, button = p.page_screen()
        assert key == "otherTab" and line == "open in another tab", f"tab B says {key}: {line}"
        assert not p.js("return !!window.gameStarted"), "tab B started a second game on the same saves"
        p.touch_page("#page-screen button")  # "Play here"
        p.wait(lambda: p.js("return !!window.gameStarted"), 30, "tab B to start once it took the saves")
        touch_title(p)
        p.wait(lambda: p.screen() == 4, 20, "tab B's play screen (the game in progress)")
        assert p.dump()["GM.data_Life"] == life, f"tab B took over {p.dump()['GM.data_Life']} life points, A had {life}"
        fed = home_action(p, "tab B", "SleepBtn")

        p.d.switch_to.window(a)
        p.wait(lambda: p.js("return window.gameStopped") == "taken over", 10, "tab A to stop")
        # Tab B is in the background now and writes what it writes there: the saves as they settle.
        reads = [p.stored_prefs()]
        end = time.time() + 15
        while time.time() < end and not (len(reads) >= 4 and len(set(reads[-4:])) == 1):
            time.sleep(0.3)
            reads.append(p.stored_prefs())
        stored = reads[-1]
        assert (p.page_screen() or [None])[0] == "otherTab", f"tab A shows {p.page_screen()}"
        flushed_a = p.js("return Module.savesFlushedCount")
        p.hide()
        assert p.saves_flushed() is False, "tab A reports its saves flushed though it no longer owns them"
        assert p.js("return Module.savesFlushedCount") == flushed_a, "tab A wrote its saves after losing them"
        assert p.stored_prefs() == stored, "hiding tab A changed the stored saves"
        p.d.close()

        p.d.switch_to.window(b)
        p.d.refresh()
        p.wait(lambda: p.js("return !!window.gameStarted"), 60, "tab B to start again")
        touch_title(p)
        p.wait(lambda: p.screen() == 4, 20, "tab B's play screen after the reload")
        after = p.dump()["GM.data_Life"]
        assert after == fed, f"life points {life} -> {fed} in tab B, {after} after tab A was hidden and B reloaded"

        # A tab that waits starts by itself once the owner closes.
        p.new_tab()
        p.go("lang=English&seed=8")
        p.wait(lambda: p.page_screen() is not None, 30, "tab C's page screen")
        c = p.d.current_window_handle
        p.d.switch_to.window(b)
        p.d.close()
        p.d.switch_to.window(c)
        p.wait(lambda: p.js("return !!window.gameStarted"), 30, "tab C to start when tab B closed")
        return (f"A's meal ({life} life points) went on in B, B's sleep ({fed}) kept over A's hiding; "
                "a waiting tab starts when the owner closes")
    finally:
        p.close()


# What breaks a page's storage (run before the page's own code), and what the player is told.
STORAGE_FAULTS = [
    ("no IndexedDB", "Object.defineProperty(window, 'indexedDB', {get: function () { return undefined; }});",
     "save_nowhere"),
    ("IndexedDB refuses to open",
     "IDBFactory.prototype.open = function () {"
     " throw new DOMException('The user denied permission to access the database.', 'UnknownError'); };",
     "save_nowhere"),
    ("IndexedDB refuses to write",
     "(function () { var put = IDBObjectStore.prototype.put;"
     " IDBObjectStore.prototype.put = function () {"
     "  var r = put.apply(this, arguments); this.transaction.abort(); return r; }; })();",
     "save_failed"),
]


def test_storage(base, out):
    notes = []
    for what, fault, notice in STORAGE_FAULTS:
        p = Page(base, 390, 844, 2)
        try:
            p.emulate(before_load=fault)
            p.open("lang=English&seed=9")
            # Told at once when there is no storage, else with the first save that does not get
            # through (the title's catch-up of life points saves); the game plays on, a new game
            # as nothing was read.
            p.wait(lambda: p.label("SaveNoticeText") == notice, 15, f"{what}: the notice {notice}")
            (out / f"web_storage_{notice}.png").write_bytes(p.screenshot())
            assert p.saves_flushed() is False, f"{what}: savesFlushed() reports the saves kept"
            p.touch_button("SaveNoticeOk")
            p.wait(lambda: p.label("SaveNoticeText") == "", 5, f"{what}: the notice to close")
            touch_title(p)
            p.wait(lambda: p.screen() == 2, 10, f"{what}: the prologue of a new game")
            notes.append(f"{what}: {notice}")
        finally:
            p.close()
    return "; ".join(notes) + "; savesFlushed() false"


def test_script_link(base, out):
    # A store that holds a game (day 42, generation 11) is left as it was by a link whose script
    # brings saves of its own, and by scripts from elsewhere; a script from the site without
    # saves still plays.
    p = Page(base, 390, 844, 2)
    try:
        p.open("lang=English&seed=10&script=test/day42.txt")  # a store that holds nothing takes them
        touch_title(p)
        p.wait(lambda: p.screen() == 4, 20, "the day-42 game's play screen")
        d = p.dump()
        assert (d["GM.data_Day"], d["GM.generation"]) == ("42", "11"), f"the script's saves gave {d['GM.data_Day']}"
        p.hide()
        assert p.saves_flushed(), "the day-42 game was not flushed"
        stored = p.stored_prefs()
        assert stored and "GameData" in stored, "no day-42 game in the browser's storage"

        links = [("a script with saves", "script=test/new-game.txt", "its save lines would replace the saves"),
                 ("a data: URL", "script=data:text/plain,save%20GameData%20AAEA", "script refused"),
                 ("another site", "script=https://example.invalid/new-game.txt", "script refused")]
        for what, query, says in links:
            p.go("lang=English&seed=11&" + query)
            p.wait(lambda: p.js("return window.gameStopped") == "error", 30, f"{what}: the page to refuse it")
            status = p.js("return document.getElementById('status').textContent")
            assert says in status, f"{what}: the page says {status!r}"
            assert p.stored_prefs() == stored, f"{what}: the stored saves changed"

        p.open("lang=English&seed=12&script=test/back-key.txt")
        p.wait(lambda: p.dump().get("GM.menuChk") == "999", 15, "the script's back key")
        p.go("lang=English&seed=13")
        p.wait(lambda: p.js("return !!window.gameStarted"), 60, "the game to start")
        touch_title(p)
        p.wait(lambda: p.screen() == 4, 20, "the play screen")
        d = p.dump()
        assert (d["GM.data_Day"], d["GM.generation"]) == ("42", "11"), f"day {d['GM.data_Day']} after the links"
        return "the day-42 game kept byte for byte over a script with saves, a data: URL and another site's script"
    finally:
        p.close()


def test_glyphs(base, out):
    # Every text of every language, shaped by the game in the page (HarfBuzz, as SDL_ttf draws)
    # on the shipped subset faces, regular and bold: not one .notdef glyph. Shaping, not a
    # character check: Thai SARA AM is drawn as NIKHAHIT and SARA AA, and both must be there.
    with open(ROOT / "assets/localization/Localization.csv", encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    p = Page(base, 390, 844, 2)
    try:
        p.open("lang=Thai&screen=4&seed=4")
        time.sleep(2.5)
        (out / "web_play_home_Thai.png").write_bytes(p.screenshot())
        missing = [line for line in p.console() if "no font" in line]
        assert not missing, "; ".join(missing)
        # Each language's faces, as the page fetches them when the language is chosen.
        loaded = p.d.execute_async_script("""
          var done = arguments[arguments.length - 1];
          Promise.all(arguments[0].map(function (c) { return Module.languageFaces(c); }))
            .then(function () { done(true); }, function (e) { done(String(e)); });""", rows[0][1:])
        assert loaded is True, f"the languages' faces did not load: {loaded}"
        bad, count = [], 0
        for i, column in enumerate(rows[0][1:], 1):
            texts = [r[i] for r in rows[1:] if i < len(r)]
            count += len(texts)
            bad += p.js("""
              var col = arguments[0], texts = arguments[1], bad = [];
              texts.forEach(function (t) {
                var n = Module.ccall("web_missing_glyphs", "number", ["string", "string", "number"], [col, t, 0])
                      + Module.ccall("web_missing_glyphs", "number", ["string", "string", "number"], [col, t, 1]);
                if (n) bad.push(col + ": " + t);
              });
              return bad;""", column, texts)
        assert not bad, f"{len(bad)} texts shape to .notdef: " + " | ".join(bad[:5])
        return f"{count} texts of {len(rows[0]) - 1} languages shape with no .notdef"
    finally:
        p.close()


def test_landscape(base, out):
    # A phone held sideways: the game is a narrow strip in the middle, and the page asks to turn
    # the phone (in the game's language), taking the touches meanwhile. Turned upright the game
    # takes them where it is drawn, and the first touch is the one that lets the sound start.
    p = Page(base, 844, 390, 2)
    prompt = lambda: p.js("var el = document.getElementById('turn-phone');"
                          "return el && getComputedStyle(el).display !== 'none' ? el.textContent : null;")
    try:
        p.open("lang=French&seed=5")
        p.wait(lambda: p.screen() == 1, 20, "the title")
        x, _ = p.to_page(0, 0)
        assert x > 100, f"the canvas is not letterboxed sideways (left edge at {x:.0f} px)"
        p.wait(lambda: prompt() is not None, 5, "the prompt to turn the phone")
        assert prompt() == "Tourne ton téléphone à la verticale pour jouer", f"the prompt says {prompt()!r}"
        (out / "web_landscape_fr.png").write_bytes(p.screenshot())
        p.touch(CANVAS_W / 2, CANVAS_H * 0.7)
        time.sleep(1.0)
        assert p.screen() == 1, "a touch on the prompt reached the game"
        audio = lambda: p.js("return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
        before = audio()
        p.size = (390, 844, 2)
        p.emulate()
        p.wait(lambda: prompt() is None, 5, "the prompt to go once the phone is upright")
        touch_title(p)
        p.wait(lambda: p.screen() == 2, 10, "the prologue after the title's touch")
        p.wait(lambda: audio() == "running", 5, f"the sound to start with a touch (was {before})")
        return f"letterboxed at {x:.0f} px and asked to turn; upright, the touch plays and the sound is {audio()}"
    finally:
        p.close()


def test_swipes(base, out):
    # A 360x800 phone. The album's 21 endings are 7 rows, 3 on view: a swipe up glides it to the
    # last row and opens nothing; a tap there opens the 20th ending. The diary and the chat of a
    # phone call scroll back by a swipe down, which presses nothing on its way.
    p = Page(base, 360, 800, 2)
    try:
        p.open("lang=English&screen=4&seed=7")
        p.wait(lambda: p.screen() == 4, 20, "the play screen")
        time.sleep(1.5)
        p.touch_button("AlbumBtn")
        p.wait(lambda: p.dump().get("GM.menuChk") == "11", 5, "the album")
        time.sleep(0.6)
        top = p.list_position(360, 630)
        assert top == 0, f"the album opened scrolled ({top})"
        began = time.time()
        p.swipe(360, 1040, 360, 200, steps=3)  # from the bottom of the list to the top
        took = time.time() - began
        time.sleep(3.0)  # the glide runs out
        end = p.list_position(360, 630)
        assert p.dump().get("GM.menuChk") == "11", "the swipe opened an ending"
        assert end and end > 0, f"the swipe did not scroll the album ({end})"
        time.sleep(0.3)
        assert p.list_position(360, 630) == end, "the album is still moving"
        (out / "web_album_swiped.png").write_bytes(p.screenshot())
        p.touch(360, 915)  # the middle card of the last row
        p.wait(lambda: p.dump().get("GM.menuChk") == "17", 5, "the ending's detail after a tap")
        chosen = p.dump().get("AlbumMgr.selectedId")
        assert chosen == "19", f"the tap opened ending {chosen}, not the 20th (the album stopped at {end:.0f} px " \
                               f"after a swipe of {took:.2f} s)"
        p.touch_button("AlbumDetailClose")
        p.wait(lambda: p.dump().get("GM.menuChk") == "11", 5, "the album again")
        p.touch_button("AlbumClose")
        p.wait(lambda: p.dump().get("GM.menuChk") == "0", 5, "the album to close")

        # The diary: three days of gym, then a swipe down brings the older lines back.
        time.sleep(0.5)
        p.touch_button("OuterBtn")
        time.sleep(2.0)
        p.touch_button("GymBtn")
        p.wait(lambda: int(p.dump().get("GM.data_Day", "49")) <= 46, 60, "three days of gym")
        diary = (360, 1055)
        before = p.list_position(*diary)
        assert before == 0, f"the diary is not at its newest line ({before})"
        p.swipe(360, 990, 360, 1130)
        time.sleep(0.2)
        older = p.list_position(*diary)
        assert older and older > 20, f"the diary did not scroll back ({older})"
        (out / "web_diary_swiped.png").write_bytes(p.screenshot())

        # The chat: answers at each stage until the third question, then a swipe down from the
        # newest message over the answers shows the first one and presses no answer.
        # A question is up when its first answer is on the phone's screen (looked for down the
        # middle of the answer strip, wherever the layout puts it).
        asking = lambda: p.js("""for (var y = 800; y < 1200; y += 6)
            if (UTF8ToString(Module._web_button_at(360, y)) === "EvtBtn1") return true;
          return false;""")
        for answer in ("EvtBtn1", "EvtBtn2"):
            p.wait(asking, 60, "a question of the phone call")
            time.sleep(0.5)
            p.touch_button(answer)
            p.wait(lambda: not asking(), 5, "the answer to be taken")
        p.wait(asking, 30, "the third question")
        time.sleep(0.5)
        chat = (360, 600)
        newest = p.list_position(*chat)
        assert newest == 0, f"the chat is not at its newest message ({newest})"
        p.swipe(360, 420, 360, 990)
        time.sleep(0.1)
        back = p.list_position(*chat)
        assert back is not None and back < 0, f"the chat did not scroll back ({back})"
        time.sleep(0.5)
        assert asking(), "the swipe pressed an answer"
        (out / "web_chat_swiped.png").write_bytes(p.screenshot())
        p.touch_button("EvtBtn1")  # a tap answers
        p.wait(lambda: not asking(), 5, "the tapped answer to be taken")
        return (f"album glided to {end:.0f} px after a {took:.2f} s swipe, a tap opened the 20th ending; "
                f"diary back {older:.0f} px, "
                f"chat back {-back:.0f} px, no answer pressed on the way")
    finally:
        p.close()


def release_of(site):
    """The list of files the page of the site at `site` names (package.py writes it in)."""
    page = (pathlib.Path(site) / "index.html").read_text()
    return json.loads(re.search(r"var RELEASE = (.*);\n", page).group(1))


def write_release(site, release):
    page = (pathlib.Path(site) / "index.html").read_text()
    page = re.sub(r"var RELEASE = .*;\n", lambda _: "var RELEASE = " + json.dumps(release) + ";\n", page)
    (pathlib.Path(site) / "index.html").write_text(page)
    for ext in (".br", ".gz"):  # the old page's compressed copies would be served in its place
        (pathlib.Path(site) / ("index.html" + ext)).unlink(missing_ok=True)


def requested(log):
    """Paths the server sent, in order, from serve.py's --log."""
    p = pathlib.Path(log)
    return [line.split()[0] for line in p.read_text().splitlines()] if p.exists() else []


def serve(site, log=None, plain=False):
    port = free_port()
    cmd = [sys.executable, str(ROOT / "scripts/web/serve.py"), "--dir", str(site), "--port", str(port), "--quiet"]
    cmd += (["--log", str(log)] if log else []) + (["--plain"] if plain else [])
    server = subprocess.Popen(cmd)
    time.sleep(0.5)
    return server, f"http://127.0.0.1:{port}/"


def cached_names(p):
    return p.d.execute_async_script("""
      var done = arguments[arguments.length - 1];
      caches.open("littlecell").then(function (c) { return c.keys(); })
        .then(function (ks) { done(ks.map(function (k) { return new URL(k.url).pathname.split("/").pop(); })); });""")


def test_first_visit(base, out, site):
    site = pathlib.Path(site)
    log = out / "first-visit-requests.log"
    log.unlink(missing_ok=True)
    server, base = serve(site, log)
    release = release_of(site)
    p = Page(base, 390, 844, 2)
    try:
        p.open("lang=English&seed=6", worker=True)
        p.wait(lambda: p.screen() == 1, 20, "the title")
        time.sleep(1.0)
        before_touch = requested(log)
        sounds = [f for f in before_touch if f.startswith("/bgm_") or f.startswith("/effects.")]
        assert not sounds, f"sounds fetched before the first touch: {sounds}"
        play_opening(p)
        p.wait(lambda: any(f.startswith("/effects.") for f in requested(log)), 10, "the effects after the first touch")
        p.wait(lambda: p.js("return !!navigator.serviceWorker.controller"), 10, "the service worker")
        time.sleep(2.0)
        first = requested(log)
        twice = sorted({f for f in first if first.count(f) > 1})
        assert not twice, f"the first visit fetched these more than once: {twice}"
        faces = [f for f in first if f.startswith("/faces-")]
        assert not faces, f"an English player's first visit fetched other languages' faces: {faces}"
        # The next start comes from the cache (only the page itself is asked of the network,
        # so that a new release is seen), and so does a start with no network at all.
        p.d.refresh()
        p.wait(lambda: p.js("return !!window.gameStarted"), 60, "the second start")
        # (The browser itself may ask again for the manifest and its icon.)
        again = [f for f in requested(log)[len(first):] if re.search(r"\.(js|wasm|pack|ogg)$", f)]
        assert not again, f"the second start fetched {again}"
        p.d.execute_cdp_cmd("Network.enable", {})
        p.d.execute_cdp_cmd("Network.emulateNetworkConditions", {"offline": True, "latency": 0,
                                                                 "downloadThroughput": -1, "uploadThroughput": -1})
        p.d.refresh()
        p.wait(lambda: p.js("return !!window.gameStarted"), 60, "an offline start")
        touch_title(p)
        p.wait(lambda: p.screen() in (2, 4), 20, "the game after the title, offline")
        names = sorted(f for f in first)
        return (f"{len(first)} files, each once ({', '.join(n.split('.')[0].strip('/') or 'page' for n in names)}); "
                f"the next start fetched none of the game's files; offline start ok; release {release['version']}")
    finally:
        p.close()
        server.terminate()
        server.wait()


def make_release_2(site, dest):
    """Release 1 with new code: the program gains a line (a new hashed name), the page names it."""
    shutil.copytree(site, dest)
    release = release_of(dest)
    old = dest / release["js"]["url"]
    code = old.read_bytes() + b"\nwindow.littlecellRelease = 2;\n"
    name = f"littlecell.{hashlib.sha256(code).hexdigest()[:12]}.js"
    (dest / name).write_bytes(code)
    for f in (old, old.with_name(old.name + ".br"), old.with_name(old.name + ".gz")):
        f.unlink(missing_ok=True)
    release["js"] = {"url": name, "size": len(code)}
    release["files"] = [name if f == old.name else f for f in release["files"]]
    release["version"] = hashlib.sha256(json.dumps(release, sort_keys=True).encode()).hexdigest()[:16]
    write_release(dest, release)
    return release


def test_release(base, out, site):
    site = pathlib.Path(site)
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        served = tmp / "site"
        shutil.copytree(site, served)
        # A release made a month ago: a host without cache headers lets browsers keep its files
        # for days (a tenth of their age), so anything that reads the HTTP cache sees release 1.
        month_ago = time.time() - 30 * 86400
        for f in served.iterdir():
            os.utime(f, (month_ago, month_ago))
        r1 = release_of(served)
        r2 = make_release_2(site, tmp / "release2")
        server, base = serve(served, plain=True)
        p = Page(base, 390, 844, 2)
        try:
            p.open("lang=English&seed=7", worker=True)
            play_opening(p)
            # A game in progress that is stored: the next start must go on with it. (A game whose
            # first save is still in flight when the page goes away replays the prologue, which
            # under load made this test wait for the play screen in vain.)
            home_action(p, "release 1", "FoodBtn")
            p.wait(lambda: p.js("return !!navigator.serviceWorker.controller"), 10, "the service worker")
            assert p.js("return RELEASE.version") == r1["version"] and not p.js("return window.littlecellRelease")
            p.js("window.stillThisPage = true")
            # The site is replaced while the game is played.
            shutil.rmtree(served)
            shutil.copytree(tmp / "release2", served)
            day_ago = time.time() - 86400
            for f in served.iterdir():
                os.utime(f, (day_ago, day_ago))
            time.sleep(3)
            assert p.js("return window.stillThisPage === true && Module._web_screen() === 4"), \
                "the game in play was interrupted by the new release"
            assert p.js("return RELEASE.version") == r1["version"]
            # The next start: a new navigation to the same address.
            p.d.get(base + "?lang=English&seed=7")
            p.wait(lambda: p.js("return !!window.gameStarted"), 60, "the next start")
            version, marker = p.js("return [RELEASE.version, window.littlecellRelease]")
            assert version == r2["version"] and marker == 2, \
                f"the next start ran release {version} (code {marker}), not release 2 ({r2['version']})"
            touch_title(p)
            p.wait(lambda: p.screen() == 4, 40, "the game in progress under release 2")
            # One release is kept.
            time.sleep(1.0)
            names = set(cached_names(p))
            old = sorted(names - set(r2["files"]) - {"index.html"})
            assert not old, f"files of the old release are still cached: {old}"
            return f"release 1 ({r1['version']}) played, release 2 ({r2['version']}) at the next start"
        finally:
            p.close()
            server.terminate()
            server.wait()


def test_language(base, out):
    p = Page(base, 390, 844, 2)
    has_ko = "return FS.analyzePath('/fonts/cjk-ko-regular.otf').exists && FS.analyzePath('/fonts/cjk-ko-bold.otf').exists"
    try:
        p.open("lang=English&screen=4&seed=9")
        p.wait(lambda: p.screen() == 4, 20, "the play screen")
        time.sleep(1.0)
        assert not p.js(has_ko), "an English start has Korean's faces"
        for name in ("OptionBtn", "OptionLang", "Language_ko_Btn"):
            p.touch_button(name)
            time.sleep(0.6)
        p.wait(lambda: p.js(has_ko), 20, "Korean's faces, fetched while the choice is confirmed")
        p.touch_button("LangChangeYes")
        p.wait(lambda: p.js("return localStorage.getItem('littlecell-language')") == "Values_kr", 5,
               "the page to hear of the language")
        lang = p.js("return document.documentElement.lang")
        assert lang == "ko", f"the page's lang is {lang!r} in a Korean game (a screen reader's voice follows it)"
        time.sleep(1.0)
        (out / "web_language_ko.png").write_bytes(p.screenshot())
        label = p.js("return Module.ccall('web_missing_glyphs', 'number', ['string', 'string', 'number'], "
                     "['Values_kr', '설정 언어 사운드', 1])")
        assert label == 0, f"Korean draws with {label} missing glyphs after its faces came"
        # The next start knows the language and brings its faces before the first frame.
        p.d.refresh()
        p.wait(lambda: p.js("return !!window.gameStarted"), 60, "the next start")
        assert p.js(has_ko), "the next start began without Korean's faces"
        return "Korean's faces came while the choice was confirmed; the next start brought them first"
    finally:
        p.close()


def test_failed(base, out, site):
    release = release_of(site)
    cases = [("English", release["js"]["url"]), ("English", release["wasm"]["url"]),
             ("English", release["packs"]["core"]["url"]), ("Thai", release["packs"]["faces-th"]["url"])]
    done = []
    for lang, url in cases:
        column = release["systemLanguages"][lang]
        p = Page(base, 390, 844, 2)
        try:
            p.d.execute_cdp_cmd("Network.enable", {})
            p.d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*" + url]})
            p.d.get(base + f"?sw=0&lang={lang}")
            p.wait(lambda: p.js("return document.getElementById('loading').hasAttribute('data-failed')"), 30,
                   f"the failure of {url}")
            shown = p.js("var l = document.getElementById('loading'); "
                         "return [l.querySelector('p').textContent, l.querySelector('button').textContent, "
                         "getComputedStyle(l.querySelector('button')).display];")
            want = release["strings"][column]
            assert shown[0] == want["failed"] and shown[1] == want["retry"] and shown[2] != "none", \
                f"{url}: the page shows {shown}"
            (out / f"web_failed_{lang}.png").write_bytes(p.screenshot())
            p.d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
            r = p.js("return document.querySelector('#loading button').getBoundingClientRect().toJSON()")
            pt = [{"x": r["x"] + r["width"] / 2, "y": r["y"] + r["height"] / 2, "id": 1}]
            p.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": pt})
            p.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            p.wait(lambda: p.js("return !!(window.screenDrawn && 0 in window.screenDrawn)"), 60,
                   f"the start after Retry ({url})")
            done.append(url.split(".")[0])
        finally:
            p.close()
    # A late file: another language's faces, chosen in play.
    url = release["packs"]["faces-ko"]["url"]
    p = Page(base, 390, 844, 2)
    try:
        p.d.execute_cdp_cmd("Network.enable", {})
        p.d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*" + url]})
        p.open("lang=English&seed=8")
        p.js("Module.languageInUse('Values_kr')")
        p.wait(lambda: p.js("return getComputedStyle(document.getElementById('note')).display !== 'none' && "
                            "getComputedStyle(document.querySelector('#note button')).display !== 'none'"), 20,
               "the note of the failed download")
        note = p.js("return document.querySelector('#note span').textContent")
        # In the language just chosen: the game's texts are in it already.
        assert note == release["strings"]["Values_kr"]["failed"], f"the note says {note!r}"
        p.d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
        p.js("document.querySelector('#note button').click()")
        p.wait(lambda: p.js("return getComputedStyle(document.getElementById('note')).display === 'none'"), 20,
               "the faces after Retry")
        assert p.js("return FS.analyzePath('/fonts/cjk-ko-regular.otf').exists"), "the Korean faces did not arrive"
        done.append("faces-ko (late)")
    finally:
        p.close()
    return "failed, then Retry started: " + ", ".join(done)


# The fields of the game a transfer code carries, as --dump-state names them.
GAME_FIELDS = ("GM.generation", "GM.data_Day", "GM.data_Life", "GM.data_Power", "GM.data_Charm", "GM.data_Int",
               "GM.data_Gamsu", "GM.languageNum", "GM.soundOnChk", "GM.firstChk", "GM.minigameChk",
               "GamePlayMgr.day_Hungry", "GamePlayMgr.day_Stress", "GamePlayMgr.day_Dirty")


def desktop_run(*args):
    """The desktop game headless on a fresh data folder: its --dump-state as a dict."""
    # The build scripts/test.sh has just made (ci), else a developer's.
    builds = [ROOT / "build" / b / "src/littlecell" for b in ("ci", "dev")]
    exe = pathlib.Path(os.environ["LITTLECELL_DESKTOP"]) if "LITTLECELL_DESKTOP" in os.environ else \
        next((b for b in builds if b.exists()), builds[0])
    if not exe.exists():
        raise AssertionError(f"no desktop build at {exe} (build the ci or dev preset, or name one in LITTLECELL_DESKTOP)")
    with tempfile.TemporaryDirectory() as data:
        r = subprocess.run([str(exe), "--headless", "--data-dir", data, "--dump-state", *args],
                           capture_output=True, text=True, timeout=120,
                           env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", LITTLECELL_NO_DIALOG="1"))
        if r.returncode != 0:
            raise AssertionError(f"the desktop run failed ({r.returncode}): {r.stderr[-400:]}")
        return dict(line.split("=", 1) for line in r.stdout.splitlines() if "=" in line)


def game_of(d):
    return {k: d.get(k) for k in GAME_FIELDS}


def read_qr(png, path):
    """The text of the QR code in a screenshot, as a phone's camera reads it (zbarimg)."""
    if not shutil.which("zbarimg"):
        raise AssertionError("zbarimg is not installed (scripts/setup.sh --tests)")
    pathlib.Path(path).write_bytes(png)
    r = subprocess.run(["zbarimg", "--raw", "-q", str(path)], capture_output=True, text=True, timeout=60)
    if r.returncode != 0:
        raise AssertionError(f"no QR code found in {path}")
    return r.stdout.strip()


def test_transfer(base, out):
    fixtures = ROOT / "tests/fixtures/web"
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        # The day-42 game's saves, then the popup opened so that the dump holds its code.
        f.write("".join(l for l in open(fixtures / "day42.txt") if l.startswith("save ")))
        f.write(open(fixtures / "move-export.txt").read())
        export_script = f.name
    try:
        desktop = desktop_run("--script", export_script)
    finally:
        os.unlink(export_script)
    code = desktop["MoveGameMenu.shownCode"]
    want = game_of(desktop)
    assert want["GM.generation"] == "11", f"the desktop game is generation {want['GM.generation']}"

    def take_in(p, how):
        p.wait(lambda: p.dump().get("MoveGameMenu.shownCode", "") != "" and p.label("MoveReplaceLabel") != "",
               20, f"{how}: the code to be offered")
        shown = p.label("MoveCodeGame")
        assert "generation 11" in shown and "days left 42" in shown, f"{how}: the code's game shows as {shown!r}"
        p.touch_button("MoveReplace")
        p.wait(lambda: p.dump().get("GM.generation") == "11", 20, f"{how}: the game to be replaced")
        got = game_of(p.dump())
        assert got == want, f"{how}: the page's game {got} is not the desktop's {want}"
        p.hide()
        assert p.saves_flushed(), f"{how}: the replaced game was not flushed"

    # By the address a QR code opens: a new phone, the opening, then the offer.
    p = Page(base, 390, 844, 2)
    try:
        p.open("lang=English&seed=3#code=" + code)
        assert "#" not in p.js("return location.href"), "the address keeps the code"
        play_opening(p)
        take_in(p, "by the address")
    finally:
        p.close()

    # By a paste: the code on the phone's clipboard, "Paste a code" in the options.
    p = Page(base, 390, 844, 2)
    try:
        p.d.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        p.open("lang=English&seed=4")
        play_opening(p)
        p.touch_button("OptionBtn")
        p.wait(lambda: p.dump().get("GM.menuChk") == "15", 5, "the options")
        p.touch_button("OptionMove")
        p.wait(lambda: p.dump().get("GM.menuChk") == "18", 5, "Move my game")
        p.touch_button("MoveEnter")
        p.wait(lambda: p.label("MovePasteLabel") != "", 5, "the keypad and its paste")
        p.d.execute_async_script("var done = arguments[arguments.length - 1];"
                                 "navigator.clipboard.writeText(arguments[0]).then(function () { done(true); },"
                                 " function (e) { done(String(e)); });", code)
        p.touch_button("MovePaste")
        take_in(p, "by a paste")

        # And back: the page's code taken in by the desktop.
        p.go("lang=English&seed=5")
        p.wait(lambda: p.js("return !!window.gameStarted"), 60, "the game to start again")
        touch_title(p)
        p.wait(lambda: p.screen() == 4, 20, "the play screen")
        p.touch_button("OptionBtn")
        p.wait(lambda: p.dump().get("GM.menuChk") == "15", 5, "the options")
        p.touch_button("OptionMove")
        p.wait(lambda: p.dump().get("GM.menuChk") == "18", 5, "Move my game")
        back = p.dump()["MoveGameMenu.shownCode"]
        # The page's QR code, read off the phone's screen: the page's own address with its code.
        page = p.js("return location.origin + location.pathname")
        assert p.dump()["MoveGameMenu.shownAddress"] == page + "#code=" + back, \
            f"the page's QR code holds {p.dump()['MoveGameMenu.shownAddress']!r}"
        assert read_qr(p.screenshot(), out / "transfer-qr.png") == page + "#code=" + back, "the QR code on the page's screen"
    finally:
        p.close()

    # By a paste pressed in the screen reader's mirror: a click with no finger before it.
    p = Page(base, 390, 844, 2)
    try:
        p.d.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        p.open("lang=English&seed=7")
        copy = ("var done = arguments[arguments.length - 1];"
                "navigator.clipboard.writeText(arguments[0]).then(function () { done(true); },"
                " function (e) { done(String(e)); });")
        # Something else on the clipboard while the touches read it: only the mirror's press
        # after the code is copied can find the code.
        p.d.execute_async_script(copy, "no code")
        play_opening(p)
        p.touch_button("OptionBtn")
        p.wait(lambda: p.dump().get("GM.menuChk") == "15", 5, "the options")
        p.touch_button("OptionMove")
        p.wait(lambda: p.dump().get("GM.menuChk") == "18", 5, "Move my game")
        p.touch_button("MoveEnter")
        p.wait(lambda: p.label("MovePasteLabel") != "", 5, "the keypad and its paste")
        p.d.execute_async_script(copy, code)
        p.mirror_press(re.compile(r"^Paste a code"))
        take_in(p, "by a paste in the mirror")
    finally:
        p.close()

    # By the keypad: the code typed key by key on a new phone, then checked as a paste is.
    p = Page(base, 390, 844, 2)
    try:
        p.open("lang=English&seed=6")
        play_opening(p)
        p.touch_button("OptionBtn")
        p.wait(lambda: p.dump().get("GM.menuChk") == "15", 5, "the options")
        p.touch_button("OptionMove")
        p.wait(lambda: p.dump().get("GM.menuChk") == "18", 5, "Move my game")
        p.touch_button("MoveEnter")
        p.wait(lambda: p.label("MoveKey_0Label") != "", 5, "the keypad")
        # The first group on the keyboard, in lower case (the page takes typing as the desktop
        # does), the rest key by key.
        chars = code.replace("-", "")
        for c in chars[:4].lower():
            p.d.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyDown", "key": c, "text": c})
            p.d.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "key": c})
        p.wait(lambda: p.label("MoveTypedText") == chars[:4], 5, "the keyboard's characters")
        for c in chars[4:]:
            p.touch_button("MoveKey_" + c)
        p.touch_button("MoveCheck")
        take_in(p, "by the keypad")
    finally:
        p.close()
    home = desktop_run("--transfer-code", back, "--script", str(fixtures / "move-import.txt"))
    assert game_of(home) == want, f"the desktop took back {game_of(home)}, not {want}"
    return f"{code} ({len(code)} characters) by the address, by a paste and by the keypad, and back"


def test_mirror_week(base, out):
    # A week through the screen-reader mirror alone: every wait reads the mirror, every press
    # is a click on one of its buttons (the canvas is never touched); axe-core on each screen.
    p = Page(base, 360, 800, 2)
    life_of = lambda: next((int(m.group(1)) for m in map(re.compile(r"^Life (\d+) / 20$").match, p.mirror_texts()) if m),
                           None)
    try:
        p.open("lang=English&seed=7")
        assert p.js("var c = Module.canvas; return c.getAttribute('aria-hidden') === 'true' && "
                    "c.getAttribute('role') === 'presentation'"), "the canvas is not marked as a picture"
        p.wait(lambda: "Touch to start" in p.mirror_buttons(), 20, "the title in the mirror")
        p.axe("the title")
        p.mirror_press("Touch to start")
        for part in (1, 2):
            p.wait(lambda: "Skip" in p.mirror_buttons() and p.mirror_texts(), 20, f"prologue part {part}'s story")
            if part == 1:
                p.axe("the prologue")
            p.mirror_press("Skip")
        p.wait(lambda: "Feed - 5" in p.mirror_buttons() and life_of() is not None, 20, "the play screen in the mirror")
        p.axe("the play screen")
        texts = p.mirror_texts()
        # Each caption is read with its value.
        assert "Days left 49" in texts and "Hunger 0" in texts, f"the play screen's texts: {texts}"
        # A meal: the life points read from the mirror go down by its cost.
        life = life_of()
        p.mirror_press("Feed - 5")
        p.wait(lambda: life_of() == life - 5, 10, f"the meal to cost 5 of {life} life points")
        # The options popup: a modal dialog titled by its heading, the screen under it gone.
        p.wait(lambda: "Options" in p.mirror_buttons(), 10, "the home buttons after the meal")
        p.mirror_press("Options")
        p.wait(lambda: p.mirror()[0] == "Options", 5, "the options as a dialog")
        title, nodes = p.mirror()
        assert nodes[0] == ["heading", "Options"] and "Feed - 5" not in p.mirror_buttons(), f"the dialog holds {nodes}"
        assert p.js("var d = document.getElementById('mirror-dialog');"
                    "return d.getAttribute('role') === 'dialog' && d.getAttribute('aria-modal') === 'true'")
        inside = "return document.getElementById(arguments[0]).contains(document.activeElement)"
        p.wait(lambda: p.js(inside, "mirror-dialog"), 5, "the reader's focus to go into the dialog")
        p.axe("the options")
        p.mirror_press("Close")
        p.wait(lambda: p.mirror()[0] is None and "Go out" in p.mirror_buttons(), 5, "the options to close")
        p.wait(lambda: p.js(inside, "mirror-screen"), 5, "the reader's focus to come back to the screen")
        # Out for a week of gym; the phone rings during it: its chat is a dialog, its messages
        # are said by the live region, its answers are the dialog's buttons.
        # (While the meal plays the home buttons take no press: the player presses again.)
        for _ in range(20):
            p.mirror_press("Go out")
            try:
                p.wait(lambda: "Gym - 7" in p.mirror_buttons(), 3, "the outing's activities")
                break
            except AssertionError:
                if "Go out" not in p.mirror_buttons():
                    raise
        p.mirror_press("Gym - 7")
        p.wait(lambda: p.mirror()[0] is not None and len(p.mirror_buttons()) == 2, 90, "the phone call's question")
        caller, nodes = p.mirror()
        p.axe("the phone chat")
        said = p.heard()
        chat = [w for k, w in nodes if k == "text"]
        assert any(w in said for w in chat), f"the live region said {said}, the chat shows {chat}"
        # Each question answered by the first of its two buttons, until the call's result (one
        # button) comes.
        answered, end = 0, time.time() + 60
        while time.time() < end:
            title, buttons = p.mirror()[0], p.mirror_buttons()
            if title is not None and len(buttons) == 1:
                break
            if title is not None and len(buttons) == 2:
                p.mirror_press(buttons[0])
                answered += 1
                p.wait(lambda: p.mirror_buttons() != buttons, 10, "the answer to be taken")
            time.sleep(0.2)
        assert p.mirror()[0] is not None and len(p.mirror_buttons()) == 1, \
            f"no result of the call after {answered} answers (the mirror has {p.mirror()})"
        result = [w for k, w in p.mirror()[1] if k == "text"]
        # The result's text came last, and was said last.
        p.wait(lambda: p.heard() and p.heard()[-1] in result and p.heard()[-1] not in chat, 5,
               f"the call's result to be said (the live region has {p.heard()}, the dialog {result})")
        p.axe("the call's result")
        p.mirror_press(p.mirror_buttons()[0])
        # The week's end, and home again.
        p.mirror_press(re.compile("^Week over"), 120)
        p.wait(lambda: "Go out" in p.mirror_buttons(), 20, "home after the week")
        days = next(t for t in p.mirror_texts() if t.startswith("Days left"))
        p.axe("home after the week")
        return (f"opening, a meal ({life} -> {life - 5} life), the options, a week of gym with a call from "
                f"{caller!r} ({answered} answers), the week's end ({days}); axe on {p.axed} screens")
    finally:
        p.close()


def sum_of(tokens):
    """The value of a quick math problem as the mirror reads it ("5", "+", "6", "X", "2"), or
    None when the texts are no such problem."""
    if len(tokens) != 5 or not all(re.fullmatch(r"\d+", t) for t in tokens[0::2]) or \
            not all(t in ("+", "X") for t in tokens[1::2]):
        return None
    terms, n = [], int(tokens[0])
    for op, t in zip(tokens[1::2], tokens[2::2]):
        if op == "X":
            n *= int(t)
        else:
            terms.append(n)
            n = int(t)
    return sum(terms) + n


def test_mirror_mini(base, out):
    # Quick math through the mirror: each problem read from its texts, the right answer found
    # among the four buttons and pressed; the verdicts and the result are said.
    p = Page(base, 360, 800, 2)
    try:
        p.open("lang=English&seed=5&screen=4&script=test/quick-math.txt")
        p.wait(lambda: "Quick math" in p.mirror_texts(), 30, "quick math in the mirror")
        p.axe("quick math under READY")
        def score():
            # The score stands after the problem's "= ?" (and the verdict, while it shows).
            texts = p.mirror_texts()
            after = texts[texts.index("= ?") + 1:] if "= ?" in texts else []
            return next((int(t) for t in reversed(after) if re.fullmatch(r"\d+", t)), None)

        right = 0
        end = time.time() + 60
        while time.time() < end:
            nodes = p.mirror()[1]
            if p.mirror()[0] is not None:
                break  # the result popup
            texts = [w for k, w in nodes if k == "text"]
            # The problem: three numbers and two operators, then "= ?".
            if "= ?" in texts:
                i = texts.index("= ?")
                problem = texts[i - 5:i]
                answers = p.mirror_buttons()
                value = sum_of(problem)
                if value is not None and len(answers) == 4:
                    if str(value) in answers:
                        p.mirror_press(str(value))
                        try:  # (under READY no press counts yet: no verdict, press again)
                            p.wait(lambda: score() == right + 1, 2, "the score to count the answer")
                            right += 1
                            time.sleep(1.6)  # the verdict's time; the next problem comes
                        except AssertionError:
                            pass
                        continue
            time.sleep(0.1)
        p.wait(lambda: p.mirror()[0] is not None, 40, "the result popup")
        title, nodes = p.mirror()
        texts = [w for k, w in nodes if k != "button"]
        p.axe("the mini-game's result")
        assert title == "Result", f"the result popup is titled {title!r}"
        p.wait(lambda: "Result" in p.heard() and any(t.startswith("+ ") for t in p.heard()), 5,
               f"the result to be said (the live region has {p.heard()})")
        points = next(t for t in texts if t.startswith("+ "))
        assert right > 0 and points == f"+ {10 * right}", f"{right} right answers, the result says {points}"
        assert "Good!!" in p.heard(), f"the verdicts were not said: {p.heard()}"
        p.mirror_press("Back")
        p.wait(lambda: "Go out" in p.mirror_buttons(), 20, "the play screen after the mini-game")
        p.axe("the play screen after the mini-game")
        return f"{right} right answers read and pressed, the result {points} said; axe on {p.axed} screens"
    finally:
        p.close()


def test_zoom(base, out):
    # The page no longer forbids zooming; the game's canvas keeps its touches (touch-action:
    # none), so a double tap presses twice and zooms nothing.
    p = Page(base, 360, 800, 2)
    try:
        p.open("lang=English&screen=4&seed=7")
        viewport = p.js("return document.querySelector('meta[name=viewport]').content")
        assert "user-scalable" not in viewport and "maximum-scale" not in viewport, f"the viewport says {viewport!r}"
        p.wait(lambda: p.screen() == 4, 20, "the play screen")
        time.sleep(1.0)
        p.touch_button("OptionBtn")
        p.wait(lambda: p.dump().get("GM.menuChk") == "15", 5, "the options")
        p.touch_button("OptionHelp")
        p.wait(lambda: p.label("HelpPageNo") == "1 / 3", 5, "the help's first page")
        x, y = p.button_center("HelpNext")
        p.touch(x, y)
        time.sleep(0.15)
        p.touch(x, y)
        p.wait(lambda: p.label("HelpPageNo") == "3 / 3", 5, f"a double tap to turn two pages ({p.label('HelpPageNo')})")
        scale = p.js("return visualViewport.scale")
        assert scale == 1, f"a double tap on the game zoomed the page to {scale}"
        return "zoom allowed by the page; a double tap on the game turned two help pages and zoomed nothing"
    finally:
        p.close()


TESTS = [("opening", test_opening), ("saves", test_saves), ("two-tabs", test_two_tabs), ("storage", test_storage),
         ("script-link", test_script_link), ("back", test_back), ("glyphs", test_glyphs),
         ("landscape", test_landscape), ("first-visit", test_first_visit), ("release", test_release),
         ("language", test_language), ("failed", test_failed), ("swipes", test_swipes),
         ("transfer", test_transfer), ("keys", test_keys), ("mirror-week", test_mirror_week),
         ("mirror-mini", test_mirror_mini), ("zoom", test_zoom)]
# These serve the site themselves (a request log, a plain host) or read its files.
SITE_TESTS = {"first-visit", "release", "failed"}


def site_under_test(site, out):
    """The site as served, with the tests' own files beside it under test/ (scripts a link may
    name, a page to come from): a folder of links to the site's files."""
    root = out / "site-under-test"
    if root.exists():
        shutil.rmtree(root)
    root.mkdir(parents=True)
    for entry in pathlib.Path(site).resolve().iterdir():
        (root / entry.name).symlink_to(entry)
    shutil.copytree(ROOT / "tests/fixtures/web", root / "test")
    return root


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--site", default=str(ROOT / "build/web/site"))
    ap.add_argument("--out", default=str(ROOT / "build/web/test-output"))
    ap.add_argument("only", nargs="*")
    a = ap.parse_args()
    out = pathlib.Path(a.out)
    out.mkdir(parents=True, exist_ok=True)
    port = free_port()
    served = site_under_test(a.site, out)
    server = subprocess.Popen([sys.executable, str(ROOT / "scripts/web/serve.py"), "--dir", str(served), "--port",
                               str(port), "--quiet"])
    passed = failed = 0
    try:
        time.sleep(0.5)
        for name, fn in TESTS:
            if a.only and name not in a.only:
                continue
            start = time.time()
            try:
                args = (a.site,) if name in SITE_TESTS else ()
                note = fn(f"http://127.0.0.1:{port}/", out, *args)
                passed += 1
                print(f"web test {name}: ok ({note}, {time.time() - start:.1f} s)", flush=True)
            except Exception as e:  # one test's failure does not stop the others
                failed += 1
                print(f"web test {name}: FAILED: {e}", flush=True)
    finally:
        server.terminate()
        server.wait()
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
