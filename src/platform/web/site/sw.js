// Offline play: the site's files are cached at install and served from the cache; a new build
// (a new version below) replaces the old cache.
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "littlecell-" + VERSION;

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("littlecell-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== "GET" || url.origin !== location.origin) return;
  // The page is the same for every set of parameters.
  const key = url.pathname.endsWith("/") ? new Request(url.origin + url.pathname + "index.html") : e.request;
  e.respondWith(caches.match(key, { ignoreSearch: true }).then((hit) => hit || fetch(e.request)));
});
