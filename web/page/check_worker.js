// Checking with a scenario away from the page: a run a scenario lets go on for long (a
// wait with a large tick limit) keeps this worker busy, not the page, and the page can end
// it. The worker has the simulator's module of its own and answers each message
// {scenarioName, scenario, project, program} with what ovel_check gives (with `fault` when
// the module failed and must not be used again).
/* global OvelModule */
importScripts('simulator.js');
const loading = OvelModule();
const encoder = new TextEncoder();

self.onmessage = async (event) => {
  const M = await loading;
  const { scenarioName, scenario, project, program } = event.data;
  const arrays = [encoder.encode(scenarioName), encoder.encode(scenario), new Uint8Array(project),
                  program === null ? null : encoder.encode(program)];
  const ptrs = arrays.map((a) => {
    if (!a) return 0;
    const p = M._malloc(a.length + 1);
    M.HEAPU8.set(a, p);
    M.HEAPU8[p + a.length] = 0;
    return p;
  });
  try {
    self.postMessage(JSON.parse(M.UTF8ToString(M._ovel_check(ptrs[0], ptrs[1], ptrs[2], arrays[2].length, ptrs[3]))));
  } catch (err) {
    // The simulator failed (it ran out of memory, say): said as the check's error.
    self.postMessage({ error: String(err && err.message ? err.message : err), fault: true });
  } finally {
    ptrs.forEach((p) => p && M._free(p));
  }
};
