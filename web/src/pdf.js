// A class set's pages written into a PDF in the page: each page's drawing calls from the core,
// A4 portrait, the sheet's two faces embedded as they are (already cut down and renamed).
import { PDFDocument, rgb } from 'pdf-lib';
import fontkit from '@pdf-lib/fontkit';

const A4 = [595.28, 841.89];  // points

// `pageAt(k)` gives page k's {width, height, calls}; `fonts` maps the calls' family names to
// TrueType bytes. `progress(done, total)` is told after each batch of pages and may answer
// false to stop: then the answer is null.
export async function writePdf(pageCount, pageAt, fonts, progress = () => true) {
  const doc = await PDFDocument.create();
  doc.registerFontkit(fontkit);
  const embedded = {};
  for (const [family, bytes] of Object.entries(fonts)) embedded[family] = await doc.embedFont(bytes, { subset: false });
  for (let k = 0; k < pageCount; ++k) {
    const layout = pageAt(k);
    const page = doc.addPage(A4);
    // Device units to points: the layout's page is A4 at its own resolution.
    const scale = Math.min(A4[0] / layout.width, A4[1] / layout.height);
    let font = null;
    let size = 0;
    let color = rgb(0, 0, 0);
    let brush = rgb(1, 1, 1);
    for (const call of layout.calls) {
      if (call.op === 'font') font = embedded[call.family];
      else if (call.op === 'size') size = call.pixels * scale;
      else if (call.op === 'color') color = rgb(call.r / 255, call.g / 255, call.b / 255);
      else if (call.op === 'brush') brush = rgb(call.r / 255, call.g / 255, call.b / 255);
      else if (call.op === 'rect') {  // outlined as the desktop's thin pen, right and bottom excluded
        page.drawRectangle({ x: call.x1 * scale, y: A4[1] - (call.y2 - 1) * scale, width: (call.x2 - call.x1 - 1) * scale,
                             height: (call.y2 - call.y1 - 1) * scale, color: brush, borderColor: rgb(0, 0, 0), borderWidth: 0.5 });
      } else if (call.op === 'text') {
        page.drawText(call.text, { x: call.x * scale, y: A4[1] - call.baseline * scale, size, font, color });
      }
    }
    if ((k + 1) % 10 === 0 || k + 1 === pageCount) {
      if (progress(k + 1, pageCount) === false) return null;
      await new Promise((resolve) => setTimeout(resolve, 0));  // let the page show the progress
    }
  }
  return doc.save();
}
