// Runs before the game in the page: the saves folder in IndexedDB and who owns it, Thai's word
// dictionary, the back gesture and quitting, sound unlocked by the first touch, and a copy of a C
// string for the game.
var Module = typeof Module !== "undefined" ? Module : {};

Module.newCString = function (s) {
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
};

// Saves: /saves lives in IndexedDB. It is loaded before main() runs; every save flushes it
// again, one flush at a time (a save during a flush gets one more flush after it).
//
// One copy of the game owns the saves at a time: the page holds a Web Lock while it plays. A
// second tab (or the installed app beside a tab) waits on a screen saying the game is open in
// another tab, and starts by itself when that one closes; its button takes the saves over, and
// the copy they were taken from stops and never writes again (what it holds is older than what
// the new owner loads). With no IndexedDB, or one that cannot be read, the game plays with
// nothing kept, and says so (web_prefs.cpp).
(function () {
  var LOCK = "littlecell-saves";
  var flushing = false, again = false, lastOk = true, waiters = [];
  var stale = false;  // the saves were taken over: this page's copy of them is out of date
  Module.savesKept = false;  // saves reach IndexedDB: owned, and loaded from it
  Module.savesFlushedCount = 0;

  function settle() {
    var ok = lastOk && Module.savesKept, w = waiters;
    waiters = [];
    w.forEach(function (f) { f(ok); });
  }
  Module.flushSaves = function () {
    if (!Module.savesKept) { lastOk = false; if (!flushing) settle(); return; }
    if (flushing) { again = true; return; }
    flushing = true;
    FS.syncfs(false, function (err) {
      flushing = false;
      if (err) {
        lastOk = false;
        console.error("saves: the flush to the browser's storage failed: " + err);
        // A connection the browser closed (or that broke) is opened afresh next time.
        try { IDBFS.dbs["/saves"].close(); } catch (e) { /* closed already */ }
        delete IDBFS.dbs["/saves"];
        if (Module._web_saves_failed) Module._web_saves_failed();
      } else {
        lastOk = true;
        Module.savesFlushedCount++;
      }
      if (again) { again = false; Module.flushSaves(); return; }
      settle();
    });
  };
  // Resolves once every save so far is in IndexedDB (true), or when one could not get there
  // (false: its flush failed, the page has no storage, or another tab owns the saves).
  Module.savesFlushed = function () {
    return new Promise(function (resolve) {
      if (!flushing) resolve(lastOk && Module.savesKept); else waiters.push(resolve);
    });
  };
  // Whether the saves are sound so far (web_prefs.cpp: a save after a failed flush fails).
  Module.savesSound = function () { return Module.savesKept && lastOk; };

  function storage() {
    try { return typeof indexedDB !== "undefined" && indexedDB ? indexedDB : null; } catch (e) { return null; }
  }

  // IDBFS's own reconcile loses its errors (its handlers read `this.error` where there is none,
  // and an aborted transaction never calls back, so a refused write looked like a flush still
  // running). The same work, calling back once with the failure.
  function reconcile(src, dst, callback) {
    var create = [], remove = [];
    Object.keys(src.entries).forEach(function (k) {
      var e = src.entries[k], d = dst.entries[k];
      if (!d || e.timestamp.getTime() !== d.timestamp.getTime()) create.push(k);
    });
    Object.keys(dst.entries).forEach(function (k) { if (!src.entries[k]) remove.push(k); });
    if (!create.length && !remove.length) return callback(null);
    var finished = false, tx, store;
    function finish(err) { if (!finished) { finished = true; callback(err); } }
    function fail(err) {
      if (finished) return;
      try { tx.abort(); } catch (e) { /* over already */ }
      finish(err || new Error("the browser's storage refused it"));
    }
    function request(r) { r.onerror = function (e) { e.preventDefault(); fail(r.error); }; return r; }
    try {
      tx = (src.type === "remote" ? src.db : dst.db).transaction([IDBFS.DB_STORE_NAME], "readwrite");
      store = tx.objectStore(IDBFS.DB_STORE_NAME);
    } catch (e) { return finish(e); }
    tx.oncomplete = function () { finish(null); };
    tx.onabort = function () { finish(tx.error || new Error("the browser's storage gave up the write")); };
    try {
      create.sort().forEach(function (path) {
        if (dst.type === "local") {
          var r = request(store.get(path));
          r.onsuccess = function () { IDBFS.storeLocalEntry(path, r.result, function (err) { if (err) fail(err); }); };
        } else {
          IDBFS.loadLocalEntry(path, function (err, entry) {
            if (err) return fail(err);
            try { request(store.put(entry, path)); } catch (e) { fail(e); }
          });
        }
      });
      remove.sort().reverse().forEach(function (path) {
        if (dst.type === "local") IDBFS.removeLocalEntry(path, function (err) { if (err) fail(err); });
        else request(store["delete"](path));
      });
    } catch (e) { fail(e); }
  }

  function load() {
    FS.mount(IDBFS, {}, "/saves");
    FS.syncfs(true, function (err) {
      if (stale) return;  // taken over while loading: this page does not start
      if (err) {
        // Nothing was read, so nothing is written either (it would replace saves the storage
        // still holds): the saves stay in the page for this visit.
        console.error("saves: cannot load them from the browser's storage: " + err);
        FS.unmount("/saves");
        FS.mount(MEMFS, {}, "/saves");
      } else {
        Module.savesKept = true;
      }
      removeRunDependency("saves");
    });
  }

  function hold() { return new Promise(function () {}); }  // kept for as long as the page lives
  var queued = null;
  // Asks for the saves; `elsewhere` when another copy holds them and this one asked not to wait.
  function ask(options, granted) {
    var got = false;
    navigator.locks.request(LOCK, options, function (lock) {
      if (!lock) return false;
      got = true;
      try { granted(); } catch (e) { console.error("saves: " + e); }
      return hold();
    }).then(function (r) { if (r === false) elsewhere(); }, function () { if (got) lost(); });
  }
  function owned() {
    if (queued) { queued.abort(); queued = null; }
    pageScreens.hide();
    load();
  }
  function elsewhere() {
    queued = new AbortController();
    ask({ signal: queued.signal }, owned);  // the other copy closes: this one starts
    pageScreens.show("otherTab", "takeOver", function () {
      if (queued) { queued.abort(); queued = null; }
      ask({ steal: true }, owned);
    });
  }
  function lost() {
    // Another copy took the saves: stop writing, stop playing. To play here again the page
    // starts afresh from what that copy saved.
    stale = true;
    Module.savesKept = false;
    if (Module.calledRun && Module._web_stop) Module._web_stop();  // else it stops as it starts (below)
    pageScreens.show("otherTab", "takeOver", function () {
      navigator.locks.request(LOCK, { steal: true }, function () { location.reload(); return hold(); });
    });
  }

  Module.onGameStarted = (function (prev) {
    return function () {
      if (prev) prev();
      if (stale) Module._web_stop();
    };
  })(Module.onGameStarted);

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    IDBFS.reconcile = reconcile;
    FS.mkdir("/saves");
    // libthai's word dictionary ships in the app package.
    ENV.LIBTHAI_DICTDIR = "/libthai";
    if (!storage()) {
      console.error("saves: this browser gives the page no storage; nothing is kept");
      return;
    }
    addRunDependency("saves");
    if (navigator.locks) ask({ ifAvailable: true }, owned);
    else load();  // no Web Locks (an old browser, a page not served securely): no other copy is known
  });
})();

// Hidden or closing: the game writes what it keeps when it goes away (the time it left, for the
// life that comes back meanwhile), then the saves go to IndexedDB. A game that has stopped (quit,
// or its saves taken by another tab) wrote that when it stopped.
(function () {
  var stopped = false;
  function goingAway() {
    if (!stopped && Module._web_pause) Module._web_pause(1);
    if (typeof FS !== "undefined" && FS.syncfs) Module.flushSaves();
  }
  Module.onGameStopped = (function (prev) {
    return function (why, detail) {
      if (why === "quit") goingAway();
      stopped = true;
      if (prev) prev(why, detail);
    };
  })(Module.onGameStopped);
  window.addEventListener("pagehide", goingAway);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") goingAway();
    else if (!stopped && Module._web_pause) Module._web_pause(0);
  });
})();

// The phone's back gesture or button walks the page's history: one entry is kept pushed while the
// game plays, and going back from it is the game's back key whenever the game takes it (a popup
// to close, the quit dialog to open). When it does not (the quit dialog is up, a mini-game runs),
// the back is the browser's and leaves the page. The entry is pushed again at the next touch, as
// browsers skip entries a page pushed without one.
(function () {
  var armed = false, playing = false;
  function arm() {
    if (armed || !playing) return;
    history.pushState({ littlecell: 1 }, "");
    armed = true;
  }
  function installed() {
    return navigator.standalone === true ||
      window.matchMedia("(display-mode: standalone), (display-mode: fullscreen), (display-mode: minimal-ui)").matches;
  }
  Module.onGameStarted = (function (prev) {
    return function () {
      playing = true;
      arm();
      ["pointerdown", "keydown"].forEach(function (t) { window.addEventListener(t, arm, true); });
      window.addEventListener("popstate", function () {
        armed = false;
        if (!playing) return;
        if (Module._web_back_taken && Module._web_back_taken()) {
          Module._web_key_back();
          arm();
        } else {
          history.back();
        }
      });
      if (prev) prev();
    };
  })(Module.onGameStarted);
  // Quit's "Yes": the page leaves the way it came; installed (or opened with nowhere to go back
  // to) it shows that the game is closed, with a button to play again.
  Module.onGameStopped = (function (prev) {
    return function (why, detail) {
      playing = false;
      if (prev) prev(why, detail);
      if (why !== "quit") return;
      pageScreens.show("closed", "play", function () { location.reload(); });
      if (!installed()) history.go(armed ? -2 : -1);
    };
  })(Module.onGameStopped);
})();

// Browsers keep sound off until the first touch: resume SDL's audio context then. (A screen
// reader presses the mirror's buttons with a click and nothing else.)
(function () {
  function unlock() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
    if (ctx && ctx.state === "running") {
      ["pointerdown", "touchend", "keydown", "click"].forEach(function (t) { window.removeEventListener(t, unlock, true); });
    }
  }
  ["pointerdown", "touchend", "keydown", "click"].forEach(function (t) { window.addEventListener(t, unlock, true); });
})();

// The clipboard for the game's "Paste a code": the browser reads it only asynchronously, so while
// the game awaits a paste (its popup is open, web_device.cpp) the page reads it as a finger comes
// down (the game acts on the lift), and keeps what a paste event brings. A screen reader's press
// is a click with no finger before it: the mirror reads the clipboard the same way and presses
// once the read is done (Module.readClipboard, mirror.js).
(function () {
  Module.clipboardText = "";
  Module.pasteAwaited = false;
  Module.readClipboard = function () {
    if (!Module.pasteAwaited || !navigator.clipboard || !navigator.clipboard.readText) return Promise.resolve();
    return navigator.clipboard.readText().then(function (t) { Module.clipboardText = t; }, function () { /* not allowed */ });
  };
  function read() { Module.readClipboard(); }
  ["pointerdown", "touchstart"].forEach(function (t) { window.addEventListener(t, read, true); });
  window.addEventListener("paste", function (e) {
    var t = e.clipboardData && e.clipboardData.getData("text");
    if (t) Module.clipboardText = t;
  });
})();
