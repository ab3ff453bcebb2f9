// Served over http(s) from the folder tools/web serves (build/web/site), the page keeps itself
// for use with the network off: it registers the worker beside it (sw.js, written by
// web/site.mjs), which keeps the page, its manifest and its icons after the first visit.
// Opened from disk (file://) there is no worker to have, and nothing is asked of the browser.
export function keepForOffline() {
  if (location.protocol !== 'http:' && location.protocol !== 'https:') return;
  if (!('serviceWorker' in navigator)) return;  // an insecure address, or a browser without workers
  // Refused (served without its worker, a private window): the page works as it does online.
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
