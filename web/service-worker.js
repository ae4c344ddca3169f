// Keeps the whole page in the browser's cache, so that a page once visited
// starts and starts again without the network, and installs as an app.
// The files are cached together, under the version of the build they came
// from, and served from there; a new build is a new version of this file,
// which the browser fetches in the background, caching the new files
// together before it drops the old ones.
const VERSION = '@MATICE_SITE_VERSION@';
const FILES = [@MATICE_SITE_FILES@];
const CACHE = `matice-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The network, not the browser's HTTP cache: the files of one build.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('matice-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const page = request.mode === 'navigate' ? './' : request;
    return (await cache.match(page, { ignoreSearch: true })) ?? fetch(request);
  })());
});
