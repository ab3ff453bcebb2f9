// The page's worker, served beside it (web/site.mjs writes it with HAKORUNE_CACHE, the name of
// this build, for its content, and HAKORUNE_FILES, what the build put in the folder).
// Installed, it keeps the page, its manifest and its icons; it answers from them first, so the
// page opens with the network off; taking over, it deletes what older builds of this copy of
// the site kept. Its cache is named for the build and the scope (src/sw_caches.js), so that
// another copy under the same origin keeps its own.
import { cacheName, oldCaches } from './sw_caches.js';

const CACHE = cacheName(HAKORUNE_CACHE, self.registration.scope);
const FILES = HAKORUNE_FILES;

// The kept files' addresses, whole.
const kept = new Set(FILES.map((file) => new URL(file, self.registration.scope).href));

self.addEventListener('install', (event) => {
  // Fetched past the browser's own cache, so the files kept are this build's.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(oldCaches(names, HAKORUNE_CACHE, self.registration.scope)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  const navigation = request.mode === 'navigate';
  const address = new URL(request.url);
  address.hash = '';
  // Anything else (another folder, another site) is the browser's business.
  if (!address.href.startsWith(self.registration.scope)) return;
  if (!navigation && !kept.has(address.href)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(request, { ignoreSearch: navigation });
    if (hit) return hit;
    try {
      return await fetch(request);
    } catch (failed) {
      // Offline, any address in the folder opens the page (its settings are in the fragment).
      const page = navigation ? await cache.match(FILES[0]) : undefined;
      if (page) return page;
      throw failed;
    }
  })());
});
