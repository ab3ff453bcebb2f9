// The PDF writer (src/pdf.js and its library), which the build keeps gzipped in the page's
// script element #pdf-library (the site, in a file beside the page): unpacked and run once, when the teacher first turns to the
// class-set fields or when a PDF is first asked for. It runs as a script element of its own
// text, which the page's Content-Security-Policy admits by its hash (the build's), so no
// string is ever compiled as code.
import { bytesOfBase64 } from './base64.js';

let library = null;

// Whether this browser can unpack the library (Safari before 16.4 has no DecompressionStream).
export const pdfSupported = () => typeof DecompressionStream === 'function';

// The gzipped library: from the page's element, or, in the site (web/site.mjs), which keeps it
// out of the page a tablet loads first, from its file beside the page, which the worker keeps.
async function packed() {
  // The element stands after the page's script: asked for early, the page may not have it yet.
  if (document.readyState === 'loading') {
    await new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve, { once: true }));
  }
  const element = document.getElementById('pdf-library');
  if (element) return new Blob([bytesOfBase64(element.textContent)]);
  const response = await fetch('pdf-library.bin');
  if (!response.ok) throw new Error(`pdf-library.bin: ${response.status} ${response.statusText}`);
  return response.blob();
}

async function unpack() {
  const code = await new Response((await packed()).stream().pipeThrough(new DecompressionStream('gzip'))).text();
  const script = document.createElement('script');
  script.textContent = code;  // runs as it is inserted, defining hakorunePdf
  document.head.append(script);
  script.remove();
  if (!globalThis.hakorunePdf) throw new Error('the PDF writer did not run: refused by the page\'s policy?');
  return globalThis.hakorunePdf;
}

// Starts unpacking the library, if it has not started.
export function preparePdf() {
  if (library || !pdfSupported()) return;
  library = unpack();
  library.catch(() => {});  // a library that cannot be unpacked fails the PDF asked for
}

// writePdf of src/pdf.js.
export async function writePdf(...args) {
  preparePdf();
  return (await library).writePdf(...args);
}
