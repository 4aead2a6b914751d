// Offline play. The page is taken from the network at every start when there is one (so a new
// release starts at the next start, never in the middle of a game) and from the cache when
// there is none; every other file carries its content hash in its name, so a cached copy is
// always right. Nothing is downloaded at install: the page puts what it fetched into the cache
// itself, and what the worker fetches it keeps. Fetches skip the HTTP cache (cache: "reload"),
// which on a host without cache headers may hold an old release's files. The page drops what its
// release does not name, so one release is kept.
const VERSION = "@VERSION@";
const CACHE = "littlecell";
const PAGE = new URL("index.html", self.registration.scope).href;

self.addEventListener("install", () => self.skipWaiting());

self.addEventListener("activate", (e) => {
  // Caches of the earlier scheme (one per release) go.
  e.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("littlecell-")).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The network, given up after a while so that a dead connection still starts the game offline.
function network(url, seconds) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("timed out")), seconds * 1000);
    fetch(url, { cache: "reload" }).then((r) => { clearTimeout(timer); resolve(r); },
                                         (err) => { clearTimeout(timer); reject(err); });
  });
}

self.addEventListener("fetch", (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== "GET" || url.origin !== location.origin) return;
  if (e.request.mode === "navigate") {
    e.respondWith(caches.open(CACHE).then((c) =>
      network(url.href, 5).then((r) => {
        if (r.ok) c.put(PAGE, r.clone());
        return r;
      }).catch(() => c.match(PAGE).then((hit) => hit || Response.error()))));
    return;
  }
  const key = url.pathname.endsWith("/") ? PAGE : url.origin + url.pathname;
  e.respondWith(caches.open(CACHE).then((c) => c.match(key).then((hit) => hit || fetch(key, { cache: "reload" })
    .then((r) => {
      if (r.ok && r.status === 200) c.put(key, r.clone());
      return r;
    }))));
});
