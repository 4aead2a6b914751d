// Runs before the game in the page: the saves folder in IndexedDB, Thai's word dictionary, the
// back gesture, sound unlocked by the first touch, and a copy of a C string for the game.
var Module = typeof Module !== "undefined" ? Module : {};

Module.newCString = function (s) {
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
};

// Saves: /saves lives in IndexedDB. It is loaded before main() runs; every save flushes it
// again, one flush at a time (a save during a flush gets one more flush after it).
(function () {
  var flushing = false, again = false, waiters = [];
  Module.savesFlushedCount = 0;
  Module.flushSaves = function () {
    if (flushing) { again = true; return; }
    flushing = true;
    FS.syncfs(false, function (err) {
      flushing = false;
      if (err) console.error("saves: the flush to the browser's storage failed: " + err);
      else Module.savesFlushedCount++;
      if (again) { again = false; Module.flushSaves(); return; }
      var w = waiters; waiters = [];
      w.forEach(function (f) { f(!err); });
    });
  };
  // Resolves once every save so far is in IndexedDB (true) or its flush failed (false).
  Module.savesFlushed = function () {
    return new Promise(function (resolve) {
      if (!flushing) resolve(true); else waiters.push(resolve);
    });
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/saves");
    FS.mount(IDBFS, {}, "/saves");
    addRunDependency("saves");
    FS.syncfs(true, function (err) {
      if (err) console.error("saves: cannot load them from the browser's storage: " + err);
      removeRunDependency("saves");
    });
    // libthai's word dictionary ships in the app package.
    ENV.LIBTHAI_DICTDIR = "/libthai";
  });
  function flushNow() { if (typeof FS !== "undefined" && FS.syncfs) Module.flushSaves(); }
  // Hidden or closing: the game writes what it keeps when it goes away (the time it left, for
  // the life that comes back meanwhile), then the saves go to IndexedDB.
  function goingAway() {
    if (Module._web_pause) Module._web_pause(1);
    flushNow();
  }
  window.addEventListener("pagehide", goingAway);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") goingAway();
    else if (Module._web_pause) Module._web_pause(0);
  });
})();

// The phone's back gesture or button walks the page's history: one entry is kept pushed, and
// going back from it is the game's back key.
(function () {
  function arm() { history.pushState({ littlecell: 1 }, ""); }
  Module.onGameStarted = (function (prev) {
    return function () {
      arm();
      window.addEventListener("popstate", function () {
        if (Module._web_key_back) Module._web_key_back();
        arm();
      });
      if (prev) prev();
    };
  })(Module.onGameStarted);
})();

// Browsers keep sound off until the first touch: resume SDL's audio context then.
(function () {
  function unlock() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
    if (ctx && ctx.state === "running") {
      ["pointerdown", "touchend", "keydown"].forEach(function (t) { window.removeEventListener(t, unlock, true); });
    }
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (t) { window.addEventListener(t, unlock, true); });
})();
