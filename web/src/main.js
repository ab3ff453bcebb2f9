// The page's wiring: events in, drawing out. What a click or a text means, which set is shown,
// what the address says, what is made or refused and with which words, and what is kept as the
// last settings are all the core's page session (hakorune-core's Session); this file only
// tells it what happened and shows what it answers.
import createHakorune from 'hakorune-core';
import { sheetSvg } from './sheet_svg.js';
import { Slices } from './slices.js';
// The PDF library is not in this script: it is unpacked and compiled when first asked for.
import { pdfSupported, preparePdf, writePdf } from './pdf_library.js';
import { keepForOffline } from './offline.js';
import { openRecords, prepareRecords } from './records.js';
import { practiceScreen } from './practice_screen.js';

const LAST_SETTINGS = 'hakorune.lastSettings';
// The form as it stands, kept on the device apart from the address (the session's draft).
const FORM = 'hakorune.form';

// The compiling core, the faces' bytes and their loading, begun by the page's first script
// (src/early.js) in the head.
const { coreModule, fontBytes, fontsLoaded } = hakoruneStart;

async function start() {
  const compiled = await coreModule;
  const core = await createHakorune({
    // The core's own script holds no WebAssembly: it is given the module compiled above.
    instantiateWasm(imports, receive) {
      const instance = new WebAssembly.Instance(compiled, imports);
      receive(instance, compiled);
      return instance.exports;
    },
  });
  const session = new core.Session();

  const $ = (id) => document.getElementById(id);
  const radios = (name) => [...document.querySelectorAll(`input[name="${name}"]`)];
  const textFields = ['first-min', 'first-max', 'second-min', 'second-max', 'answer-min', 'answer-max',
                      'number', 'sheet-count'];
  const units = core.units();
  // The sheet's forms, one group: the blank's places, then the grids.
  const sheetForms = [
    ...core.blankChoices().map((c) => ({ caption: c.caption, choose: () => session.chooseBlank(c.code),
                                          shown: (v) => v.gridSize === 0 && v.blankPlace === c.code })),
    ...core.gridChoices().map((c) => ({ caption: c.caption, choose: () => session.chooseGrid(c.size),
                                         shown: (v) => v.gridSize === c.size })),
  ];
  let working = false;
  let drawnVersion = -1;

  // ---- Drawing out ----

  // Long work under way (drawing a set, writing a PDF): its progress, in words and figures as
  // the core says them, and キャンセル shown, one at a time; new work cancels the work under way.
  let job = null;
  function startJob(work, label) {
    job?.cancel();
    job = work;
    $('pdf-progress').setAttribute('aria-label', $('pdf-progress').dataset[label]);
    $('pdf-progress').value = 0;
    $('working-words').textContent = '';
    $('working').hidden = false;
    work.done.finally(() => {
      if (job !== work) return;
      job = null;
      $('working').hidden = true;
    });
    return work.done;
  }
  const progressShown = ({ text, value, maximum }) => {
    $('pdf-progress').value = maximum > 0 ? value / maximum : 1;
    $('working-words').textContent = text;
  };

  // The sheets area shows the pages of the session's set it says are drawn, a sheet at a time
  // in slices (drawn, then put in the page a few at a time, each laid out in the frame after).
  // Cancelled, nothing of the set is shown. `drawing` resolves to whether the sheets area shows
  // what the session says.
  let drawing = Promise.resolve(true);
  let drawings = 0;
  function drawSheets() {
    const mine = ++drawings;
    const count = session.drawnPages();
    if (count === 0) {
      if (job instanceof Slices) job.cancel();
      $('sheets').replaceChildren();
      delete $('sheets').dataset.seed;
      drawing = Promise.resolve(true);
      return;
    }
    const set = session.classSet();
    const seed = session.seed();
    const pages = [];
    const slices = new Slices([
      { count, step: (k) => pages.push(sheetSvg(set.page(k))) },
      { count, most: 8, step: (k) => { if (k === 0) $('sheets').replaceChildren(); $('sheets').append(pages[k]); } },
    ], { progress: (done) => progressShown(core.sheetsProgress(done, count)) });
    drawing = startJob(slices, 'sheets').then((whole) => {
      set.delete();
      if (mine !== drawings) return false;  // a later drawing has the sheets area
      if (!whole) $('sheets').replaceChildren();
      if (whole && seed) $('sheets').dataset.seed = seed; else delete $('sheets').dataset.seed;
      // Where the sheets are below the form (a narrow screen), the first comes into view.
      if (whole && getComputedStyle($('sheets')).position !== 'sticky') pages[0].scrollIntoView({ block: 'start' });
      return whole;
    });
  }

  // Every control as the session shows it, the address it says, and the sheets it has drawn.
  function render() {
    const v = session.view();
    const check = (name, chosen) => radios(name).forEach((r, i) => { r.checked = i === chosen; });
    check('operation', v.operation);
    check('carry', v.carry);
    check('three', v.kind);
    check('count', v.count);
    check('answers', v.answers);
    radios('fixing').forEach((box, i) => { box.checked = v.fixing[i]; });
    radios('blank').forEach((r, i) => { r.checked = sheetForms[i].shown(v); });
    $('score-box').checked = v.scoreBox;
    check('print-size', v.large ? 1 : 0);
    $('ranges').disabled = !v.rangesEnabled;
    $('carry').disabled = !v.carryEnabled;
    $('fixing').disabled = !v.fixingEnabled;
    $('blank').disabled = !v.blankEnabled;
    $('count').disabled = !v.countEnabled;
    $('score-box').disabled = !v.scoreBoxEnabled;
    $('grid-note').textContent = v.gridNote;
    $('sign').textContent = v.sign;
    for (const id of textFields) {
      if ($(id).value !== v.texts[id]) $(id).value = v.texts[id];
      said($(id), v.messages[id]);
    }
    $('unit').value = v.unit >= 0 ? String(v.unit) : '';
    for (const id of ['preview', 'make', 'print', 'download', 'practice-button', 'copy-practice-link']) {
      $(id).disabled = !v.buttonsEnabled || working;
    }
    $('buttons-why').textContent = v.buttonsWhy;
    $('count-line').textContent = v.countLine;
    $('count-line').classList.toggle('warn', v.countWarn);
    renderParts(v);
    // Written only when it changes: an address just opened already says it.
    const link = session.address();
    if (location.hash.slice(1) !== link) history.replaceState(null, '', link ? `#${link}` : location.pathname + location.search);
    keepForm();
    if (session.drawVersion() !== drawnVersion) {
      drawnVersion = session.drawVersion();
      drawSheets();
      $('note').textContent = '';
    }
  }

  // The list of parts as the session shows it; made anew only when their number changes, so
  // that a count being typed keeps its field.
  function renderParts(v) {
    const list = $('parts');
    if (list.children.length !== v.parts.length) list.replaceChildren(...v.parts.map((_, i) => partItem(i)));
    v.parts.forEach((part, i) => {
      const item = list.children[i];
      item.querySelector('.part-words').textContent = part.words;
      const count = item.querySelector('.part-count');
      if (count.value !== part.count) count.value = part.count;
      item.querySelector('.part-count-line').classList.toggle('warn', part.countWarn);
      said(count, part.countLine, false);
    });
    $('add-part').disabled = !v.addPartEnabled;
    radios('order').forEach((r, i) => { r.checked = i === v.order; });
    $('part-summary').replaceChildren(...v.partSummary.map((text) => {
      const li = document.createElement('li');
      li.textContent = text;
      return li;
    }));
    $('part-summary').classList.toggle('warn', v.partSummaryWarn);
  }
  function partItem(i) {
    const item = document.createElement('li');
    const words = Object.assign(document.createElement('span'), { className: 'part-words' });
    const count = Object.assign(document.createElement('input'), {
      className: 'part-count', inputMode: 'numeric', autocomplete: 'off',
    });
    count.id = `part-count-${i + 1}`;
    count.setAttribute('aria-label', `${i + 1}つめのパートの問題数`);
    count.setAttribute('aria-describedby', `${count.id}-message`);
    count.addEventListener('input', edit(() => session.setPartCount(i, count.value)));
    const label = Object.assign(document.createElement('label'), { textContent: '問題数' });
    label.append(count, '問');
    const remove = Object.assign(document.createElement('button'), { type: 'button', className: 'remove-part', textContent: 'けす' });
    remove.setAttribute('aria-label', `${i + 1}つめのパートをけす`);
    remove.addEventListener('click', edit(() => session.removePart(i)));
    const line = Object.assign(document.createElement('span'), { className: 'part-count-line', id: `${count.id}-message` });
    item.append(words, label, remove, line);
    return item;
  }

  // What is said beside a field (its aria-describedby), the field marked when it is a refusal.
  function said(field, text, invalid = text !== '') {
    $(field.getAttribute('aria-describedby')).textContent = text;
    if (invalid) field.setAttribute('aria-invalid', 'true'); else field.removeAttribute('aria-invalid');
  }
  // A refusal about a field is said beside it, and the field focused; any other where the
  // buttons are.
  function refuse(refusal) {
    if (refusal.field) {
      if (!refusal.saidByCountLine) said($(refusal.field), refusal.text);
      $(refusal.field).focus();
      return;
    }
    $('refusal').textContent = refusal.text;
    $('refusal').scrollIntoView({ block: 'nearest' });
  }
  const clearRefusal = () => { $('refusal').textContent = ''; };

  // A control focused under the bar of buttons at the foot of the screen (by Tab, or by a
  // refusal) is brought above it. The bar is #actions, or on a phone its row of buttons alone.
  const bar = () => (getComputedStyle($('bar')).position === 'sticky' ? $('bar') : $('actions'));
  $('form').addEventListener('focusin', (e) => {
    if ($('actions').contains(e.target)) return;
    requestAnimationFrame(() => {
      const under = e.target.getBoundingClientRect().bottom - bar().getBoundingClientRect().top;
      if (under > 0) window.scrollBy(0, under + 8);
    });
  });

  // ---- Events in ----

  // A teacher's edit: the session is told, the page shows what it says now.
  const edit = (change) => () => { clearRefusal(); change(); render(); };

  for (const [i, form] of sheetForms.entries()) {
    const label = document.createElement('label');
    const input = document.createElement('input');
    Object.assign(input, { type: 'radio', name: 'blank', value: String(i) });
    label.append(input, form.caption);
    $('blank-note').before(label);
  }
  $('blank-note').textContent = core.blankNote();
  radios('blank').forEach((r, i) => r.addEventListener('change', edit(sheetForms[i].choose)));
  $('score-box').addEventListener('change', edit(() => session.setScoreBox($('score-box').checked)));
  const printSize = core.printSize();
  $('print-size-caption').textContent = printSize.caption;
  for (const [i, caption] of printSize.choices.entries()) {
    const label = document.createElement('label');
    const input = document.createElement('input');
    Object.assign(input, { type: 'radio', name: 'print-size', value: String(i) });
    label.append(input, caption);
    $('print-size').append(label);
  }
  radios('print-size').forEach((r, i) => r.addEventListener('change', edit(() => session.setLarge(i === 1))));
  radios('operation').forEach((r, i) => r.addEventListener('change', edit(() => session.chooseOperation(i))));
  radios('carry').forEach((r, i) => r.addEventListener('change', edit(() => session.chooseCarry(i))));
  radios('three').forEach((r, i) => r.addEventListener('change', edit(() => session.chooseKind(i))));
  radios('count').forEach((r, i) => r.addEventListener('change', edit(() => session.chooseCount(i))));
  radios('fixing').forEach((box, i) => box.addEventListener('change', edit(() => session.setFixing(i, box.checked))));
  radios('answers').forEach((r, i) => r.addEventListener('change', edit(() => session.chooseAnswers(i))));
  for (const id of textFields) $(id).addEventListener('input', edit(() => session.setText(id, $(id).value)));
  radios('order').forEach((r, i) => r.addEventListener('change', edit(() => session.chooseOrder(i))));
  $('add-part').addEventListener('click', () => {
    clearRefusal();
    const refused = session.addPart();
    render();
    if (refused) refuse(refused);
  });

  for (const [i, unit] of units.entries()) {
    const option = document.createElement('option');
    option.value = String(i);
    option.textContent = unit.caption;
    $('unit').append(option);
  }
  $('unit').addEventListener('change', edit(() => session.chooseUnit($('unit').value === '' ? -1 : Number($('unit').value))));

  // The last settings, kept in the browser as the settings' texts with 枚数 and 答え; an entry
  // that does not read is ignored.
  function lastSettings() {
    try {
      const texts = JSON.parse(localStorage.getItem(LAST_SETTINGS) ?? 'null');
      return texts && typeof texts === 'object' ? texts : null;
    } catch {
      return null;
    }
  }
  function keepLastSettings() {
    const texts = session.lastToKeep();
    if (!texts) return;
    try {
      localStorage.setItem(LAST_SETTINGS, JSON.stringify(texts));
    } catch { /* storage refused (private mode, file:// in some browsers): nothing kept */ }
    $('last').disabled = false;
  }
  $('last').disabled = lastSettings() === null;
  $('last').addEventListener('click', edit(() => {
    const last = lastSettings();
    $('last').disabled = !(last && session.restoreLast(last));
  }));

  // The form kept on the device at each change, and brought back when the page opens: a reload
  // in the middle of the work (a field half typed, parts that do not add up yet, which no
  // address says) keeps it. An entry that does not read is ignored.
  // Written only when it changes, as the address is: render runs at every click and drawing.
  let keptForm = null;
  function keepForm() {
    const text = JSON.stringify(session.draft());
    if (text === keptForm) return;
    try {
      localStorage.setItem(FORM, text);
      keptForm = text;
    } catch { /* storage refused: nothing kept */ }
  }
  function restoreForm() {
    try {
      const kept = JSON.parse(localStorage.getItem(FORM) ?? 'null');
      if (kept && typeof kept === 'object') session.restoreDraft(kept);
    } catch { /* storage refused or the entry broken: the form as it opens */ }
  }

  // A 64-bit seed from the browser's random source, in decimal.
  function freshSeed() {
    const words = crypto.getRandomValues(new Uint32Array(2));
    return ((BigInt(words[0]) << 32n) | BigInt(words[1])).toString();
  }

  // What the button `action` makes, shown; the decision, or null when nothing is made.
  function act(action) {
    clearRefusal();
    const decision = session.decide(action, freshSeed());
    if (decision.made) keepLastSettings();
    render();
    if (decision.refusal) refuse(decision.refusal);
    $('note').textContent = decision.note;
    return decision.made && !decision.refusal ? decision : null;
  }

  $('preview').addEventListener('click', () => act('preview'));
  // まとめて作る: said once the set is drawn whole.
  $('make').addEventListener('click', async () => {
    const decision = act('make');
    if (decision?.done && await drawing) $('note').textContent = decision.done;
  });
  $('print').addEventListener('click', async () => { if (act('print') && await drawing) window.print(); });

  // PDFをダウンロード: the set there is (a new one when there is none) into a PDF file made in
  // the page, with progress and a way to stop.
  // キャンセル of a drawing ends its set (the session says so); of a PDF, stops the writing.
  $('cancel').addEventListener('click', () => {
    if (job instanceof Slices) {
      const words = session.cancelDrawing();
      render();
      $('note').textContent = words;
    } else {
      job?.cancel();
    }
  });
  // The library is unpacked while the teacher fills in the set, not after the click.
  for (const type of ['focusin', 'pointerdown']) $('class-set').addEventListener(type, preparePdf, { once: true });
  $('download').addEventListener('click', async () => {
    if (!pdfSupported()) { refuse({ text: core.pdfUnsupportedRefusal(), field: null }); return; }
    const decision = act('download');
    if (!decision) return;
    const set = session.classSet();
    const info = session.pdfInfo();
    working = true;
    render();
    // The PDF writer slices its own work; this job only carries its progress and キャンセル.
    const writing = { cancelled: false, cancel() { this.cancelled = true; } };
    let finish;
    writing.done = new Promise((resolve) => { finish = resolve; });
    startJob(writing, 'pdf');
    try {
      const bytes = await writePdf(set.pageCount(), (k) => set.page(k), fontBytes, (done, total) => {
        progressShown(core.pdfProgress(done, total));
        return !writing.cancelled;
      }, info);
      if (bytes === null) return;
      const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/pdf' }));
      a.download = info.fileName;
      $('class-set').dataset.seed = decision.seed;
      a.click();
      setTimeout(() => URL.revokeObjectURL(a.href), 60000);
      $('note').textContent = decision.done;
    } finally {
      set.delete();
      finish(!writing.cancelled);
      working = false;
      render();
    }
  });
  // Enter in a field asks for what its part of the form makes: the sheet (プレビュー), or in
  // the class-set fields the set (まとめて作る); not while an input method is converting.
  $('form').addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' || e.isComposing || e.keyCode === 229) return;
    if (!e.target.matches('input:not([type=radio]):not([type=checkbox])')) return;
    e.preventDefault();
    ($('class-set').contains(e.target) ? $('make') : $('preview')).click();
  });
  // きろく: the practice records on this device.
  $('records-open').textContent = core.recordsTexts().button;
  $('records-open').addEventListener('click', () => openRecords(core));
  prepareRecords(core);
  $('copy-link').addEventListener('click', async () => {
    if (!act('copy-link')) return;
    let copied = true;
    try { await navigator.clipboard.writeText(location.href); } catch { copied = false; }
    $('note').textContent = core.copiedText(copied);
  });

  // れんしゅう: the pupil does the sheet in view (the set's first when none is), on a screen of
  // its own; れんしゅうのリンクをコピー copies the address that opens that screen on that sheet,
  // and says which. Both take the set there is, or make one as プレビュー does.
  const practiceTexts = core.practiceTexts();
  $('practice-button').textContent = practiceTexts.button;
  $('copy-practice-link').textContent = practiceTexts.copyLink;
  const practice = practiceScreen(core, { freshSeed, onBack: () => render() });
  // The drawn page most in view in the sheets area, counted from 0; 0 when none is.
  function pageInView() {
    const area = $('sheets').getBoundingClientRect();
    const top = Math.max(area.top, 0);
    const bottom = Math.min(area.bottom, window.innerHeight);
    let best = 0;
    let most = 0;
    [...$('sheets').querySelectorAll('svg')].forEach((svg, k) => {
      const r = svg.getBoundingClientRect();
      const seen = Math.min(r.bottom, bottom) - Math.max(r.top, top);
      if (seen > most) { most = seen; best = k; }
    });
    return best;
  }
  function practiceDecision() {
    clearRefusal();
    const decision = session.practice(pageInView(), freshSeed());
    if (decision.made) keepLastSettings();
    render();
    if (decision.refusal) refuse(decision.refusal);
    $('note').textContent = decision.note;
    return decision.made && !decision.refusal ? decision : null;
  }
  $('practice-button').addEventListener('click', () => {
    const decision = practiceDecision();
    if (decision) practice.start(decision.address, decision.sheet);
  });
  $('copy-practice-link').addEventListener('click', async () => {
    const decision = practiceDecision();
    if (!decision) return;
    let copied = true;
    try { await navigator.clipboard.writeText(`${location.href.split('#')[0]}#${decision.link}`); } catch { copied = false; }
    $('note').textContent = core.practiceCopiedText(copied, decision.number);
  });

  // An address with settings sets the page to them; with a seed it shows that set. One that
  // cannot be shown exactly is refused, and nothing changes. A practice link opens the pupil's
  // screen instead, without the teacher's controls.
  function openAddress() {
    const text = session.addressToOpen(location.hash.slice(1));
    // The page's own address again (the browser's back from the pupil's screen): its page.
    if (text === null) { practice.close(); render(); return; }
    if (practice.openLink(text)) return;
    clearRefusal();
    const decision = session.openAddress(text);
    render();
    if (decision.refusal) refuse(decision.refusal);
    $('note').textContent = decision.note;
  }
  // A new address pasted into this tab.
  window.addEventListener('hashchange', openAddress);
  window.addEventListener('popstate', openAddress);
  // The form kept on the device, then the address the page was opened at, before the page
  // writes its own: an address that reads wins (a shared link shows its set); one that does
  // not is refused and leaves the form kept.
  restoreForm();
  if (location.hash.length > 1) openAddress(); else render();
  // A practice under way when the page was left is taken up again.
  if ($('practice').hidden) practice.resumeKept();
  // The page is ready once the address's set is drawn (in slices: the page answers meanwhile).
  await drawing;
  // The sheets are drawn as the faces come (their widths are the core's, not the browser's).
  await fontsLoaded;
  document.documentElement.dataset.ready = 'true';
  keepForOffline();
}

start();
