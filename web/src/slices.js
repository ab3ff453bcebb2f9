// Long work in slices, so that the page never stops answering: the work is a count of steps
// (drawing one sheet is one step), run a slice at a time, each slice ending once it has taken
// `budget` milliseconds or run a phase's `most` steps; between slices the browser draws what
// changed and the progress, and takes clicks (such as キャンセル). The first slice runs at
// once and may take `first` milliseconds, so that short work (a sheet, a few sheets) is done
// before the call returns, as it was before it was sliced.

// Until the browser has had its turn: its next task (setTimeout is not slowed down while the
// page is in front, and lets it draw a frame that is due).
const browsersTurn = () => new Promise((resolve) => setTimeout(resolve, 0));

// A piece of work under way, in phases run one after the other, each {count, step(k), most}:
// `most` bounds the steps of a slice where each step leaves the browser work to do (such as
// laying out what the step put in the page). `done` resolves to true when every step has run,
// false when it was cancelled (cancel() stops it before its next step). `progress(done, total)`
// is told the steps done over all phases after each slice.
export class Slices {
  constructor(phases, { budget = 20, first = 50, progress = () => {} } = {}) {
    this.cancelled = false;
    this.done = this.#run(phases, budget, first, progress);
  }

  cancel() { this.cancelled = true; }

  async #run(phases, budget, first, progress) {
    const total = phases.reduce((sum, phase) => sum + phase.count, 0);
    let done = 0;
    let sliceStart = performance.now();
    let limit = first;
    let inSlice = 0;
    for (const { count, step, most = Infinity } of phases) {
      inSlice = 0;
      for (let k = 0; k < count; ++k) {
        if (this.cancelled) return false;
        step(k);
        ++done;
        ++inSlice;
        if (done < total && (performance.now() - sliceStart >= limit || inSlice >= most)) {
          progress(done, total);
          await browsersTurn();
          sliceStart = performance.now();
          limit = budget;
          inSlice = 0;
        }
      }
    }
    if (this.cancelled) return false;
    progress(total, total);
    return true;
  }
}
