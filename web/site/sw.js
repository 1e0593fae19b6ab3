// Keeps the page working without a connection: the first visit puts every file of the site in
// the cache, and from then on each is served from there. The page makes no other request.
const kCache = 'rumbex-@VERSION@';
const kFiles = ['./', 'index.html', 'rumbex.css', 'page.js', 'core.js', 'worker.js', 'rumbex-core.js',
  'rumbex-core.wasm', 'manifest.webmanifest', 'rumbex.svg', 'rumbex-128.png', 'rumbex-256.png', 'rumbex.html'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

// A new build's cache replaces the old one.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== kCache).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
