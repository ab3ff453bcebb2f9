// A class set's pages written into a PDF in the page: each page's drawing calls from the core,
// A4 portrait, the sheet's two faces embedded as they are (already cut down and renamed).
// pdf-lib keeps the document, the faces and their glyphs; each page's text is written as one
// content stream of text operators, every distinct string encoded by its face once.
import { PDFDocument, PDFName } from 'pdf-lib';
import fontkit from '@pdf-lib/fontkit';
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

// `pageAt(k)` gives page k's {width, height, calls}; `fonts` maps the calls' family names to
// TrueType bytes. `progress(done, total)` is told every few dozen milliseconds and after the
// last page, and may answer false to stop: then the answer is null.
export async function writePdf(pageCount, pageAt, fonts, progress = () => true) {
  const doc = await PDFDocument.create();
  doc.registerFontkit(fontkit);
  const faces = {};
  for (const [family, bytes] of Object.entries(fonts)) {
    const key = `F${Object.keys(faces).length + 1}`;
    faces[family] = { font: await doc.embedFont(bytes, { subset: false }), name: PDFName.of(key), key, encoded: new Map() };
  }
  // The string as its face's glyph codes (hex), which also marks the glyphs as used.
  const encoded = (face, text) => {
    let hex = face.encoded.get(text);
    if (hex === undefined) face.encoded.set(text, hex = face.font.encodeText(text).toString());
    return hex;
  };
  let shown = performance.now();
  for (let k = 0; k < pageCount; ++k) {
    const layout = pageAt(k);
    const page = doc.addPage(A4);
    for (const face of Object.values(faces)) page.node.setFontDictionary(face.name, face.font.ref);
    // Device units to points: the layout's page is A4 at its own resolution.
    const scale = Math.min(A4[0] / layout.width, A4[1] / layout.height);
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
    if (performance.now() - shown >= 40 || k + 1 === pageCount) {
      if (progress(k + 1, pageCount) === false) return null;
      await new Promise((resolve) => setTimeout(resolve, 0));  // let the page show the progress
      shown = performance.now();
    }
  }
  return doc.save();
}
