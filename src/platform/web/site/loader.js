// Loads the game into the page (package.py writes this into index.html, after RELEASE, the list
// of this release's files). Before the first frame only what the title and the first play need:
// the code, the core package and the faces of the player's language, with the loading screen
// showing the bytes as they come and, when a download fails, saying so with a Retry button. The
// rest comes as the game asks for it: another language's faces when it is chosen, the effects
// after the first touch, each piece of music when it is first played. Every file is fetched
// once: what the page fetched goes into the offline cache the service worker serves from.
(function () {
  var R = RELEASE;
  var CACHE = "littlecell";  // sw.js serves from the same cache
  var useWorker = "serviceWorker" in navigator && params.get("sw") !== "0" && "caches" in window;
  var loadingEl = document.getElementById("loading");
  var fillEl = loadingEl.querySelector(".fill");
  var textEl = loadingEl.querySelector("p");
  var retryEl = loadingEl.querySelector("button");
  var noteEl = document.getElementById("note");

  var language = pageScreens.language();  // page.js
  function strings(column) { return R.strings[column] || R.strings.Values_en; }

  // ---------------------------------------------------------------- downloads

  var got = {};       // url -> ArrayBuffer, until it is in the file system
  var inflight = {};  // url -> Promise of its ArrayBuffer

  // Into the offline cache, unless it is there already (then it came from there).
  function keep(url, buf) {
    if (!useWorker) return;
    caches.open(CACHE).then(function (c) {
      return c.match(url).then(function (hit) { if (!hit) return c.put(url, new Response(buf)); });
    }).catch(function (e) { console.warn("offline cache: " + e); });
  }

  function download(file, onBytes) {
    if (got[file.url]) return Promise.resolve(got[file.url]);
    if (inflight[file.url]) return inflight[file.url];
    var p = fetch(file.url).then(function (r) {
      if (!r.ok) throw new Error(file.url + ": HTTP " + r.status);
      if (!r.body || !r.body.getReader) return r.arrayBuffer();
      var reader = r.body.getReader(), chunks = [], n = 0;
      function pump() {
        return reader.read().then(function (x) {
          if (x.done) {
            var out = new Uint8Array(n), at = 0;
            chunks.forEach(function (c) { out.set(c, at); at += c.length; });
            return out.buffer;
          }
          chunks.push(x.value);
          n += x.value.length;
          if (onBytes) onBytes(n);
          return pump();
        });
      }
      return pump();
    }).then(function (buf) {
      // A cut connection can end a body early without an error.
      if (buf.byteLength !== file.size) throw new Error(file.url + ": " + buf.byteLength + " of " + file.size + " bytes");
      delete inflight[file.url];
      got[file.url] = buf;
      keep(file.url, buf);
      return buf;
    }, function (e) {
      delete inflight[file.url];
      throw e;
    });
    inflight[file.url] = p;
    return p;
  }

  // ---------------------------------------------------------------- packages in the file system

  var mounted = {};
  var packOf = {};  // page path -> package key
  Object.keys(R.packs).forEach(function (k) { R.packs[k].files.forEach(function (f) { packOf[f[0]] = k; }); });

  function mount(key) {
    var pack = R.packs[key], buf = got[pack.url];
    pack.files.forEach(function (f) {
      var dir = f[0].slice(0, f[0].lastIndexOf("/"));
      if (dir) FS.mkdirTree(dir);
      FS.writeFile(f[0], new Uint8Array(buf, f[1], f[2]));
    });
    delete got[pack.url];
    mounted[key] = true;
  }

  // ---------------------------------------------------------------- the start

  var startPacks = ["core"].concat(R.languagePacks[language] ? [R.languagePacks[language]] : []);
  var startFiles = [R.js, R.wasm].concat(startPacks.map(function (k) { return R.packs[k]; }));
  var total = startFiles.reduce(function (n, f) { return n + f.size; }, 0);
  var have = {};

  function showProgress() {
    if (loadingEl.hasAttribute("data-failed")) return;  // the others go on meanwhile
    var n = 0;
    startFiles.forEach(function (f) { n += got[f.url] ? f.size : have[f.url] || 0; });
    var pct = Math.floor(100 * n / total);
    fillEl.style.width = pct + "%";
    textEl.textContent = strings(language).loading + " " + pct + "%";
  }

  function begin() {
    loadingEl.removeAttribute("data-failed");
    showProgress();
    Promise.all(startFiles.map(function (f) {
      return download(f, function (n) { have[f.url] = n; showProgress(); });
    })).then(run, function (e) {
      console.warn("loading: " + e.message);
      loadingEl.setAttribute("data-failed", "");
      textEl.textContent = strings(language).failed;
      retryEl.focus();
    });
  }
  retryEl.textContent = strings(language).retry;
  retryEl.addEventListener("click", begin);
  // The page's language is the game's: a screen reader reads the mirror's texts in its voice.
  function setPageLanguage(column) {
    document.documentElement.lang = column.replace("Values_", "").replace("kr", "ko").replace("zn_", "zh-");
  }
  setPageLanguage(language);

  function run() {
    Module.wasmBinary = got[R.wasm.url];
    Module.preRun.unshift(function () { startPacks.forEach(mount); });
    var code = new Blob([got[R.js.url]], { type: "text/javascript" });
    delete got[R.js.url];
    var s = document.createElement("script");
    s.src = URL.createObjectURL(code);
    document.body.appendChild(s);
  }

  // The loading screen stays until the game's first frame is drawn.
  Module.onScreenDrawn = (function (prev) {
    return function (screen) {
      if (loadingEl.parentNode) {
        loadingEl.parentNode.removeChild(loadingEl);
        delete got[R.wasm.url];
        afterStart();
      }
      if (prev) prev(screen);
    };
  })(Module.onScreenDrawn);

  // ---------------------------------------------------------------- late files

  var touched = false, waitingForTouch = [], failed = [], pendingNote = {};
  function isSound(key) { return key === "effects" || key.indexOf("bgm_") === 0; }
  function languageOfPack(key) {
    for (var c in R.languagePacks) if (R.languagePacks[c] === key) return c;
    return language;
  }

  function showNote() {
    var keys = Object.keys(pendingNote);
    if (failed.length) {
      noteEl.querySelector("span").textContent = strings(language).failed;
      noteEl.querySelector("button").textContent = strings(language).retry;
      noteEl.querySelector("button").style.display = "";
      noteEl.style.display = "flex";
    } else if (keys.length) {
      noteEl.querySelector("span").textContent = strings(languageOfPack(keys[0])).loading;
      noteEl.querySelector("button").style.display = "none";
      noteEl.style.display = "flex";
    } else {
      noteEl.style.display = "none";
    }
  }
  noteEl.querySelector("button").addEventListener("click", function () {
    var again = failed;
    failed = [];
    again.forEach(function (k) { fetchLate(k).catch(function () {}); });
    showNote();
  });

  var arriving = {};  // key -> Promise, resolved once the package is in the file system
  function fetchLate(key) {
    if (mounted[key]) return Promise.resolve();
    if (arriving[key]) return arriving[key];
    if (!isSound(key)) pendingNote[key] = true;
    showNote();
    arriving[key] = download(R.packs[key]).then(function () {
      delete arriving[key];
      mount(key);
      delete pendingNote[key];
      showNote();
      if (Module._web_files_arrived) Module._web_files_arrived(isSound(key) ? 0 : 1);
    }, function (e) {
      delete arriving[key];
      console.warn("loading: " + e.message);
      delete pendingNote[key];
      if (failed.indexOf(key) < 0) failed.push(key);
      showNote();
      throw e;
    });
    return arriving[key];
  }

  // The game asks for a file it does not have: 1 when it is on its way (sound waits for the
  // first touch), 0 when no package holds it.
  Module.lateFile = function (path) {
    var key = packOf[path];
    if (!key || mounted[key]) return 0;
    if (isSound(key) && !touched) {
      if (waitingForTouch.indexOf(key) < 0) waitingForTouch.push(key);
    } else {
      fetchLate(key).catch(function () {});
    }
    return 1;
  };

  // A language's faces in the file system (a Promise; the browser tests shape every language).
  Module.languageFaces = function (column) {
    return R.languagePacks[column] ? fetchLate(R.languagePacks[column]) : Promise.resolve();
  };

  // The game's language, whenever it is set: kept for the next start, its faces fetched.
  Module.languageInUse = function (column) {
    pageScreens.setLanguage(column);
    language = pageScreens.language();
    setPageLanguage(language);
    Module.languageFaces(column).catch(function () {});
  };

  function firstTouch() {
    if (touched) return;
    touched = true;
    ["pointerdown", "touchend", "keydown", "click"].forEach(function (t) { window.removeEventListener(t, firstTouch, true); });
    waitingForTouch.concat(["effects"]).forEach(function (k) { fetchLate(k).catch(function () {}); });
    waitingForTouch = [];
  }
  // (A screen reader presses the mirror's buttons with a click alone.)
  ["pointerdown", "touchend", "keydown", "click"].forEach(function (t) { window.addEventListener(t, firstTouch, true); });

  // ---------------------------------------------------------------- offline play

  function afterStart() {
    if (!useWorker) return;
    // The page itself, for offline starts (the worker keeps it from then on).
    if (!navigator.serviceWorker.controller) {
      fetch(location.href, { cache: "force-cache" }).then(function (r) {
        if (r.ok) return caches.open(CACHE).then(function (c) { return c.put("index.html", r); });
      }).catch(function () {});
    }
    // One release is kept: what this one does not name goes.
    var keepNames = {};
    R.files.concat(["index.html"]).forEach(function (f) { keepNames[f] = true; });
    caches.open(CACHE).then(function (c) {
      return c.keys().then(function (reqs) {
        reqs.forEach(function (q) {
          if (!keepNames[new URL(q.url).pathname.split("/").pop()]) c.delete(q);
        });
      });
    }).catch(function () {});
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" })
      .catch(function (e) { console.warn("offline play unavailable: " + e); });
  }

  // The loading screen is painted first; reading the downloads keeps the page's thread busy.
  // (A tab opened in the background paints nothing: a timer starts it all the same.)
  var begun = false;
  function beginOnce() { if (!begun) { begun = true; begin(); } }
  requestAnimationFrame(function () { setTimeout(beginOnce, 0); });
  setTimeout(beginOnce, 100);
})();
