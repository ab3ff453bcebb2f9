// Builds build/web/hakorune.html: one self-contained page with the core (WebAssembly inside
// its script), the page's script and styles, and the sheet's faces cut to the characters the
// sheets use. Needs the core built by the web preset (build/web-core).
//   node web/build.mjs [OUT.html]
import { build } from 'esbuild';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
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
// embeds them into the PDFs it writes.
const fonts = {
  'Hakorune Mincho': readFileSync(path.join(fontDir, 'hakorune-mincho.ttf')).toString('base64'),
  'Hakorune Gothic': readFileSync(path.join(fontDir, 'hakorune-gothic.ttf')).toString('base64'),
};

const bundled = await build({
  entryPoints: [path.join(web, 'src/main.js')],
  bundle: true,
  write: false,
  format: 'iife',
  platform: 'browser',
  target: ['es2020'],
  supported: { 'top-level-await': true },
  minify: true,
  legalComments: 'none',
  define: { HAKORUNE_FONTS: JSON.stringify(fonts) },
  // The core's script loads Node's modules only when it runs under node.
  external: ['fs', 'path', 'crypto'],
  plugins: [{
    name: 'hakorune-core',
    setup(b) {
      b.onResolve({ filter: /^hakorune-core$/ }, () => ({ path: corePath }));
    },
  }],
});
let script = bundled.outputFiles[0].text;

const css = readFileSync(path.join(web, 'src/style.css'), 'utf8');
const escapeHtml = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;');
const licence = readFileSync(path.join(web, 'fonts/IPA_Font_License_Agreement_v1.0.txt'), 'utf8');
const page = readFileSync(path.join(web, 'src/index.html'), 'utf8')
  .replace('<!-- style -->', () => `<style>\n${css}\n</style>`)
  .replace('<!-- licence -->', () => escapeHtml(licence))
  .replace('<!-- script -->', () => `<script>\n${script.replace(/<\/(script)/gi, '<\\/$1')}</script>`);
mkdirSync(path.dirname(out), { recursive: true });
writeFileSync(out, page);
console.log(out);
