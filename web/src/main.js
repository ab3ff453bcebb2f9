// The page's wiring: the controls tell the core what the teacher did and show what it answers.
// Rules, counts, texts, the address's reading and the sheet's layout all come from the core
// (hakorune-core); this file only moves values between it and the page.
import createHakorune from 'hakorune-core';
import { sheetSvg } from './sheet_svg.js';
import { Slices } from './slices.js';
// The PDF library is not in this script: it is unpacked and compiled when first asked for.
import { pdfSupported, preparePdf, writePdf } from './pdf_library.js';

const LAST_SETTINGS = 'hakorune.lastSettings';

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
  const form = new core.Form();

  const $ = (id) => document.getElementById(id);
  const radios = (name) => [...document.querySelectorAll(`input[name="${name}"]`)];
  const rangeFields = ['first-min', 'first-max', 'second-min', 'second-max', 'answer-min', 'answer-max'].map($);
  const units = core.units();
  // What the sheets area shows: the settings, sheets, key placement and seed it was drawn from.
  let drawn = null;
  let working = false;

  function show() {
    const s = form.state();
    const check = (name, chosen) => radios(name).forEach((r, i) => { r.checked = i === chosen; });
    check('operation', s.operation);
    check('carry', s.carryMode);
    check('three', s.threeTermKind);
    check('count', s.count);
    radios('fixing').forEach((box, i) => { box.checked = s.fixing[i]; });
    $('ranges').disabled = !s.rangesEnabled;
    $('sign').textContent = s.operatorSign;
    $('preview').disabled = !s.previewEnabled;
    $('make').disabled = !s.previewEnabled;
    $('download').disabled = !s.previewEnabled || working;
    const line = form.countLine(rangeFields.map((f) => f.value));
    $('count-line').textContent = line.text;
    $('count-line').classList.toggle('warn', line.warn);
  }

  function refuse(text, field) {
    $('refusal').textContent = text;
    field?.focus();
  }
  const clearRefusal = () => { $('refusal').textContent = ''; };
  const answersChosen = () => radios('answers').findIndex((r) => r.checked);

  // The fields as "プレビュー" reads them: {settings} or {refusal: {field, text}}, field the
  // index of the text refused among the six ranges and the sheet number.
  const settingsFields = [...rangeFields, $('number')];
  const fieldsRead = () => form.readSettings(settingsFields.map((f) => f.value));
  // The settings the fields hold now, or null while one holds no number.
  function settingsNow() {
    const read = fieldsRead();
    return read.settings && form.problemCount() !== 0 ? { ...read.settings, ...sheetForm() } : null;
  }

  // The address keeps the settings and the set: while the sheets shown are those of the
  // settings, their count, keys and seed; otherwise what the class-set fields say, no seed.
  function keepLink() {
    const settings = settingsNow();
    if (!settings) return;
    const shown = drawn && JSON.stringify(drawn.settings) === JSON.stringify(settings) ? drawn : null;
    const sheets = shown ? shown.sheets : core.readClassSet($('sheet-count').value, $('first-number').value).sheets;
    if (sheets === undefined) return;
    const link = shown ? core.linkOf(settings, sheets, shown.answers, shown.seed)
                       : core.linkOf(settings, sheets, answersChosen(), '');
    // Written only when it changes: an address just opened already says it.
    if (link !== null && location.hash !== `#${link}`) history.replaceState(null, '', `#${link}`);
  }
  // The class-set fields changed: the sheets shown are no longer what they say.
  function setChanged() {
    drawn = null;
    keepLink();
  }

  function changed() {
    clearRefusal();
    show();
    keepLink();
  }

  // The sheet's form: where the blank goes (the core's choices, in its order) and the score box.
  const blankChoices = core.blankChoices();
  for (const choice of blankChoices) {
    const label = document.createElement('label');
    const input = document.createElement('input');
    Object.assign(input, { type: 'radio', name: 'blank', value: String(choice.code), checked: choice.code === 0 });
    label.append(input, choice.caption);
    $('blank-note').before(label);
  }
  $('blank-note').textContent = core.blankNote();
  const sheetForm = () => ({
    blankPlace: blankChoices[Math.max(0, radios('blank').findIndex((r) => r.checked))].code,
    scoreBox: $('score-box').checked,
  });
  radios('blank').forEach((r) => r.addEventListener('change', changed));
  $('score-box').addEventListener('change', changed);

  radios('operation').forEach((r, i) => r.addEventListener('change', () => { form.chooseOperation(i); changed(); }));
  radios('carry').forEach((r, i) => r.addEventListener('change', () => { form.chooseCarry(i); changed(); }));
  radios('three').forEach((r, i) => r.addEventListener('change', () => { form.chooseKind(i); changed(); }));
  radios('count').forEach((r, i) => r.addEventListener('change', () => { form.chooseCount(i); changed(); }));
  radios('fixing').forEach((box, i) => box.addEventListener('change', () => { form.setFixing(i, box.checked); changed(); }));
  radios('answers').forEach((r) => r.addEventListener('change', setChanged));
  rangeFields.forEach((f) => f.addEventListener('input', () => { show(); keepLink(); }));
  $('number').addEventListener('input', () => { $('first-number').value = $('number').value; keepLink(); });
  $('first-number').addEventListener('input', () => { $('number').value = $('first-number').value; keepLink(); });
  $('sheet-count').addEventListener('input', setChanged);

  // Sets the page as clicking would: the choices, and the fields the settings carry.
  function apply(settings, { setsRanges = true, setsCount = true, setsNumber = true, setsScoreBox = true } = {}) {
    form.applyChoices(settings, setsCount);
    radios('blank').forEach((r, i) => { r.checked = blankChoices[i].code === settings.blankPlace; });
    if (setsScoreBox) $('score-box').checked = settings.scoreBox;
    if (setsRanges) {
      [settings.firstMin, settings.firstMax, settings.secondMin, settings.secondMax, settings.answerMin, settings.answerMax]
        .forEach((n, k) => { rangeFields[k].value = String(n); });
    }
    if (setsNumber) $('number').value = $('first-number').value = String(settings.problemNumber);
  }

  for (const [i, unit] of units.entries()) {
    const option = document.createElement('option');
    option.value = String(i);
    option.textContent = unit.caption;
    $('unit').append(option);
  }
  $('unit').addEventListener('change', () => {
    const unit = units[Number($('unit').value)];
    if (!unit) return;
    apply(unit.settings, unit);
    changed();
  });

  // The last settings, kept in the browser as the settings text; an entry that does not read
  // is ignored.
  function lastSettings() {
    try {
      const texts = JSON.parse(localStorage.getItem(LAST_SETTINGS) ?? 'null');
      return texts && typeof texts === 'object' ? core.settingsFromTexts(texts) : null;
    } catch {
      return null;
    }
  }
  function keepLastSettings(settings) {
    try {
      localStorage.setItem(LAST_SETTINGS, JSON.stringify(Object.fromEntries(core.settingsToTexts(settings))));
    } catch { /* storage refused (private mode, file:// in some browsers): nothing kept */ }
    $('last').disabled = false;
  }
  $('last').disabled = lastSettings() === null;
  $('last').addEventListener('click', () => {
    const last = lastSettings();
    $('last').disabled = last === null;
    if (last) { apply(core.lastSettingsPreset(last)); changed(); }
  });

  // The settings as "プレビュー" reads them, or null after showing the first field's refusal:
  // the six ranges in order, then the sheet number. Nothing else changes.
  function readSettings() {
    const read = fieldsRead();
    if (read.refusal) { refuse(read.refusal.text, settingsFields[read.refusal.field]); return null; }
    return settingsNow();
  }

  // A 64-bit seed from the browser's random source, in decimal.
  function freshSeed() {
    const words = crypto.getRandomValues(new Uint32Array(2));
    return ((BigInt(words[0]) << 32n) | BigInt(words[1])).toString();
  }

  // Long work under way (drawing a set, writing a PDF): its progress and キャンセル shown, one
  // at a time; new work cancels the drawing under way.
  let job = null;
  function startJob(slices, label) {
    job?.cancel();
    job = slices;
    $('pdf-progress').setAttribute('aria-label', $('pdf-progress').dataset[label]);
    $('pdf-progress').value = 0;
    $('working').hidden = false;
    slices.done.finally(() => {
      if (job !== slices) return;
      job = null;
      $('working').hidden = true;
    });
    return slices.done;
  }
  const progressShown = (done, total) => { $('pdf-progress').value = done / total; };

  // Draws the set the core makes from these and shows its pages, a sheet at a time in slices
  // (what was shown stays until every page is drawn; cancelled, it stays); a set of more pages
  // than the page draws is refused before anything is drawn. (The last settings are those the
  // teacher drew with, not those an address brought.)
  async function draw(settings, sheets, answers, seed) {
    const set = core.makeClassSet(settings, sheets, seed, answers);
    try {
      const refusal = core.drawRefusal(set.pageCount());
      if (refusal !== null) {
        refuse(refusal, $('sheet-count'));
        return;
      }
      // The pages drawn, then put in the page a few at a time (each is laid out in the frame
      // after); cancelled while they go in, the pages shown before come back.
      const pages = [];
      const before = [...$('sheets').children];
      const drawing = new Slices([
        { count: set.pageCount(), step: (k) => pages.push(sheetSvg(set.page(k))) },
        { count: set.pageCount(), most: 8, step: (k) => { if (k === 0) $('sheets').replaceChildren(); $('sheets').append(pages[k]); } },
      ], { progress: progressShown });
      if (!await startJob(drawing, 'sheets')) {
        if ($('sheets').children.length !== before.length || $('sheets').firstElementChild !== before[0]) $('sheets').replaceChildren(...before);
        return;
      }
      // Where the sheets are below the form (a narrow screen), the first comes into view.
      if (getComputedStyle($('sheets')).position !== 'sticky') pages[0].scrollIntoView({ block: 'start' });
      $('sheets').dataset.seed = seed;
      drawn = { settings, sheets, answers, seed };
      $('print').disabled = false;
      keepLink();
    } finally {
      set.delete();
    }
  }

  $('preview').addEventListener('click', () => {
    clearRefusal();
    const settings = readSettings();
    if (!settings) return;
    keepLastSettings(settings);
    draw(settings, 1, 0, freshSeed());
  });
  // The settings and the class-set fields read for まとめて作る and PDFをダウンロード, the
  // settings kept as the last ones; null when something was refused (and said).
  const readClassSet = () => {
    clearRefusal();
    const settings = readSettings();
    if (!settings) return null;
    const read = core.readClassSet($('sheet-count').value, $('first-number').value);
    if (read.refusal) {
      refuse(read.refusal.text, read.refusal.field === 'sheets' ? $('sheet-count') : $('first-number'));
      return null;
    }
    keepLastSettings(settings);
    return { settings, sheets: read.sheets };
  };
  $('make').addEventListener('click', () => {
    const chosen = readClassSet();
    if (!chosen) return;
    draw(chosen.settings, chosen.sheets, answersChosen(), freshSeed());
  });
  $('print').addEventListener('click', () => window.print());

  // PDFをダウンロード: the class set made from the fields into a PDF file in the page, with
  // progress and a way to stop.
  $('cancel').addEventListener('click', () => job?.cancel());
  // The library is unpacked while the teacher fills in the set, not after the click.
  for (const type of ['focusin', 'pointerdown']) $('class-set').addEventListener(type, preparePdf, { once: true });
  $('download').addEventListener('click', async () => {
    if (!pdfSupported()) { refuse(core.pdfUnsupportedRefusal()); return; }
    const chosen = readClassSet();
    if (!chosen) return;
    const { settings, sheets } = chosen;
    const answers = answersChosen();
    const seed = freshSeed();
    const set = core.makeClassSet(settings, sheets, seed, answers);
    working = true;
    show();
    // The PDF writer slices its own work; this job only carries its progress and キャンセル.
    const writing = { cancelled: false, cancel() { this.cancelled = true; } };
    let finish;
    writing.done = new Promise((resolve) => { finish = resolve; });
    startJob(writing, 'pdf');
    try {
      const bytes = await writePdf(set.pageCount(), (k) => set.page(k), fontBytes, (done, total) => {
        progressShown(done, total);
        return !writing.cancelled;
      });
      if (bytes === null) return;
      const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/pdf' }));
      a.download = core.suggestedFileName(settings.problemNumber, sheets);
      $('class-set').dataset.seed = seed;
      a.click();
      setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    } finally {
      set.delete();
      finish(!writing.cancelled);
      working = false;
      show();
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
  $('copy-link').addEventListener('click', async () => {
    keepLink();
    try { await navigator.clipboard.writeText(location.href); } catch { /* no clipboard here: the address bar has it */ }
  });

  // An address with settings sets the page to them; with a seed it draws that set. One that
  // does not read is refused like a field, and nothing changes.
  const fragment = location.hash.slice(1);
  if (fragment) {
    let text = fragment;
    try { text = decodeURIComponent(fragment); } catch { /* read as it is, and refused */ }
    const link = core.readLink(text);
    if (link.refusal !== undefined) {
      show();
      refuse(link.refusal);
    } else {
      apply(link.settings);
      $('sheet-count').value = String(link.sheets);
      radios('answers').forEach((r, i) => { r.checked = i === link.answers; });
      show();
      if (link.seed) await draw(link.settings, link.sheets, link.answers, link.seed);
    }
  } else {
    show();
  }
  // The sheets are drawn as the faces come (their widths are the core's, not the browser's).
  await fontsLoaded;
  document.documentElement.dataset.ready = 'true';
}

start();
