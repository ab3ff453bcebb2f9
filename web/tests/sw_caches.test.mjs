// The worker's cache names (src/sw_caches.js): two copies of the site under one origin, in
// folders one inside the other or side by side, each delete only their own older caches.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { build } from 'esbuild';
import { root } from './core.mjs';

const bundled = (await build({
  entryPoints: [path.join(root, 'web/src/sw_caches.js')], bundle: true, write: false, format: 'esm',
})).outputFiles[0].text;
const { cacheName, oldCaches } = await import(`data:text/javascript,${encodeURIComponent(bundled)}`);

test('a copy of the site deletes its own older caches and no other copy\'s', () => {
  const a = 'https://school.example/hakorune/';
  const b = 'https://school.example/hakorune/b/';
  const c = 'https://school.example/other/';
  const names = [
    cacheName('hakorune-1111111111111111', a),
    cacheName('hakorune-2222222222222222', a),
    cacheName('hakorune-1111111111111111', b),
    cacheName('hakorune-3333333333333333', b),
    cacheName('hakorune-4444444444444444', c),
    'hakorune-5555555555555555',  // a name of no scope: not this copy's to delete
    `other-1 ${a}`,               // another program's cache
    'https://school.example/hakorune/',
  ];
  assert.equal(new Set(names).size, names.length, 'each build and scope has a name of its own');
  assert.deepEqual(oldCaches(names, 'hakorune-2222222222222222', a), [names[0]]);
  assert.deepEqual(oldCaches(names, 'hakorune-3333333333333333', b), [names[2]]);
  assert.deepEqual(oldCaches(names, 'hakorune-4444444444444444', c), []);
  assert.deepEqual(oldCaches(names, 'hakorune-9999999999999999', a), [names[0], names[1]], 'a new build deletes both');
  assert.deepEqual(oldCaches(names, 'hakorune-1111111111111111', 'https://school.example/'), [],
    'the scope above the copies deletes neither');
});
