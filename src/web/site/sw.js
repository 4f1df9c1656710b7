// Keeps the whole site for play without a network. The list and the version are filled in when the
// site is put together; a new version replaces the old copy.
'use strict';
const VERSION = 'parzella-@PARZELLA_SITE_VERSION@';
const FILES = [
@PARZELLA_SITE_FILES@];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(VERSION).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(
    caches.keys()
      .then(keys => Promise.all(keys.filter(k => k.startsWith('parzella-') && k !== VERSION).map(k => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(VERSION).then(cache =>
      cache.match(event.request, { ignoreSearch: true }).then(hit => hit || fetch(event.request))));
});
