// The PDF writer (src/pdf.js and its library), which the build keeps gzipped in the page's
// script element #pdf-library: unpacked and compiled on first use, once.
import { bytesOfBase64 } from './base64.js';

let library = null;

async function unpack() {
  const packed = bytesOfBase64(document.getElementById('pdf-library').textContent);
  const code = await new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'))).text();
  // eslint-disable-next-line no-new-func
  return new Function(`${code}\nreturn hakorunePdf;`)();
}

// writePdf of src/pdf.js.
export async function writePdf(...args) {
  library ??= unpack();
  return (await library).writePdf(...args);
}
