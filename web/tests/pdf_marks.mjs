// The outlined boxes a PDF draws, read from its pages' content streams: every path that is
// stroked (alone or with a fill), with the transformations in force, as a rectangle in points
// from the page's top-left corner. Text is not read here (pdftotext reads it).
import { PDFArray, PDFDocument, decodePDFRawStream } from 'pdf-lib';

// The tokens of a content stream: numbers, operators and the operands this reader skips
// (names, strings, arrays, dictionaries) as null.
function* tokens(text) {
  const delimiter = /[\s()<>[\]{}/%]/;
  let i = 0;
  while (i < text.length) {
    const c = text[i];
    if (/\s/.test(c)) { ++i; continue; }
    if (c === '%') { while (i < text.length && text[i] !== '\n' && text[i] !== '\r') ++i; continue; }
    if (c === '(') {  // a literal string, with nested brackets and escapes
      let depth = 0;
      for (; i < text.length; ++i) {
        if (text[i] === '\\') { ++i; continue; }
        if (text[i] === '(') ++depth;
        else if (text[i] === ')' && --depth === 0) break;
      }
      ++i;
      yield null;
      continue;
    }
    if (c === '<' && text[i + 1] === '<') { i += 2; yield null; continue; }
    if (c === '>' && text[i + 1] === '>') { i += 2; yield null; continue; }
    if (c === '<') { const end = text.indexOf('>', i); i = end < 0 ? text.length : end + 1; yield null; continue; }
    if (c === '[' || c === ']' || c === '{' || c === '}') { ++i; yield null; continue; }
    let j = i + 1;
    while (j < text.length && !delimiter.test(text[j])) ++j;
    const word = text.slice(i, j);
    i = j;
    if (c === '/') yield null;
    else if (/^[+-]?(\d+\.?\d*|\.\d+)$/.test(word)) yield Number(word);
    else yield { op: word };
  }
}

const multiply = (a, b) => [
  a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3],
  a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3],
  a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5],
];

// The boxes of one page's content, in points from the top-left corner of a page `height` high.
function boxesOf(content, height) {
  const boxes = [];
  const saved = [];
  let ctm = [1, 0, 0, 1, 0, 0];
  let path = [];  // points of the current path, on the page
  let operands = [];
  const at = (x, y) => [ctm[0] * x + ctm[2] * y + ctm[4], ctm[1] * x + ctm[3] * y + ctm[5]];
  for (const token of tokens(content)) {
    if (token === null || typeof token === 'number') { operands.push(token); continue; }
    const n = operands;
    operands = [];
    switch (token.op) {
      case 'q': saved.push(ctm); break;
      case 'Q': ctm = saved.pop() ?? [1, 0, 0, 1, 0, 0]; break;
      case 'cm': ctm = multiply(n.slice(-6), ctm); break;
      case 're': {
        const [x, y, w, h] = n.slice(-4);
        path.push(at(x, y), at(x + w, y), at(x + w, y + h), at(x, y + h));
        break;
      }
      case 'm': case 'l': path.push(at(...n.slice(-2))); break;
      case 'c': path.push(at(...n.slice(-6, -4)), at(...n.slice(-4, -2)), at(...n.slice(-2))); break;
      case 'v': case 'y': path.push(at(...n.slice(-4, -2)), at(...n.slice(-2))); break;
      case 'S': case 's': case 'B': case 'B*': case 'b': case 'b*':
        if (path.length > 0) {
          const xs = path.map((p) => p[0]);
          const ys = path.map((p) => height - p[1]);
          boxes.push({ x1: Math.min(...xs), y1: Math.min(...ys), x2: Math.max(...xs), y2: Math.max(...ys) });
        }
        path = [];
        break;
      case 'f': case 'F': case 'f*': case 'n': path = []; break;
      default: break;
    }
  }
  return boxes;
}

// Every page's stroked boxes, page by page.
export async function drawnBoxes(bytes) {
  const doc = await PDFDocument.load(bytes, { updateMetadata: false });
  return doc.getPages().map((page) => {
    const contents = page.node.Contents();
    const streams = contents instanceof PDFArray
      ? contents.asArray().map((ref) => doc.context.lookup(ref)) : contents ? [contents] : [];
    const text = streams.map((s) => Buffer.from(decodePDFRawStream(s).decode()).toString('latin1')).join('\n');
    return boxesOf(text, page.getSize().height);
  });
}
