// Figures, not a test: where the core's WebAssembly spends its bytes, by function and by where
// the function comes from (a source file of the core or the binding, or the library emscripten
// links in: libc++, libc, embind, the allocator). Needs a module linked with its function names
// (em++ ... --profiling-funcs, or -g2), and the objects of that build, to tell whose a name is.
//   node web/size_profile.mjs MODULE.wasm [BUILD_DIR] [TOP]
//     BUILD_DIR  the web preset's build (default build/web-core): its *.o and libhakorune_core.a
//     TOP        how many of the largest functions to list (default 40)
// Source files are told from the objects' symbols, so only for a build without link-time
// optimisation (whose objects are LLVM bitcode): relink the objects of a plain -O3 or -Oz build.
// Functions linked into one by the optimiser carry one of their names.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';

const [wasmPath, buildDir = 'build/web-core', topArg = '40'] = process.argv.slice(2);
if (!wasmPath) throw new Error('usage: node web/size_profile.mjs MODULE.wasm [BUILD_DIR] [TOP]');
const bytes = readFileSync(wasmPath);

// The module's sections; of the code section, each body's size; of the "name" section, the
// functions' names.
let at = 8;
const u32 = () => {
  let result = 0, shift = 0, b;
  do { b = bytes[at++]; result |= (b & 0x7f) << shift; shift += 7; } while (b & 0x80);
  return result >>> 0;
};
const sections = [];
let importedFunctions = 0;
const bodies = [];
const names = new Map();
const sectionNames = ['custom', 'type', 'import', 'function', 'table', 'memory', 'global', 'export', 'start', 'element',
                      'code', 'data', 'data count'];
while (at < bytes.length) {
  const id = bytes[at++];
  const size = u32();
  const end = at + size;
  let label = sectionNames[id] ?? `section ${id}`;
  if (id === 0) {
    const n = u32();
    const name = bytes.subarray(at, at + n).toString('utf8');
    at += n;
    label = `custom "${name}"`;
    if (name === 'name') {
      while (at < end) {
        const sub = bytes[at++];
        const subSize = u32();
        const subEnd = at + subSize;
        if (sub === 1) {
          for (let i = u32(); i > 0; i--) {
            const index = u32();
            const len = u32();
            names.set(index, bytes.subarray(at, at + len).toString('utf8'));
            at += len;
          }
        }
        at = subEnd;
      }
    }
  } else if (id === 2) {
    for (let i = u32(); i > 0; i--) {
      for (let k = 0; k < 2; k++) at += u32();   // module, field
      const kind = bytes[at++];
      if (kind === 0) { u32(); importedFunctions++; }
      else if (kind === 1) { at++; const flags = u32(); u32(); if (flags & 1) u32(); }
      else if (kind === 2) { const flags = u32(); u32(); if (flags & 1) u32(); }
      else if (kind === 3) { at += 2; }
    }
  } else if (id === 10) {
    for (let i = u32(); i > 0; i--) {
      const size = u32();
      bodies.push(size + (size < 128 ? 1 : size < 16384 ? 2 : 3));
      at += size;
    }
  }
  sections.push({ label, size: end - at + (at - (end - size)) });
  at = end;
}
if (names.size === 0) throw new Error(`${wasmPath} has no function names: link it with --profiling-funcs or -g2`);

// Whose each name is: the objects of the core and the binding define theirs.
const owner = new Map();
const objects = [];
const walk = (dir) => {
  for (const entry of readdirSync(dir)) {
    const full = path.join(dir, entry);
    if (statSync(full).isDirectory()) walk(full);
    else if (entry.endsWith('.o') || entry === 'libhakorune_core.a') objects.push(full);
  }
};
walk(buildDir);
for (const object of objects) {
  const listing = execFileSync('llvm-nm', ['--defined-only', '-A', '-C', object], { encoding: 'utf8', maxBuffer: 1 << 28 });
  for (const line of listing.split('\n')) {
    // "file.a:member.o: 00000010 T name" or "file.o: 00000010 T name", names demangled as the
    // module's name section has them
    const m = line.match(/^(.*?\.o):\s+[0-9a-f]*\s+([TtWw])\s+(.+)$/);
    if (!m) continue;
    const where = m[1].split(':').pop();
    if (!owner.has(m[3])) owner.set(m[3], path.basename(where).replace(/\.o$/, ''));
  }
}
const demangled = (() => {
  const list = [...names.values()];
  const out = execFileSync('llvm-cxxfilt', [], { input: list.join('\n'), encoding: 'utf8', maxBuffer: 1 << 28 }).split('\n');
  return new Map(list.map((name, i) => [name, out[i]]));
})();
// A name the core's objects do not define, or one they define only as a template's copy that
// libc++ or embind brings (weak), goes by its family.
const family = (name) => {
  const d = demangled.get(name) ?? name;
  if (/^(emscripten::|_embind_|embind_)/.test(d) || /EmscriptenBindingInitializer/.test(d)) return '(embind)';
  if (/^(dlmalloc|dlfree|dlrealloc|malloc|free|realloc|calloc|sbrk|emscripten_builtin_)/.test(d)) return '(allocator)';
  if (/^(std::|__cxa|__cxxabiv1|operator new|operator delete|__gxx|__dynamic_cast|abort_message)/.test(d)) return '(libc++)';
  if (/^__?(cxx|libcpp)/.test(d) || /std::__2::/.test(d)) return '(libc++)';
  return '(libc and the rest)';
};
const rows = bodies.map((size, i) => {
  const name = names.get(importedFunctions + i) ?? `function ${importedFunctions + i}`;
  const d = demangled.get(name) ?? name;
  const file = owner.get(name) ?? owner.get(d);
  // libc++'s templates instantiated in the core's files are counted there, with a mark.
  const from = file ?? family(name);
  return { size, name: d, from, std: file && /std::__2::/.test(d) && !/hakorune/.test(d) };
});

const total = bytes.length;
const code = rows.reduce((s, r) => s + r.size, 0);
const kb = (n) => `${(n / 1024).toFixed(1).padStart(7)} KB`;
const pct = (n) => `${(100 * n / total).toFixed(1).padStart(5)}%`;
console.log(`${wasmPath}: ${kb(total)}, ${rows.length} functions (${kb(code)} of code)\n`);
console.log('By section:');
for (const s of [...sections].sort((a, b) => b.size - a.size)) console.log(`  ${kb(s.size)} ${pct(s.size)}  ${s.label}`);

const byFrom = new Map();
for (const r of rows) {
  const e = byFrom.get(r.from) ?? { size: 0, count: 0, std: 0 };
  e.size += r.size; e.count++; if (r.std) e.std += r.size;
  byFrom.set(r.from, e);
}
console.log('\nCode by where it comes from (of which: libc++ templates instantiated there):');
for (const [from, e] of [...byFrom].sort((a, b) => b[1].size - a[1].size)) {
  console.log(`  ${kb(e.size)} ${pct(e.size)}  ${String(e.count).padStart(5)} fn  ${from}${e.std ? `  (${kb(e.std).trim()} libc++)` : ''}`);
}
console.log(`\nThe ${topArg} largest functions:`);
for (const r of [...rows].sort((a, b) => b.size - a.size).slice(0, Number(topArg))) {
  const name = r.name.length > 110 ? `${r.name.slice(0, 107)}...` : r.name;
  console.log(`  ${kb(r.size)}  ${r.from.padEnd(22)} ${name}`);
}
