// A class set's pages written into a PDF in the page: each page's drawing calls from the core,
// A4 portrait, the sheet's two faces embedded as they are (already cut down and renamed).
// pdf-lib keeps the document and writes its objects; each face is a Type 0 font over its
// TrueType glyphs, from what the build read of it with fontTools (HAKORUNE_FACES, put in by the
// build: glyph and advance of every character, the descriptor's metrics), so no font engine
// comes into the page. Each page's text is one content stream of text operators.
import { PDFDocument, PDFName, PDFString } from 'pdf-lib';
import pako from 'pako';

const A4 = [595.28, 841.89];  // points

// A number in a content stream: points to a thousandth, no exponent.
const number = (v) => {
  const r = Math.round(v * 1000) / 1000;
  return Object.is(r, -0) ? '0' : String(r);
};

// A page's text is a few kilobytes: deflated with a 4 KB window and little memory, as setting
// up pdf-lib's default (32 KB window) took longer than deflating.
const DEFLATE = { level: 6, windowBits: 12, memLevel: 4 };

const hex4 = (n) => n.toString(16).toUpperCase().padStart(4, '0');

// A face as a Type 0 font with Identity-H codes (the glyph numbers), its widths, its TrueType
// program and a ToUnicode map, so that text read out of the PDF is the text drawn. Answers the
// font's reference and its encoder: text to the glyph codes in hex (.notdef for a character the
// face lacks).
function embedFace(context, bytes, face) {
  const name = face.postscriptName;
  const glyphOf = new Map();
  const widths = [];  // runs of consecutive glyphs: first glyph, [advance, ...]
  const toUnicode = [];
  let run = null;
  let last = -2;
  for (const [code, glyph, advance] of face.glyphs) {
    if (glyph !== last + 1) widths.push(glyph, run = []);
    run.push(advance);
    last = glyph;
    if (code === null) continue;
    glyphOf.set(code, glyph);
    const units = String.fromCodePoint(code);
    let utf16 = '';
    for (let i = 0; i < units.length; ++i) utf16 += hex4(units.charCodeAt(i));
    toUnicode.push(`<${hex4(glyph)}> <${utf16}>`);
  }
  const blocks = [];
  for (let i = 0; i < toUnicode.length; i += 100) {  // at most 100 entries a block
    const block = toUnicode.slice(i, i + 100);
    blocks.push(`${block.length} beginbfchar`, ...block, 'endbfchar');
  }
  const cmap = ['/CIDInit /ProcSet findresource begin', '12 dict begin', 'begincmap',
    '/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def',
    '/CMapName /Adobe-Identity-UCS def', '/CMapType 2 def',
    '1 begincodespacerange', '<0000> <FFFF>', 'endcodespacerange', ...blocks,
    'endcmap', 'CMapName currentdict /CMap defineresource pop', 'end', 'end'].join('\n');
  const descriptor = context.register(context.obj({
    Type: 'FontDescriptor', FontName: name, Flags: face.flags, FontBBox: face.bbox,
    ItalicAngle: face.italicAngle, Ascent: face.ascent, Descent: face.descent,
    CapHeight: face.capHeight, XHeight: face.xHeight, StemV: 0,
    FontFile2: context.register(context.flateStream(bytes)),
  }));
  const glyphs = context.register(context.obj({
    Type: 'Font', Subtype: 'CIDFontType2', BaseFont: name, CIDToGIDMap: 'Identity',
    CIDSystemInfo: { Registry: PDFString.of('Adobe'), Ordering: PDFString.of('Identity'), Supplement: 0 },
    FontDescriptor: descriptor, W: widths,
  }));
  const font = context.register(context.obj({
    Type: 'Font', Subtype: 'Type0', BaseFont: name, Encoding: 'Identity-H',
    DescendantFonts: [glyphs], ToUnicode: context.register(context.flateStream(cmap)),
  }));
  const encode = (text) => {
    let codes = '';
    for (const c of text) codes += hex4(glyphOf.get(c.codePointAt(0)) ?? 0);
    return `<${codes}>`;
  };
  return { font, encode };
}

// `pageAt(k)` gives page k's {width, height, dpi, calls}; `fonts` maps the calls' family names to
// TrueType bytes. `progress(done, total)` is told every 20 milliseconds and after the last
// page, and may answer false to stop: then the answer is null. Between, and while the file is
// put together (a few objects a task), the browser has its turn: no task holds the page long.
// `info` is what the file says of itself: {title, creator, subject, keywords}, from the core.
export async function writePdf(pageCount, pageAt, fonts, progress = () => true, info = null) {
  // The first PDF runs the library's code for the first time, slowly: the browser has its turn
  // after each step of setting up.
  const browsersTurn = () => new Promise((resolve) => setTimeout(resolve, 0));
  await browsersTurn();
  const doc = await PDFDocument.create();
  if (info) {
    doc.setTitle(info.title);
    doc.setCreator(info.creator);
    doc.setProducer(info.creator);
    doc.setSubject(info.subject);
    doc.setKeywords([info.keywords]);
  }
  await browsersTurn();
  const faces = {};
  for (const [family, bytes] of Object.entries(fonts)) {
    const key = `F${Object.keys(faces).length + 1}`;
    const { font, encode } = embedFace(doc.context, bytes, HAKORUNE_FACES[family]);
    faces[family] = { font, encode, name: PDFName.of(key), key, encoded: new Map() };
    await browsersTurn();
  }
  // Every distinct string is encoded once.
  const encoded = (face, text) => {
    let hex = face.encoded.get(text);
    if (hex === undefined) face.encoded.set(text, hex = face.encode(text));
    return hex;
  };
  let shown = performance.now();
  for (let k = 0; k < pageCount; ++k) {
    const layout = pageAt(k);
    const page = doc.addPage(A4);
    for (const face of Object.values(faces)) page.node.setFontDictionary(face.name, face.font);
    // Device units to points at the layout's resolution, as the desktop's PDF writer has them.
    const scale = 72 / layout.dpi;
    const ops = ['BT'];
    let face = null;
    let size = 0;
    let color = '0 0 0 rg';
    let setFont = '';
    let setColor = '';
    let brush = '1 1 1 rg';
    for (const call of layout.calls) {
      if (call.op === 'font') face = faces[call.family];
      else if (call.op === 'size') size = call.pixels * scale;
      else if (call.op === 'color') color = `${number(call.r / 255)} ${number(call.g / 255)} ${number(call.b / 255)} rg`;
      else if (call.op === 'brush') brush = `${number(call.r / 255)} ${number(call.g / 255)} ${number(call.b / 255)} rg`;
      else if (call.op === 'rect') {  // outlined as the desktop's thin pen, right and bottom excluded
        const x = call.x1 * scale;
        const y = A4[1] - (call.y2 - 1) * scale;
        const width = (call.x2 - call.x1 - 1) * scale;
        const height = (call.y2 - call.y1 - 1) * scale;
        ops.push('ET', 'q', brush, '0 0 0 RG', '0.5 w', `${number(x)} ${number(y)} ${number(width)} ${number(height)} re`, 'B', 'Q', 'BT');
      } else if (call.op === 'text') {
        const font = `/${face.key} ${number(size)} Tf`;
        if (font !== setFont) ops.push(setFont = font);
        if (color !== setColor) ops.push(setColor = color);
        ops.push(`1 0 0 1 ${number(call.x * scale)} ${number(A4[1] - call.baseline * scale)} Tm`, `${encoded(face, call.text)} Tj`);
      }
    }
    ops.push('ET');
    const content = doc.context.stream(pako.deflate(ops.join('\n'), DEFLATE), { Filter: 'FlateDecode' });
    page.node.addContentStream(doc.context.register(content));
    if (performance.now() - shown >= 20 || k + 1 === pageCount) {
      if (progress(k + 1, pageCount) === false) return null;
      await browsersTurn();  // the page shows the progress
      shown = performance.now();
    }
  }
  // pdf-lib lets the browser have its turn when the objects it has written, counted one a
  // plain object and 50 an object stream, reach a multiple of objectsPerTick: 13, prime to 50,
  // so that the object streams' part (deflating each) gives way every 13 of them too, where a
  // multiple of 10 may never come up again after the plain objects.
  return doc.save({ objectsPerTick: 13 });
}
