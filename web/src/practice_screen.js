// The pupil's practice screen, wired: the pad's taps and the keyboard in, with the time since the
// problem was shown; what the core's practice (hakorune-core's Practice) answers, shown. The
// marks, the words, the pauses, the clock's text, the result, the record and the practices that
// follow are all the core's.
import { keepName, openRecords, recordTexts, saveRecord, storedName } from './records.js';

export function practiceScreen(core, { freshSeed, onBack }) {
  const $ = (id) => document.getElementById(id);
  const practice = new core.Practice();
  const texts = core.practiceTexts();

  // The words on the screen's keys and buttons.
  $('practice-title').textContent = texts.title;
  $('result-title').textContent = texts.resultTitle;
  $('wrong-title').textContent = texts.wrongList;
  $('erase-key').textContent = texts.eraseKey;
  $('answer-key').textContent = texts.answerKey;
  $('minus-key').setAttribute('aria-label', texts.minusKey);
  $('box-label').textContent = texts.entry;
  $('clock').setAttribute('aria-label', texts.clock);
  $('retry-wrong').textContent = texts.retryWrong;
  $('retry-all').textContent = texts.retryAll;
  for (const id of ['weak-run', 'weak-result']) $(id).textContent = texts.weak;
  for (const id of ['practice-back', 'practice-back-result']) $(id).textContent = texts.back;
  $('practice-name-label').textContent = texts.name;
  $('records-result').textContent = texts.records;
  $('weak-ask-text').textContent = texts.weakAsk;
  $('weak-ask-yes').textContent = texts.weakAskYes;
  $('weak-ask-no').textContent = texts.weakAskNo;
  $('practice-why').querySelector('summary').textContent = texts.forTeacher;

  let shownAt = 0;      // when the problem now answered was shown (or 「もういちど」 said)
  let pause = null;     // the answered problem shown with its mark, before the next comes
  let clock = null;
  let clockHidden = false;

  // ---- Drawing out ----

  // Each mark is said in the status region as a new text, so that it is announced even when
  // the words are the same as the last.
  function say(text, mark) {
    const status = $('practice-status');
    status.replaceChildren(document.createTextNode(text));
    status.dataset.mark = mark ?? '';
  }
  // The status as the core has it now: emptied once the problem it spoke of is gone.
  function sayStatus(v) {
    if (v.status === '' && $('practice-status').textContent !== '') {
      $('practice-status').replaceChildren();
      $('practice-status').dataset.mark = '';
    }
  }
  // A new problem, said to a screen reader.
  function sayProblem(v) {
    $('practice-said').replaceChildren(document.createTextNode(v.said));
  }

  function paintProblem(problem) {
    $('problem').hidden = false;
    $('grid').hidden = true;
    $('before').textContent = problem.before;
    $('after').textContent = problem.after;
    $('box').textContent = problem.box;
    $('box').classList.toggle('wrong', problem.mark === 'wrong');
    $('maru').hidden = problem.mark !== 'right';
  }

  // Cell k of the grid's table, where the core places it (its heads are row 0 and column 0).
  function cellAt(k, size) {
    const place = core.gridCellPlace(k, size);
    return $('grid').rows[place.row]?.cells[place.column];
  }

  // The grid: the heads, and each cell as the core shows it; built once per practice, its
  // cells' texts and states written as they change.
  let gridSize = 0;
  function paintGrid(grid) {
    $('problem').hidden = true;
    const table = $('grid');
    table.hidden = false;
    if (gridSize !== grid.size || !table.rows.length) {
      gridSize = grid.size;
      table.className = `size-${grid.size}`;
      const head = document.createElement('tr');
      const corner = document.createElement('th');
      corner.textContent = grid.sign;
      head.append(corner, ...grid.columnHeads.map((n) => Object.assign(document.createElement('th'), { scope: 'col', textContent: String(n) })));
      const rows = grid.rowHeads.map((n) => {
        const tr = document.createElement('tr');
        tr.append(Object.assign(document.createElement('th'), { scope: 'row', textContent: String(n) }));
        for (let c = 0; c < grid.size; ++c) tr.append(document.createElement('td'));
        return tr;
      });
      table.replaceChildren(head, ...rows);
    }
    grid.cells.forEach((cell, k) => {
      const td = cellAt(k, grid.size);
      if (td.textContent !== cell.text) td.textContent = cell.text;
      if (td.getAttribute('aria-label') !== cell.name) td.setAttribute('aria-label', cell.name);
      if (td.dataset.state !== cell.state) {
        td.dataset.state = cell.state;
        if (cell.state === 'current') td.setAttribute('aria-current', 'true'); else td.removeAttribute('aria-current');
      }
    });
  }

  function paintEntry() {
    const v = practice.view();
    sayStatus(v);
    if (v.grid) {
      const td = cellAt(v.current, v.grid.size);
      if (td) td.textContent = v.entry;
    } else {
      $('box').textContent = v.entry;
    }
  }

  // The problem to answer now, or the result when none is left.
  function paintCurrent() {
    const v = practice.view();
    if (v.done) { finish(); return; }
    $('minus-key').hidden = !v.takesMinus;
    $('practice-progress').textContent = v.progress;
    if (v.grid) paintGrid(v.grid); else paintProblem(v.problem);
    sayStatus(v);
    sayProblem(v);
    shownAt = performance.now();
  }

  function tick() {
    if (!clockHidden) $('clock').textContent = practice.clockText(pause ? 0 : performance.now() - shownAt);
  }
  function startClock() {
    clearInterval(clock);
    clock = setInterval(tick, 250);
  }
  function stopClock() { clearInterval(clock); clock = null; }

  function endPause() {
    clearTimeout(pause);
    pause = null;
    practice.showNext();
    paintCurrent();
  }

  // ---- The practice under way, kept on this device ----
  // Kept at each answer and whenever the page may go (a reload, the tab closed), under the
  // address the page was opened at; taken up again when the page opens there.
  const progressKey = 'hakorune.practice';
  function keep(sinceShown) {
    try {
      const text = practice.progressText(location.hash, sinceShown);
      if (text) localStorage.setItem(progressKey, text); else localStorage.removeItem(progressKey);
    } catch { /* storage refused: the practice goes on, unkept */ }
  }
  function forget() {
    try { localStorage.removeItem(progressKey); } catch { /* nothing kept */ }
  }
  function keepNow() {
    if (!$('practice').hidden && !$('practice-run').hidden) keep(pause ? 0 : performance.now() - shownAt);
  }
  window.addEventListener('pagehide', keepNow);
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') keepNow(); });
  // The practice kept at this address, taken up where it was: its answers, and its problem
  // shown as long as it had been. Whether there was one.
  function resume() {
    let text = null;
    try { text = localStorage.getItem(progressKey); } catch { return false; }
    if (!text) return false;
    const since = practice.resume(text, location.hash);
    if (since === null) return false;
    begin();
    shownAt = performance.now() - since;
    keep(since);
    tick();
    return true;
  }

  // ---- Events in ----

  function press(key) {
    if ($('practice-run').hidden) return;
    if (pause) endPause();
    if (!$('practice-run').hidden && practice.key(key)) paintEntry();
  }

  function answer() {
    if ($('practice-run').hidden) return;
    if (pause) { endPause(); return; }
    const marked = practice.answer(performance.now() - shownAt);
    if (!marked) return;
    keep(0);
    if (marked.mark === 'again') {
      say(marked.status, marked.mark);
      paintEntry();
      shownAt = performance.now();
      return;
    }
    const v = practice.view();
    if (v.grid) {
      paintGrid(v.grid);
      say(marked.status, marked.mark);
      if (v.done) finish(); else { $('practice-progress').textContent = v.progress; sayProblem(v); shownAt = performance.now(); }
      return;
    }
    paintProblem(marked.answered);
    say(marked.status, marked.mark);
    pause = setTimeout(endPause, marked.pauseMs);
  }

  for (const key of document.querySelectorAll('#pad .key')) key.addEventListener('click', () => press(key.dataset.key));
  $('answer-key').addEventListener('click', answer);
  document.addEventListener('keydown', (e) => {
    if ($('practice').hidden || $('practice-run').hidden || e.ctrlKey || e.metaKey || e.altKey || e.isComposing) return;
    // A question open, or a field (the name), takes its own keys; Enter on a focused button
    // presses that button.
    if ($('weak-ask').open || (e.target instanceof Element && e.target.closest('input, select, textarea'))) return;
    if (e.key === 'Enter' && e.target instanceof Element && e.target.closest('button')) return;
    let handled = true;
    if (/^[0-9]$/.test(e.key) || e.key === '-') press(e.key);
    else if (e.key === 'Backspace') press('erase');
    else if (e.key === 'Enter') answer();
    else handled = false;
    if (handled) e.preventDefault();
  });
  $('hide-clock').addEventListener('click', () => {
    clockHidden = !clockHidden;
    $('clock').hidden = clockHidden;
    $('hide-clock').textContent = clockHidden ? texts.showClock : texts.hideClock;
    tick();
  });

  // The practice done: stored on this device, and its result shown.
  async function finish() {
    forget();
    stopClock();
    clearTimeout(pause);
    pause = null;
    const result = practice.result();
    $('score').textContent = result.score;
    $('result-time').textContent = result.time;
    $('wrongs').replaceChildren(...result.wrongs.map((text) => Object.assign(document.createElement('li'), { textContent: text })));
    $('wrong-title').hidden = !result.hasWrong;
    $('retry-wrong').hidden = !result.hasWrong;
    const name = storedName();
    const record = practice.recordJson(Date.now(), name);
    let stored = [record];
    try {
      await saveRecord(record);
      stored = await recordTexts();
    } catch { /* storage refused (private mode): the result is shown, nothing kept */ }
    $('best').textContent = practice.bestText(stored);
    $('practice-run').hidden = true;
    $('practice-result').hidden = false;
    $('practice').dataset.state = 'result';
    $('result-title').focus();
  }

  function begin() {
    gridSize = 0;
    $('grid').replaceChildren();
    $('practice-refusal').textContent = '';
    $('practice-result').hidden = true;
    $('practice-run').hidden = false;
    $('practice').dataset.state = 'run';
    $('practice-status').replaceChildren();
    clockHidden = false;
    $('clock').hidden = false;
    $('hide-clock').textContent = texts.hideClock;
    paintCurrent();
    tick();
    startClock();
    keep(0);
  }

  // A practice begun from the result: the focus on its first problem, where the result's
  // button was.
  function focusProblem() {
    const v = practice.view();
    (v.grid ? $('grid') : $('problem')).focus();
  }
  $('retry-wrong').addEventListener('click', () => { practice.retry(true); begin(); focusProblem(); });
  $('retry-all').addEventListener('click', () => { practice.retry(false); begin(); focusProblem(); });
  async function weak() {
    clearTimeout(pause);
    pause = null;
    let stored = [];
    try { stored = await recordTexts(); } catch { /* nothing stored to read */ }
    const note = practice.weak(stored, freshSeed());
    $('practice-note').textContent = note ?? '';
    begin();
  }
  $('weak-result').addEventListener('click', async () => { await weak(); focusProblem(); });
  // In the middle of a practice, にがて asks first when it would throw answers away; つづける,
  // first in focus, keeps the practice.
  $('weak-run').addEventListener('click', () => {
    if (!practice.view().weakAsks) { weak(); return; }
    $('weak-ask').showModal();
    $('weak-ask-no').focus();
  });
  $('weak-ask-no').addEventListener('click', () => $('weak-ask').close());
  $('weak-ask-yes').addEventListener('click', () => { $('weak-ask').close(); weak(); });
  // The name, as きろく keeps it (it may have changed there).
  const showName = () => { $('practice-name').value = storedName(); };
  $('practice-name').addEventListener('input', () => keepName($('practice-name').value));
  $('practice-name').addEventListener('focus', showName);
  $('records-result').addEventListener('click', () => openRecords(core));

  // The tab's title while the pupil's screen is up: 「れんしゅう」.
  let teacherTitle = null;
  function show(fromTeacher) {
    teacherTitle ??= document.title;
    document.title = texts.title;
    document.body.classList.add('practising');
    $('tool').hidden = true;
    $('practice').hidden = false;
    for (const id of ['practice-back', 'practice-back-result']) $(id).hidden = !fromTeacher;
    showName();
  }
  function leave() {
    forget();
    stopClock();
    clearTimeout(pause);
    pause = null;
    document.body.classList.remove('practising');
    if (teacherTitle !== null) document.title = teacherTitle;
    teacherTitle = null;
    if ($('weak-ask').open) $('weak-ask').close();
    $('practice').hidden = true;
    $('tool').hidden = false;
    delete $('practice').dataset.state;
  }
  for (const id of ['practice-back', 'practice-back-result']) $(id).addEventListener('click', () => { leave(); onBack(); });

  return {
    // The teacher's page is the address now (the browser's back, say): the pupil's screen goes.
    close() {
      if ($('practice').hidden) return false;
      leave();
      return true;
    },
    // The practice kept at the teacher's address the page opened at, taken up again: whether
    // there was one.
    resumeKept() {
      if (!resume()) return false;
      show(true);
      $('practice-note').textContent = '';
      $('practice-why').hidden = true;
      return true;
    },
    // An address opened: whether it is a practice link (then shown: its practice, or why not).
    openLink(fragment) {
      const opened = practice.openLink(fragment);
      if (!opened.practice) {
        if (!$('practice').hidden) leave();
        return false;
      }
      show(false);
      $('practice-note').textContent = '';
      $('practice-why').hidden = !opened.why;
      $('practice-why').querySelector('p').textContent = opened.why ?? '';
      if (!opened.refusal && resume()) return true;
      if (opened.refusal) {
        stopClock();
        $('practice-run').hidden = true;
        $('practice-result').hidden = true;
        $('practice-refusal').textContent = opened.refusal;
        $('practice').dataset.state = 'refused';
      } else {
        begin();
      }
      return true;
    },
    // The teacher's れんしゅう: sheet `sheet` of the set the address says.
    start(address, sheet) {
      if (!practice.start(address, sheet)) return false;
      // An entry of its own in the history: the browser's back returns to the teacher's page.
      history.pushState({ practice: true }, '', location.href);
      show(true);
      $('practice-note').textContent = '';
      $('practice-why').hidden = true;
      begin();
      $('answer-key').focus();
      return true;
    },
  };
}
