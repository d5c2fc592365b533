// The page's service worker: after the first visit the whole site works without a network.
// The build puts kVersion (made of the contents of every file) and kFiles (every file the
// site serves) in front of this text. Each version has a cache of its own, filled in full
// before the worker takes over; the old one is dropped only once no page uses it, so a page
// never mixes the files of two versions.
/* global kVersion, kFiles */
const kCachePrefix = 'ovelsimu-';
const kCache = kCachePrefix + kVersion;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(kCachePrefix) && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

// This site's files from this version's cache (the address's options and fragment do not
// name another file); anything else from the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const hit = await cache.match(request, { ignoreSearch: true });
    return hit || fetch(request);
  })());
});
