// Builds build/web/hakorune.html: one self-contained page with the core (WebAssembly inside
// its script), the page's script and styles, and the sheet's faces cut to the characters the
// sheets use. Needs the core built by the web preset (build/web-core).
//   node web/build.mjs [OUT.html]
import { build } from 'esbuild';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const web = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(web, '..');
const out = path.resolve(process.argv[2] ?? path.join(root, 'build/web/hakorune.html'));
const corePath = path.join(root, 'build/web-core/web/hakorune_core.js');
if (!existsSync(corePath)) throw new Error(`${corePath} is missing: cmake --preset web && cmake --build build/web-core`);

const fontDir = path.join(path.dirname(out), 'fonts');
execFileSync('/usr/bin/python3', [path.join(web, 'fonts/subset.py'), fontDir], { stdio: 'ignore' });
// The faces go into the script once: the page loads them for the screen and the printer and
// embeds them into the PDFs it writes, with what the script read of them (faces.json).
const faces = JSON.parse(readFileSync(path.join(fontDir, 'faces.json'), 'utf8'));
const fonts = Object.fromEntries(Object.entries(faces).map(([family, face]) => (
  [family, readFileSync(path.join(fontDir, face.file)).toString('base64')])));

// The core's WebAssembly, taken out of its script (which keeps an empty data: address in its
// place): the page compiles it off the main thread from its first script (src/early.js), where
// the script's own loading would compile it on the main thread when the core is created.
const coreSource = readFileSync(corePath, 'utf8');
const embeddedWasm = /wasmBinaryFile="data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)"/;
const wasmFound = coreSource.match(embeddedWasm);
if (!wasmFound) throw new Error(`the WebAssembly inside ${corePath} was not found: did emscripten's output change?`);
const coreWithoutWasm = coreSource.replace(embeddedWasm, 'wasmBinaryFile="data:application/octet-stream;base64,"');

const common = {
  bundle: true,
  write: false,
  format: 'iife',
  platform: 'browser',
  target: ['es2020'],
  minify: true,
  legalComments: 'none',
};
// The page's script: the core and the wiring, all the first preview needs.
const bundled = await build({
  ...common,
  entryPoints: [path.join(web, 'src/main.js')],
  supported: { 'top-level-await': true },
  // The core's script loads Node's modules only when it runs under node.
  external: ['fs', 'path', 'crypto'],
  plugins: [{
    name: 'hakorune-core',
    setup(b) {
      b.onResolve({ filter: /^hakorune-core$/ }, () => ({ path: corePath, namespace: 'hakorune-core' }));
      b.onLoad({ filter: /.*/, namespace: 'hakorune-core' }, () => ({ contents: coreWithoutWasm, loader: 'js' }));
    },
  }],
});
const script = bundled.outputFiles[0].text;
// The page's first script, in the head: the WebAssembly compiling and the faces loading while
// the browser reads the form.
const early = (await build({
  ...common,
  entryPoints: [path.join(web, 'src/early.js')],
  globalName: 'hakoruneStart',
  define: { HAKORUNE_FONTS: JSON.stringify(fonts), HAKORUNE_WASM: JSON.stringify(wasmFound[1]) },
})).outputFiles[0].text;
// The PDF writer with its library (seven times the page's script) stays out of what the browser
// reads and compiles at start: gzipped, in base64, in a script element that never runs, and
// compiled when a PDF is first asked for (src/pdf_library.js).
// pdf-lib carries the metrics of the 14 standard PDF faces, which the page never uses (it embeds
// its own): they are left out, the encodings kept.
const withoutStandardFaces = {
  name: 'pdf-lib-without-standard-faces',
  setup(b) {
    b.onLoad({ filter: /@pdf-lib[\\/]standard-fonts[\\/]es[\\/][^\\/]+\.compressed\.json$/ }, (args) => (
      path.basename(args.path) === 'all-encodings.compressed.json' ? undefined : { contents: '""', loader: 'json' }));
  },
};
const pdfBundle = await build({
  ...common, entryPoints: [path.join(web, 'src/pdf.js')], globalName: 'hakorunePdf',
  plugins: [withoutStandardFaces],
  define: { HAKORUNE_FACES: JSON.stringify(faces) },
});
const pdfCode = pdfBundle.outputFiles[0].text;
const pdfLibrary = gzipSync(Buffer.from(pdfCode, 'utf8'), { level: 9 }).toString('base64');

const css = readFileSync(path.join(web, 'src/style.css'), 'utf8');
const escapeHtml = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;');
const licence = readFileSync(path.join(web, 'fonts/IPA_Font_License_Agreement_v1.0.txt'), 'utf8');
// The scripts' texts as they stand in the page, and the PDF writer's as src/pdf_library.js
// inserts it.
const inlineScript = (code) => `\n${code.replace(/<\/(script)/gi, '<\\/$1')}`;
const earlyText = inlineScript(early);
const scriptText = inlineScript(script);
// The page runs only these three scripts, each admitted by its hash, and compiles only its
// WebAssembly: no inline script of other text, no eval, nothing fetched but, served over http(s),
// the manifest, the worker and the PDF writer's file beside it (web/site.mjs); no <base> to move
// where its addresses lead, and no form to send anything away.
const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const policy = ["default-src 'none'", `script-src ${[earlyText, scriptText, pdfCode].map(hash).join(' ')} 'wasm-unsafe-eval'`,
  "style-src 'unsafe-inline'", 'font-src data:',
  // Served over http(s): the app's manifest, its icons and the worker beside the page (web/site.mjs).
  "img-src data: 'self'", "manifest-src 'self'", "worker-src 'self'", "base-uri 'none'", "form-action 'none'",
  // Served over http(s): the PDF writer, in a file beside the page of the site.
  "connect-src 'self'"].join('; ');
const page = readFileSync(path.join(web, 'src/index.html'), 'utf8')
  .replace('<!-- policy -->', () => `<meta http-equiv="Content-Security-Policy" content="${policy}">`)
  .replace('<!-- icon -->', () => `<link rel="icon" type="image/svg+xml" href="data:image/svg+xml;base64,${
    readFileSync(path.join(web, 'src/icon.svg')).toString('base64')}">`)
  .replace('<!-- style -->', () => `<style>\n${css}\n</style>`)
  .replace('<!-- early script -->', () => `<script>${earlyText}</script>`)
  .replace('<!-- licence -->', () => escapeHtml(licence))
  .replace('<!-- script -->', () => `<script>${scriptText}</script>\n`
    + `<script type="application/octet-stream" id="pdf-library">${pdfLibrary}</script>`);
if (!page.includes(policy)) throw new Error('src/index.html has no <!-- policy --> for the Content-Security-Policy');
mkdirSync(path.dirname(out), { recursive: true });
writeFileSync(out, page);
console.log(out);
