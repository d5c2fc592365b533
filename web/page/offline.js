// Offline and installed: the service worker (sw.js) that keeps the whole site for use
// without a network, and the .dps files the system hands to the installed app.
import { notice } from './page_state.js';
import { loadFiles, kMaxProjectBytes } from './files.js';
import { kPageTick } from './run_loop.js';
import { texts } from './language.js';

export function startOffline() {
  // Browsers allow a worker only on http(s) (and localhost); a page without one still works.
  if ('serviceWorker' in navigator && window.isSecureContext)
    navigator.serviceWorker.register('sw.js').catch(() => {});
}

// Files opened with the installed app: the first circuit among them.
export function startFileHandling() {
  if (!('launchQueue' in window)) return;
  window.launchQueue.setConsumer(async (params) => {
    for (const handle of params.files || []) {
      const file = await handle.getFile();
      if (!/\.dps$/i.test(file.name)) continue;
      if (file.size > kMaxProjectBytes) return notice(texts.tooLarge(file.name, kMaxProjectBytes >> 10));
      const bytes = new Uint8Array(await file.arrayBuffer());
      return notice(loadFiles(file.name, bytes, null, null, { dt: kPageTick }, true));
    }
  });
}
