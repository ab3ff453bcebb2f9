// The names of the worker's caches (src/sw.js). Each copy of the site keeps its files in a
// cache named for its build and for its scope, the folder it is served from: two copies under
// one origin (two folders of one server) each keep their own, and a copy taking over deletes
// only its own older caches, never another copy's offline one. A scope is a URL, where a blank
// is always escaped, so the blank after the build's name separates the two unmistakably.

// The cache of build `build` (web/site.mjs: "hakorune-" and the content's hash) at `scope`.
export const cacheName = (build, scope) => `${build} ${scope}`;

// Of the origin's cache `names`, those an older build of the copy at `scope` left: named the
// same way, for the same scope, and not `build`'s.
export function oldCaches(names, build, scope) {
  const own = cacheName(build, scope);
  return names.filter((name) => {
    const blank = name.indexOf(' ');
    return name !== own && name.startsWith('hakorune-') && blank > 0 && name.slice(blank + 1) === scope;
  });
}
