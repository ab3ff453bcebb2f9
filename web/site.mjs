// Builds the folder tools/web serves, build/web/site: the page as index.html with what makes it
// an app a tablet can keep on its home screen and open offline: its manifest, its icons (the
// SVG, and PNGs of 192 and 512 px drawn from it by ImageMagick), the PDF writer gzipped
// (pdf-library.bin) and its worker (sw.js), which keeps them all in a cache named for their content.
//   node web/site.mjs [PAGE.html] [SITE]      (by default build/web/hakorune.html, build/web/site)
import { build } from 'esbuild';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const web = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(web, '..');
const pagePath = path.resolve(process.argv[2] ?? path.join(root, 'build/web/hakorune.html'));
const site = path.resolve(process.argv[3] ?? path.join(path.dirname(pagePath), 'site'));
const CONVERT = '/usr/bin/convert';

const builtPage = readFileSync(pagePath, 'utf8');
// The page's first script links the manifest when served over http(s).
if (!builtPage.includes('manifest.webmanifest')) {
  throw new Error(`${pagePath} does not link manifest.webmanifest: was it built by web/build.mjs?`);
}
// The PDF writer, which only the teacher needs and only once a PDF is asked for, leaves the page
// a tablet loads first for a file of its own, gzipped (src/pdf_library.js fetches it), which the
// worker keeps with the rest for working offline.
const pdfElement = /<script type="application\/octet-stream" id="pdf-library">([A-Za-z0-9+/=]*)<\/script>/;
const pdfFound = builtPage.match(pdfElement);
if (!pdfFound) throw new Error(`${pagePath} has no #pdf-library element: was it built by web/build.mjs?`);
const page = Buffer.from(builtPage.replace(pdfElement, ''), 'utf8');
if (!existsSync(CONVERT)) throw new Error(`${CONVERT} is missing: the icons need ImageMagick (Debian package imagemagick)`);

// A PNG of the icon, `size` pixels square; without the time stamps ImageMagick writes, so the
// same icon gives the same bytes and the cache's name changes only with what is in it.
const iconSvg = path.join(web, 'src/icon.svg');
const png = (size) => execFileSync(CONVERT, ['-background', 'none', iconSvg, '-resize', `${size}x${size}`,
                                             '-define', 'png:exclude-chunks=date,time', 'png32:-'], { maxBuffer: 1 << 24 });

const manifestText = readFileSync(path.join(web, 'src/manifest.webmanifest'), 'utf8');
const files = new Map([
  ['index.html', page],
  ['manifest.webmanifest', Buffer.from(manifestText, 'utf8')],
  ['icon.svg', readFileSync(iconSvg)],
  ['icon-192.png', png(192)],
  ['icon-512.png', png(512)],
  ['pdf-library.bin', Buffer.from(pdfFound[1], 'base64')],
]);
for (const { src } of JSON.parse(manifestText).icons) {
  if (!files.has(src)) throw new Error(`the manifest names an icon the site does not have: ${src}`);
}

// The cache's name: the files' names and bytes, hashed.
const digest = createHash('sha256');
for (const [name, bytes] of files) digest.update(`${name}\0${bytes.length}\0`).update(bytes);
const cache = `hakorune-${digest.digest('hex').slice(0, 16)}`;

// The worker keeps the folder's address (the page, as start_url and scope name it) and each file.
const worker = await build({
  entryPoints: [path.join(web, 'src/sw.js')],
  bundle: true,
  write: false,
  format: 'iife',
  platform: 'browser',
  target: ['es2020'],
  legalComments: 'none',
  define: { HAKORUNE_CACHE: JSON.stringify(cache), HAKORUNE_FILES: JSON.stringify(['./', ...files.keys()]) },
});
files.set('sw.js', Buffer.from(worker.outputFiles[0].text, 'utf8'));

rmSync(site, { recursive: true, force: true });
mkdirSync(site, { recursive: true });
for (const [name, bytes] of files) writeFileSync(path.join(site, name), bytes);
console.log(`${site} (${cache})`);
