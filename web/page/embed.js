// The page inside a course page: `?embed=1` shows the schematic and the run buttons (with
// `&editor=1` the program pane too) and no file buttons; and the frame's parent, of any
// origin, drives the simulator by postMessage with the operations of window.ovelsimu.
//
//   parent -> frame: {ovelsimu: ID, op: 'load' | 'ticks' | 'act' | 'state' | 'project' |
//                     'program' | 'tickCount' | 'setSpeed', args: [...]}
//   frame -> parent: {ovelsimu: ID, result} or {ovelsimu: ID, error: text};
//                    once ready: {ovelsimu: 'ready'}
// Only the parent's messages are answered, and only to the parent's origin.
const kOperations = ['load', 'ticks', 'act', 'state', 'project', 'program', 'tickCount', 'setSpeed'];

export function startEmbedMode() {
  const params = new URLSearchParams(location.search);
  if (params.get('embed') !== '1') return;
  document.body.classList.add('embedded');
  if (params.get('editor') === '1') document.body.classList.add('embeddedEditor');
}

export function startEmbedding(ready) {
  const parent = window.parent;
  if (parent === window) return;
  window.addEventListener('message', async (event) => {
    if (event.source !== parent || !event.data || typeof event.data !== 'object') return;
    const { ovelsimu: id, op, args = [] } = event.data;
    if (id === undefined || id === 'ready') return;
    // A parent of no origin (a file opened from disk) can be answered only without one.
    const origin = event.origin === 'null' ? '*' : event.origin;
    const reply = (answer) => parent.postMessage({ ovelsimu: id, ...answer }, origin);
    if (!kOperations.includes(op) || !Array.isArray(args)) return reply({ error: `no operation ${op}` });
    try {
      await ready;
      reply({ result: await window.ovelsimu[op](...args) });
    } catch (err) {
      reply({ error: err.message });
    }
  });
  // Readiness tells nothing about the page's files: any parent may know it.
  ready.then(() => parent.postMessage({ ovelsimu: 'ready' }, '*'));
}
