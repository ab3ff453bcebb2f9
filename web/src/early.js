// The page's first script, in its head: the core's WebAssembly compiles off the main thread and
// the sheet's faces load while the browser reads and lays out the form. The page's script
// (src/main.js, after the form) takes these from the global hakoruneStart.
import { bytesOfBase64 } from './base64.js';

// Served over http(s), the page links its app manifest (web/site.mjs puts it beside the page);
// opened from disk it links none, and the browser asks for nothing.
if (location.protocol === 'http:' || location.protocol === 'https:') {
  document.head.append(Object.assign(document.createElement('link'), { rel: 'manifest', href: 'manifest.webmanifest' }));
}

// The core's WebAssembly (put in by the build), compiled.
export const coreModule = WebAssembly.compile(bytesOfBase64(HAKORUNE_WASM));

// The sheet's faces, TrueType bytes by family (put in by the build).
export const fontBytes = Object.fromEntries(Object.entries(HAKORUNE_FONTS)
  .map(([family, base64]) => [family, bytesOfBase64(base64)]));

// The faces, both at once, loaded into the document.
export const fontsLoaded = Promise.all(Object.entries(fontBytes).map(async ([family, bytes]) => {
  document.fonts.add(await new FontFace(family, bytes).load());
}));
