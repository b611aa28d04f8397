// The page's service worker: it keeps every file of one build of the page in a cache named for
// that build, and serves the page from there, so a second visit starts from the phone's own
// storage and plays with no network. A new build is a new worker (its list below changes): it
// fills a cache of its own in the background, checking every file against its list, and takes
// over once no page of the old build is open, at the next start; the old cache goes then. A page
// is served wholly by one build, never by files of two. The build writes the two lines below.
'use strict';
const kBuild = '@BUILD@';
const kFiles = @FILES@; // name: SHA-256 of its bytes
const kCache = 'vorlans-' + kBuild;

async function hex(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// A file of this build, from the network (asking the browser to check what it holds), refused
// unless it is byte for byte the one this build lists.
async function fetchFile(name) {
  const response = await fetch(name, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const body = await response.clone().arrayBuffer();
  if ((await hex(body)) !== kFiles[name]) throw new Error(`${name} is not of build ${kBuild}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    await Promise.all(Object.keys(kFiles).map(async (name) => {
      if (!(await cache.match(name))) await cache.put(name, await fetchFile(name));
    }));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('vorlans-') && name !== kCache) await caches.delete(name);
  })());
});

// The page's own files come from the cache; anything else goes to the network as it would.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!Object.prototype.hasOwnProperty.call(kFiles, name)) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    return (await cache.match(name)) || fetch(request);
  })());
});

// A page may ask which build serves it.
self.addEventListener('message', (event) => {
  if (event.data === 'build' && event.source) event.source.postMessage({ build: kBuild });
});
