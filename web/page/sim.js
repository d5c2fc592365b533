// The simulator's WebAssembly module (simulator.js, built from the same library, painters and
// runner session as the native programs) behind a small JavaScript interface. Texts go in
// and out as UTF-8; a file's bytes go in as they are.


export async function OvelSimulator() {
  const M = await OvelModule();
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  const bytesOf = (x) => (typeof x === 'string' ? encoder.encode(x) : new Uint8Array(x));

  // Copies the byte arrays into the module's memory (each NUL-terminated), calls fn with
  // their addresses, and frees them.
  function withBuffers(arrays, fn) {
    const ptrs = arrays.map((a) => {
      if (a === null || a === undefined) return 0;
      const p = M._malloc(a.length + 1);
      M.HEAPU8.set(a, p);
      M.HEAPU8[p + a.length] = 0;
      return p;
    });
    try {
      return fn(...ptrs);
    } finally {
      ptrs.forEach((p) => p && M._free(p));
    }
  }
  const text = (ptr) => M.UTF8ToString(ptr);
  const call = (name, ...texts) =>
    withBuffers(texts.map((t) => (t === null || t === undefined ? null : bytesOf(t))),
                (...ptrs) => text(M['_' + name](...ptrs)));

  return {
    // The module itself, for the page's other bindings (palette.js).
    module: M,
    // {loaded, error}: see ovel_load.
    load(projectName, project, programName, program, { clock = '', sound = true, dt = 0.01 } = {}) {
      const p = bytesOf(project);
      const q = program === null || program === undefined ? null : bytesOf(program);
      return JSON.parse(withBuffers(
        [encoder.encode(projectName), p, encoder.encode(programName), q, encoder.encode(clock)],
        (pn, pd, qn, qd, c) => text(M._ovel_load(pn, pd, p.length, qn, qd, q ? q.length : 0, c,
                                                 sound ? 1 : 0, dt))));
    },
    ticks: (n) => text(M._ovel_ticks(n)),
    tickCount: () => M._ovel_tick_count(),
    act: (action) => call('ovel_act', action),
    state: () => JSON.parse(text(M._ovel_state())),
    buttons: () => JSON.parse(text(M._ovel_buttons())),
    setProgram: (program) => call('ovel_set_program', program),
    decodeProgram(bytes) {
      const b = bytesOf(bytes);
      return JSON.parse(withBuffers([b], (p) => text(M._ovel_decode_program(p, b.length))));
    },
    takeMessages: () => JSON.parse(text(M._ovel_take_messages())),
    takeSounds: () => JSON.parse(text(M._ovel_take_sounds())),
    projectBytes() {
      const p = M._ovel_project_text();
      return M.HEAPU8.slice(p, p + M._ovel_bytes_size());
    },
    // The drawing commands of the view: {nums: Float64Array, strings: [...]}, valid until
    // the next call.
    paint(width, height, zoom, originX, originY) {
      const lists = new Int32Array(M.HEAPU8.buffer, M._ovel_paint(width, height, zoom, originX, originY), 4);
      const nums = new Float64Array(M.HEAPU8.buffer, lists[0], lists[1]);
      const strings = decoder.decode(M.HEAPU8.subarray(lists[2], lists[2] + lists[3])).split('\0');
      return { nums, strings };
    },
    // A tune's Standard MIDI File (empty when nothing sounds).
    tuneSmf(music) {
      const p = withBuffers([bytesOf(music)], (m) => M._ovel_tune_smf(m));
      return M.HEAPU8.slice(p, p + M._ovel_tune_smf_size());
    },
    pictureArea: () => JSON.parse(text(M._ovel_picture_area())),
    pictureSvg: (i) => text(M._ovel_picture_svg(i)),
    bodyRect: (index) => JSON.parse(text(M._ovel_body_rect(index))),
    cursorAt: (x, y) => M._ovel_cursor_at(x, y) !== 0,
    handDown: (x, y) => M._ovel_hand_down(x, y) !== 0,
    handMove: (x, y) => M._ovel_hand_move(x, y),
    handUp: (x, y) => M._ovel_hand_up(x, y),
  };
}
