// Figures, not a test: what a tablet downloads on its first visit to the site, in bytes and
// gzipped (level 9, as a server would send it at most), file by file, and what the page itself
// is made of: the core's WebAssembly (in base64), the faces, the packed PDF library, the scripts,
// the rest. Given more than one site (or page), each is shown, so a build before a change can be
// set beside the build after it.
//   node web/weight_figure.mjs [SITE_OR_PAGE ...]     (default build/web/site)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const targets = process.argv.length > 2 ? process.argv.slice(2) : [path.join(root, 'build/web/site')];
const gz = (bytes) => gzipSync(bytes, { level: 9 }).length;
const kb = (n) => `${(n / 1000).toFixed(1).padStart(7)} KB`;
const row = (label, bytes) => console.log(`  ${kb(bytes.length)} ${kb(gz(bytes))} gzipped  ${label}`);

// The page's parts, found by what surrounds each.
function pieces(page) {
  const text = page.toString('utf8');
  const found = [];
  const take = (label, re) => {
    const m = text.match(re);
    if (m) found.push([label, Buffer.from(m[1], 'utf8')]);
  };
  take("the core's WebAssembly, base64", /WebAssembly\.compile\([A-Za-z_$][\w$]*\("([A-Za-z0-9+/=]+)"\)\)/);
  take('the faces, base64', /(\{"Hakorune Mincho":"[A-Za-z0-9+/=]+","Hakorune Gothic":"[A-Za-z0-9+/=]+"\})/);
  take('the PDF library, gzipped in base64', /<script type="application\/octet-stream" id="pdf-library">([A-Za-z0-9+/=]+)<\/script>/);
  const scripts = [...text.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1]).join('');
  const inScripts = found.filter(([label]) => !label.startsWith('the PDF')).reduce((s, [, b]) => s + b.length, 0);
  found.push(['the scripts, less what is above', Buffer.from(scripts, 'utf8').subarray(inScripts)]);
  const rest = text.replace(/<script[\s\S]*?<\/script>/g, '');
  found.push(['markup, styles, the licence', Buffer.from(rest, 'utf8')]);
  return found;
}

for (const target of targets) {
  const isSite = statSync(target).isDirectory();
  const files = isSite ? readdirSync(target).sort().map((name) => [name, readFileSync(path.join(target, name))])
                       : [[path.basename(target), readFileSync(target)]];
  console.log(`${target}`);
  let total = 0, totalGz = 0;
  for (const [name, bytes] of files) {
    row(name, bytes);
    total += bytes.length; totalGz += gz(bytes);
  }
  if (files.length > 1) console.log(`  ${kb(total)} ${kb(totalGz)} gzipped  all the files`);
  const page = files.find(([name]) => name.endsWith('.html'))?.[1];
  if (page) {
    console.log('  the page, by part:');
    for (const [label, bytes] of pieces(page)) row(`  ${label}`, bytes);
  }
}
