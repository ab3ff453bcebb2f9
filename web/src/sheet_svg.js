// A page of drawing calls from the core as an SVG element: the page's device units are the
// SVG's user units, so every position and size is the core's, unchanged.
const SVG = 'http://www.w3.org/2000/svg';

function element(name, attributes) {
  const e = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
  return e;
}

const rgb = (c) => `rgb(${c.r},${c.g},${c.b})`;

// `page` is {width, height, name, calls}: the name is what a screen reader reads for it.
export function sheetSvg(page) {
  const svg = element('svg', {
    class: 'page', viewBox: `0 0 ${page.width} ${page.height}`, preserveAspectRatio: 'xMidYMin meet',
    role: 'img', 'aria-label': page.name,
  });
  svg.append(element('rect', { x: 0, y: 0, width: page.width, height: page.height, fill: '#fff' }));
  let family = '';
  let pixels = 0;
  let color = 'rgb(0,0,0)';
  let brush = '#fff';
  for (const call of page.calls) {
    switch (call.op) {
      case 'font': family = call.family; break;
      case 'size': pixels = call.pixels; break;
      case 'color': color = rgb(call); break;
      case 'brush': brush = rgb(call); break;
      case 'rect':
        svg.append(element('rect', { x: call.x1, y: call.y1, width: call.x2 - call.x1 - 1,
                                     height: call.y2 - call.y1 - 1, fill: brush, stroke: '#000', 'stroke-width': 1,
                                     'vector-effect': 'non-scaling-stroke' }));
        break;
      case 'text': {
        const text = element('text', { x: call.x, y: call.baseline, 'font-family': `"${family}"`,
                                       'font-size': pixels, fill: color, 'data-width': call.width });
        text.style.whiteSpace = 'pre';
        text.textContent = call.text;
        svg.append(text);
        break;
      }
      default: break;
    }
  }
  return svg;
}
