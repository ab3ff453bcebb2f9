// Loads the core's WebAssembly build for the tests, and finds the native program and tools
// they compare it with.
import { createRequire } from 'node:module';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '..', '..');

export function found(file, what) {
  if (!existsSync(file)) throw new Error(`${what} not found at ${file}; build it first (tools/test-web does)`);
  return file;
}

// build/web-core/web/hakorune_core.js, or HAKORUNE_WEB_CORE.
export async function loadCore() {
  const file = found(process.env.HAKORUNE_WEB_CORE ?? path.join(root, 'build/web-core/web/hakorune_core.js'),
                     'the WebAssembly core');
  const create = createRequire(import.meta.url)(file);
  return create();
}

// The native command line: HAKORUNE_BIN, or the release build's.
export function nativeProgram() {
  return found(process.env.HAKORUNE_BIN ?? path.join(root, 'build/release/app/hakorune'), 'the native hakorune');
}

// The page's PDF writer (src/pdf.js with its library, as the build bundles it) and the faces it
// embeds, from the page's build (build/web/fonts).
export async function loadPdfWriter() {
  const { build } = await import('esbuild');
  const fontDir = found(path.join(root, 'build/web/fonts'), 'the page\'s faces');
  const faces = JSON.parse(readFileSync(path.join(fontDir, 'faces.json'), 'utf8'));
  const bundled = await build({
    entryPoints: [path.join(root, 'web/src/pdf.js')], bundle: true, write: false, format: 'esm',
    platform: 'browser', define: { HAKORUNE_FACES: JSON.stringify(faces) },
  });
  const { writePdf } = await import(`data:text/javascript;base64,${Buffer.from(bundled.outputFiles[0].contents).toString('base64')}`);
  const fonts = Object.fromEntries(Object.entries(faces).map(([family, face]) => (
    [family, readFileSync(path.join(fontDir, face.file))])));
  return { writePdf, fonts };
}
