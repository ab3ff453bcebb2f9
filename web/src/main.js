// The page's wiring: the controls tell the core what the teacher did and show what it answers.
// Rules, counts, texts and the sheet's layout all come from the core (hakorune-core).
import createHakorune from 'hakorune-core';
import { sheetSvg } from './sheet_svg.js';

async function start() {
  const core = await createHakorune();
  const form = new core.Form();

  const $ = (id) => document.getElementById(id);
  const radios = (name) => [...document.querySelectorAll(`input[name="${name}"]`)];
  const rangeIds = ['first-min', 'first-max', 'second-min', 'second-max', 'answer-min', 'answer-max'];
  const rangeFields = rangeIds.map($);
  const units = core.units();

  // Shows the core's state of the choices, the count line and what may be pressed.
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
    const line = form.countLine(rangeFields.map((f) => f.value));
    $('count-line').textContent = line.text;
    $('count-line').classList.toggle('warn', line.warn);
  }

  function clearRefusal() { $('refusal').textContent = ''; }

  radios('operation').forEach((r, i) => r.addEventListener('change', () => { form.chooseOperation(i); clearRefusal(); show(); }));
  radios('carry').forEach((r, i) => r.addEventListener('change', () => { form.chooseCarry(i); clearRefusal(); show(); }));
  radios('three').forEach((r, i) => r.addEventListener('change', () => { form.chooseKind(i); clearRefusal(); show(); }));
  radios('count').forEach((r, i) => r.addEventListener('change', () => { form.chooseCount(i); clearRefusal(); show(); }));
  radios('fixing').forEach((box, i) => box.addEventListener('change', () => { form.setFixing(i, box.checked); clearRefusal(); show(); }));
  rangeFields.forEach((f) => f.addEventListener('input', show));

  for (const [i, unit] of units.entries()) {
    const option = document.createElement('option');
    option.value = String(i);
    option.textContent = unit.caption;
    $('unit').append(option);
  }
  $('unit').addEventListener('change', () => {
    const unit = units[Number($('unit').value)];
    if (!unit) return;
    form.applyChoices(unit.settings, unit.setsCount);
    if (unit.setsRanges) {
      const s = unit.settings;
      [s.firstMin, s.firstMax, s.secondMin, s.secondMax, s.answerMin, s.answerMax]
        .forEach((n, k) => { rangeFields[k].value = String(n); });
    }
    if (unit.setsNumber) $('number').value = String(unit.settings.problemNumber);
    clearRefusal();
    show();
  });

  // The settings as "プレビュー" reads them, or the first field's refusal: the six ranges in
  // order, then the sheet number. A refused field keeps the focus; nothing else changes.
  function readSettings() {
    const fields = [...rangeFields, $('number')];
    for (const field of fields) {
      const refusal = core.refusalOf(field.value);
      if (refusal !== null) {
        $('refusal').textContent = refusal;
        field.focus();
        return null;
      }
    }
    const [firstMin, firstMax, secondMin, secondMax, answerMin, answerMax, problemNumber] =
      fields.map((f) => core.readNumber(f.value));
    return { ...form.choicesInEffect(), firstMin, firstMax, secondMin, secondMax, answerMin, answerMax,
             problemCount: 10 * form.state().count + 10, problemNumber };
  }

  // A 64-bit seed from the browser's random source, in decimal.
  function freshSeed() {
    const words = crypto.getRandomValues(new Uint32Array(2));
    return ((BigInt(words[0]) << 32n) | BigInt(words[1])).toString();
  }

  function preview() {
    clearRefusal();
    const settings = readSettings();
    if (!settings) return;
    const seed = freshSeed();
    const set = core.makeClassSet(settings, 1, seed, 0);
    try {
      const sheets = $('sheets');
      sheets.replaceChildren(sheetSvg(set.page(0)));
      sheets.dataset.seed = seed;
      $('print').disabled = false;
    } finally {
      set.delete();
    }
  }

  $('preview').addEventListener('click', preview);
  $('print').addEventListener('click', () => window.print());

  show();
  document.documentElement.dataset.ready = 'true';
}

start();
