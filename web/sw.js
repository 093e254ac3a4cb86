// The offline copy of the game: every file of this version, cached when the worker installs
// and served from the cache first. A new version (a new VERSION, written by scripts/web.sh)
// installs beside the old one, then deletes the old cache once it takes over. Its files are
// fetched from the host, never from the browser's own store of fetched files, which may
// still hold the old version's.
'use strict';

var VERSION = '@VERSION@';
var CACHE = 'glisse-' + VERSION;
var FILES = [@FILES@];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) {
      return new Request(file, {cache: 'reload'});
    }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('glisse-') === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function (cached) {
      return cached || fetch(event.request);
    });
  }));
});
