// The page's service worker: it keeps every file of one bundle in a cache of its own, named by a version
// taken from the files' contents, so the game starts and plays without a network. The build writes the
// bundle's list (each file's SHA-256 and size) into the line below, making sw.js; a new bundle is a new
// sw.js, which the browser installs beside the old one.
//   install   every file fetched afresh from the network and checked against the list: a file of another
//             bundle (the server changed during the install) or a cache that is full fails the install, and
//             the page goes on with the network and the old version as before.
//   activate  the caches of other versions are deleted: the cache holds one version only.
//   fetch     a file of the bundle from this version's cache, checked against the list on the way out; a
//             missing or corrupt entry is fetched again (and checked) and put back. Files outside the bundle
//             go to the network. A page is served by the worker that loaded it, files of one version only.
var BUNDLE = /* BUNDLE */ { version: 'unbuilt', files: {} };
var PREFIX = 'mythquiz-';
var CACHE = PREFIX + BUNDLE.version;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (b) {
    return ('0' + b.toString(16)).slice(-2);
  }).join('');
}

// A response's body, when it is exactly the bundle's file `name`; null otherwise.
function checked(name, response) {
  var want = BUNDLE.files[name];
  if (!response || !response.ok || !want) return Promise.resolve(null);
  return response.arrayBuffer().then(function (body) {
    if (body.byteLength !== want.size) return null;
    return crypto.subtle.digest('SHA-256', body).then(function (digest) {
      return hex(digest) === want.sha256 ? body : null;
    });
  });
}

function typed(name, body, from) {
  return new Response(body, { status: 200, headers: { 'Content-Type': from.headers.get('Content-Type') || '' } });
}

// The file from the network, checked, and put into this version's cache.
function fetchFile(cache, name) {
  var url = new URL(name, self.registration.scope).href;
  return fetch(url, { cache: 'no-store' }).then(function (response) {
    return checked(name, response.clone()).then(function (body) {
      if (body === null) throw new Error(name + ' on the server is not the one of bundle ' + BUNDLE.version);
      return cache.put(url, typed(name, body, response)).then(function () {
        return typed(name, body, response);
      });
    });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(Object.keys(BUNDLE.files).map(function (name) {
      return fetchFile(cache, name);
    }));
  }).catch(function (e) {
    // Nothing of a half-made version stays behind.
    return caches.delete(CACHE).then(function () {
      throw e;
    });
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) {
      return k.indexOf(PREFIX) === 0 && k !== CACHE;
    }).map(function (k) {
      return caches.delete(k);
    }));
  }));
});

// The page asks a new version to take over before it reads any file of the game (boot.js). It does only when
// that page is the game's only one open: another page, perhaps half way through loading the old files, would
// go on with the new ones. Otherwise the new version waits until the old one's pages are closed.
self.addEventListener('message', function (event) {
  if (event.data !== 'take-over') return;
  event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then(function (open) {
    if (open.length <= 1) return self.skipWaiting();
  }));
});

// The bundle's name for a request: the page itself for the scope's address (with any parameters), the file's
// name for one of the bundle; null for anything else.
function bundleName(request) {
  if (request.method !== 'GET') return null;
  var url = new URL(request.url), scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return null;
  var name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (request.mode === 'navigate' && name === 'index.html') return name;
  return url.search === '' && BUNDLE.files[name] ? name : null;
}

self.addEventListener('fetch', function (event) {
  var name = bundleName(event.request);
  if (name === null) return;
  var url = new URL(name, self.registration.scope).href;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(url).then(function (hit) {
      if (!hit) return fetchFile(cache, name);
      return checked(name, hit.clone()).then(function (body) {
        return body !== null ? typed(name, body, hit) : fetchFile(cache, name);
      });
    });
  }));
});
