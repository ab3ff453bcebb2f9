// The practice records kept on this device, and their screen, きろく. Each finished practice is
// one record's JSON text as the core writes it, stored in IndexedDB (database 'hakorune',
// object store 'practices', keys counted up by the store, so that its order is the order
// stored); beside it, under the same key in the store 'summaries', its summary as the core
// makes it (the date, the sheet, the counts and the time: what the list and the chart need),
// so that きろく opens without reading every practice in full. Nothing leaves the device but the
// CSV the pupil or the teacher saves.
//
// The screen shows what the core's Records say (web/records_binding.cpp): the list, the forms
// of sheet, the chart of one form, the note on records that did not read, the CSV and every
// word; this file stores, draws and wires.
import { Slices } from './slices.js';

const DB_NAME = 'hakorune';
const STORE = 'practices';
const SUMMARIES = 'summaries';
// The pupil's name, typed once on this screen; the practice screen puts it in each record.
export const PUPIL_NAME = 'hakorune.pupilName';

// The core, which makes each record's summary: given by the page once it has it. A record
// stored before (or by a script without the core) has its summary made when きろく next reads.
let summaryMaker = null;
export function useCore(core) { summaryMaker ??= core; }

// ---- Storage ----

function opened(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

// The database with its stores; made at first use, and the stores it lacks added to a database
// of that name (one of an older page, which kept no summaries, say) by a version upgrade.
let database = null;
function recordsDatabase() {
  database ??= (async () => {
    const lacks = (db) => [STORE, SUMMARIES].filter((name) => !db.objectStoreNames.contains(name));
    const open = (version) => {
      const request = version === undefined ? indexedDB.open(DB_NAME) : indexedDB.open(DB_NAME, version);
      request.onupgradeneeded = () => {
        for (const name of lacks(request.result)) request.result.createObjectStore(name, { autoIncrement: name === STORE });
      };
      return opened(request);
    };
    let db = await open();
    if (lacks(db).length > 0) {
      const version = db.version + 1;
      db.close();
      db = await open(version);
    }
    // Another tab upgrading the database: this one lets go, and opens it again when next asked.
    db.onversionchange = () => { db.close(); database = null; };
    return db;
  })();
  database.catch(() => { database = null; });
  return database;
}

// Runs `work(practices, summaries)` in one transaction over both stores; resolves to what it
// returns once the transaction is done (requests read by then).
async function withStores(mode, work) {
  const db = await recordsDatabase();
  const transaction = db.transaction([STORE, SUMMARIES], mode);
  const result = work(transaction.objectStore(STORE), transaction.objectStore(SUMMARIES));
  await new Promise((resolve, reject) => {
    transaction.oncomplete = resolve;
    transaction.onerror = transaction.onabort = () => reject(transaction.error);
  });
  return result;
}

// What is stored, read once and kept: the texts (for the CSV and recordTexts) and, apart, the
// summaries (for the screen). The store is only ever added to and cleared, and its keys are
// never used twice, so its count and its last key tell whether it changed since (in another
// tab, say). `version` counts the changes this page has seen.
let kept = { count: -1, lastKey: null, texts: [], version: 0 };
let keptSummaryList = { count: -1, lastKey: null, summaries: [], version: 0 };
let changes = 0;
const storeState = (store) => {
  const count = store.count();
  const last = store.openKeyCursor(null, 'prev');
  return () => ({ count: count.result, lastKey: last.result?.key ?? null });
};
const sameState = (a, b) => a.count === b.count && a.lastKey === b.lastKey;

let textsReading = null;
function keptTexts() {
  textsReading ??= (async () => {
    const state = (await withStores('readonly', storeState))();
    if (!sameState(state, kept)) {
      const read = await withStores('readonly', (store) => ({ all: store.getAll(), state: storeState(store) }));
      kept = { ...read.state(), texts: read.all.result, version: ++changes };
    }
    return kept;
  })().finally(() => { textsReading = null; });
  return textsReading;
}

// Every stored record's summary, oldest first, with `version` as the texts'. Records stored
// without one have it made now by the core, and kept beside them, once.
async function keptSummaries() {
  const state = (await withStores('readonly', storeState))();
  if (sameState(state, keptSummaryList)) return keptSummaryList;
  const read = await withStores('readonly', (practices, summaries) => ({
    keys: practices.getAllKeys(), summaryKeys: summaries.getAllKeys(), summaries: summaries.getAll(), state: storeState(practices),
  }));
  const byKey = new Map(read.summaryKeys.result.map((key, k) => [key, read.summaries.result[k]]));
  const missing = read.keys.result.filter((key) => !byKey.has(key));
  if (missing.length > 0) {
    if (!summaryMaker) throw new Error('records without summaries, and no core to make them');
    // Read and summed up in one transaction: a record cleared meanwhile leaves no summary.
    await withStores('readwrite', (practices, summaries) => {
      for (const key of missing) {
        practices.get(key).onsuccess = (e) => {
          if (e.target.result === undefined) return;
          const summary = summaryMaker.recordSummary(e.target.result);
          summaries.put(summary, key);
          byKey.set(key, summary);
        };
      }
    });
  }
  keptSummaryList = { ...read.state(), summaries: read.keys.result.map((key) => byKey.get(key) ?? ''), version: ++changes };
  return keptSummaryList;
}

// Stores one record's JSON text, and beside it its summary when the core is known; resolves
// once it is kept.
export async function saveRecord(text) {
  const summary = summaryMaker?.recordSummary(text);
  const added = await withStores('readwrite', (practices, summaries) => {
    const before = storeState(practices);
    const key = practices.add(text);
    if (summary !== undefined) key.onsuccess = () => summaries.put(summary, key.result);
    return { before, key };
  });
  const before = added.before();
  const after = { count: before.count + 1, lastKey: added.key.result };
  // The store held what this page kept: it holds that and this text now, without reading it
  // all again. (Another page may have cleared and stored as many since: then it is read.)
  if (sameState(before, kept)) kept = { ...after, texts: [...kept.texts, text], version: ++changes };
  if (summary !== undefined && sameState(before, keptSummaryList)) {
    keptSummaryList = { ...after, summaries: [...keptSummaryList.summaries, summary], version: ++changes };
  }
}

// Every stored record's text, oldest first.
export async function recordTexts() {
  return [...(await keptTexts()).texts];
}

// Forgets every record.
export async function clearRecords() {
  await withStores('readwrite', (practices, summaries) => { practices.clear(); summaries.clear(); });
  kept = { count: 0, lastKey: null, texts: [], version: ++changes };
  keptSummaryList = { count: 0, lastKey: null, summaries: [], version: ++changes };
}

export function storedName() {
  try { return localStorage.getItem(PUPIL_NAME) ?? ''; } catch { return ''; }
}
export function keepName(name) {
  try {
    if (name) localStorage.setItem(PUPIL_NAME, name); else localStorage.removeItem(PUPIL_NAME);
  } catch { /* storage refused: the name is not kept */ }
}

// ---- The chart ----

const SVG = 'http://www.w3.org/2000/svg';
function svg(name, attributes = {}, text) {
  const e = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
  if (text !== undefined) e.textContent = text;
  return e;
}

// The chart's box in user units: two panels, the score above the time, sharing the days.
const BOX = { width: 640, height: 430, left: 86, right: 620 };
const PANELS = [{ key: 'score', top: 36, bottom: 186, value: (p) => p.score },
                { key: 'time', top: 236, bottom: 386, value: (p) => p.seconds }];

// The core's chart of one form (Records.chart) as SVG: each panel's axis with its ticks and
// title, the days under the lower panel, and each practice as a point of its own (a line
// joining a day's practices would draw a streak that means nothing).
export function chartSvg(chart) {
  const root = svg('svg', { viewBox: `0 0 ${BOX.width} ${BOX.height}`, class: 'records-chart', role: 'img' });
  const across = (day) => BOX.left + (day - chart.days.min) / (chart.days.max - chart.days.min) * (BOX.right - BOX.left);
  for (const panel of PANELS) {
    const axis = chart[panel.key];
    const up = (v) => panel.bottom - (v - axis.min) / (axis.max - axis.min) * (panel.bottom - panel.top);
    const g = svg('g', { class: `panel ${panel.key}` });
    g.append(svg('text', { x: BOX.left, y: panel.top - 14, class: 'axis-title' }, axis.title));
    for (const tick of axis.ticks) {
      const y = up(tick.at);
      g.append(svg('line', { x1: BOX.left, x2: BOX.right, y1: y, y2: y, class: 'grid' }),
               svg('text', { x: BOX.left - 8, y: y + 6, 'text-anchor': 'end', class: 'tick' }, tick.label));
    }
    g.append(svg('line', { x1: BOX.left, x2: BOX.left, y1: panel.top, y2: panel.bottom, class: 'axis' }),
             svg('line', { x1: BOX.left, x2: BOX.right, y1: panel.bottom, y2: panel.bottom, class: 'axis' }));
    const at = chart.points.map((p) => [across(p.day), up(panel.value(p))]);
    chart.points.forEach((p, k) => {
      const dot = svg('circle', { cx: at[k][0].toFixed(1), cy: at[k][1].toFixed(1), r: 6, class: 'point' });
      dot.append(svg('title', {}, p.label));
      g.append(dot);
    });
    root.append(g);
  }
  const last = PANELS[PANELS.length - 1];
  for (const tick of chart.days.ticks) {
    root.append(svg('text', { x: across(tick.at), y: last.bottom + 28, 'text-anchor': 'middle', class: 'tick day' }, tick.label));
  }
  return root;
}

// ---- The screen ----

let screen = null;

function buildScreen(core) {
  const t = core.recordsTexts();
  const root = document.createElement('section');
  root.id = 'records';
  root.className = 'records';
  root.hidden = true;
  root.setAttribute('role', 'dialog');
  root.setAttribute('aria-modal', 'true');
  root.setAttribute('aria-labelledby', 'records-title');
  root.innerHTML = `
<div class="records-head"><h2 id="records-title"></h2><button id="records-back" type="button"></button></div>
<label class="records-name"><span></span><input id="pupil-name" autocomplete="off" maxlength="20"></label>
<p id="records-note" role="status"></p>
<p id="records-none"></p>
<div id="records-graph">
  <label class="records-form"><span></span><select id="records-form"></select></label>
  <div id="records-chart"></div>
</div>
<table id="records-list"><thead><tr><th></th><th></th><th></th><th></th></tr></thead><tbody></tbody></table>
<div class="records-buttons"><button id="records-csv" type="button"></button><button id="records-clear" type="button"></button></div>
<dialog id="records-ask" aria-labelledby="records-ask-text">
  <p id="records-ask-text"></p>
  <div class="records-buttons"><button id="records-clear-yes" type="button"></button><button id="records-clear-no" type="button"></button></div>
</dialog>`;
  const $ = (id) => root.querySelector(`#${id}`);
  $('records-title').textContent = t.title;
  $('records-back').textContent = t.back;
  root.querySelector('.records-name span').textContent = t.name;
  $('records-none').textContent = t.none;
  root.querySelector('.records-form span').textContent = t.formChooser;
  root.querySelectorAll('#records-list th').forEach((th, i) => {
    th.textContent = [t.dateHeading, t.sheetHeading, t.scoreHeading, t.timeHeading][i];
  });
  $('records-csv').textContent = t.csv;
  $('records-clear').textContent = t.clear;
  $('records-ask-text').textContent = t.clearAsk;
  $('records-clear-yes').textContent = t.clearYes;
  $('records-clear-no').textContent = t.clearNo;
  document.body.append(root);

  const s = { core, root, $, texts: t, model: null, drawing: null, opener: null, made: [] };
  $('pupil-name').addEventListener('input', () => keepName($('pupil-name').value));
  $('records-back').addEventListener('click', () => closeRecords());
  root.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && !$('records-ask').open) closeRecords();
  });
  $('records-form').addEventListener('change', () => drawChart(s));
  $('records-csv').addEventListener('click', () => saveCsv(s));
  // やめる, which keeps the records, is the one in focus first.
  $('records-clear').addEventListener('click', () => { $('records-ask').showModal(); $('records-clear-no').focus(); });
  $('records-clear-no').addEventListener('click', () => $('records-ask').close());
  $('records-clear-yes').addEventListener('click', async () => {
    $('records-ask').close();
    await clearRecords();
    await show(s, { changed: true });
  });
  return s;
}

// ---- What the screen shows: the core's reading of the kept summaries, once per version ----

// One at a time: a reading under way is waited for, never made twice.
let queue = Promise.resolve();
function oneAtATime(work) {
  const run = queue.then(work, work);
  queue = run.catch(() => {});
  return run;
}

// {version, records (the core's Records of the summaries), forms, charts, svgs, elements}: the
// charts, the rows and what is drawn of them made as first asked for, and kept for the next
// opening.
let model = null;
function currentModel(core) {
  return oneAtATime(async () => {
    // A browser that keeps nothing (storage refused): no records, and the screen still opens.
    const { summaries, version } = await keptSummaries().catch(() => ({ summaries: [], version: -1 }));
    if (model?.version !== version) {
      model?.records.delete();
      const records = new core.Records(summaries, -new Date().getTimezoneOffset());
      model = { version, records, forms: records.forms(), charts: [], svgs: [], elements: [] };
    }
    return model;
  });
}
const chartOf = (m, form) => { m.charts[form] ??= m.records.chart(form); return m.charts[form]; };
const chartElement = (m, form) => { m.svgs[form] ??= chartSvg(chartOf(m, form)); return m.svgs[form]; };

// A text as its words, each kept on one line, the blanks between them where lines may break:
// 「10～18－1～9＝1～17」 is not broken at its signs.
function words(text) {
  return text.split(' ').flatMap((word, k) => {
    const span = Object.assign(document.createElement('span'), { className: 'word', textContent: word });
    return k === 0 ? [span] : [' ', span];
  });
}

// Rows put in the list at once; the rest follow in slices, the page answering meanwhile.
const FIRST_ROWS = 40;
// The list's rows `from` to `to`, made as first asked for (in order, a slice at a time: the
// core gives only the rows asked for) and kept.
function rowElements(m, from, to) {
  const end = Math.min(to, m.records.count());
  const made = m.elements.length;
  if (made < end) {
    m.records.rows(made, end).forEach((row) => {
      const tr = document.createElement('tr');
      for (const cell of ['date', 'sheet', 'score', 'time']) {
        const td = document.createElement('td');
        td.append(...words(row[cell]));
        tr.append(td);
      }
      m.elements.push(tr);
    });
  }
  return m.elements.slice(from, end);
}

// The records read and made ready to show while nothing else is asked of the page, so that
// きろく opens at once.
export function prepareRecords(core) {
  useCore(core);
  const idle = globalThis.requestIdleCallback ?? ((work) => setTimeout(work, 200));
  setTimeout(() => idle(async () => {
    const m = await currentModel(core);
    rowElements(m, 0, FIRST_ROWS);
    if (m.forms.length > 0) chartElement(m, 0);
  }, { timeout: 5000 }), 1000);
}

function drawChart(s) {
  const form = Number(s.$('records-form').value);
  s.$('records-chart').replaceChildren(...(s.model.forms.length > form ? [chartElement(s.model, form)] : []));
}

// The CSV is of the records' full texts, read only now (and kept while the store is unchanged).
async function saveCsv(s) {
  const texts = await recordTexts().catch(() => []);
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([s.core.recordsCsv(texts, -new Date().getTimezoneOffset())], { type: 'text/csv;charset=utf-8' }));
  a.download = s.texts.csvFile;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 60000);
}

// Shows the records of `m` at once: the note, the chooser, the chart and the first rows; the
// rest of the rows in slices (s.drawing).
function draw(s, m) {
  s.drawing?.cancel();
  s.model = m;
  const { $ } = s;
  const count = m.records.count();
  $('records-note').textContent = m.records.note();
  $('records-none').hidden = count > 0;
  $('records-graph').hidden = m.forms.length === 0;
  $('records-list').hidden = count === 0;
  $('records-csv').disabled = count === 0;
  $('records-clear').disabled = m.records.stored() === 0;
  $('records-form').replaceChildren(...m.forms.map((form, i) => {
    const option = document.createElement('option');
    option.value = String(i);
    option.textContent = form.caption;
    return option;
  }));
  drawChart(s);
  const body = $('records-list').tBodies[0];
  body.replaceChildren(...rowElements(m, 0, FIRST_ROWS));
  const rest = Math.max(Math.ceil((count - FIRST_ROWS) / FIRST_ROWS), 0);
  s.drawing = new Slices([{ count: rest, most: 4, step: (k) => {
    body.append(...rowElements(m, FIRST_ROWS * (k + 1), FIRST_ROWS * (k + 2)));
  } }], { first: 0 });
}

// Shows the records as stored now: at once what this page has read already (unless it has
// `changed` them), then again if the store has changed since. Resolves once every row is in the list (the screen's data-drawn
// says so too).
async function show(s, { changed = false } = {}) {
  s.root.dataset.drawn = 'false';
  const known = model;
  if (known && !changed) draw(s, known);
  const m = await currentModel(s.core);
  if (m !== known || s.model !== m) draw(s, m);
  if (await s.drawing.done) s.root.dataset.drawn = 'true';
}

// Opens きろく over whatever is on the screen (the teacher's page, a practice's result), the
// records as they are stored now; resolves once they are shown.
export async function openRecords(core) {
  useCore(core);
  screen ??= buildScreen(core);
  const s = screen;
  if (s.root.hidden) s.opener = document.activeElement;
  s.$('pupil-name').value = storedName();
  s.root.hidden = false;
  document.documentElement.classList.add('records-shown');
  // What is under the screen takes no focus and no clicks until it closes.
  for (const e of document.body.children) {
    if (e !== s.root && !e.inert) { e.inert = true; s.made.push(e); }
  }
  const shown = show(s);
  s.$('records-back').focus();
  await shown;
}

// Closes きろく, back to what was under it.
export function closeRecords() {
  if (!screen || screen.root.hidden) return;
  screen.root.hidden = true;
  document.documentElement.classList.remove('records-shown');
  for (const e of screen.made.splice(0)) e.inert = false;
  screen.drawing?.cancel();
  screen.opener?.focus?.();
}
