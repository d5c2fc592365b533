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
    // Watching the run (web_watch.cpp).
    watch: () => JSON.parse(text(M._ovel_watch())),
    setBreakpoints: (program, rows) => JSON.parse(call('ovel_set_breakpoints', program, JSON.stringify(rows))),
    programSyntax: (program) => JSON.parse(call('ovel_program_syntax', program)),
    // The lines the board will skip: [{row, code, en, zh}] (web_skipped.cpp).
    skippedLines: (program) => JSON.parse(call('ovel_skipped_lines', program)),
    refusal: () => JSON.parse(text(M._ovel_refusal())),
    goTo: (tick) => text(M._ovel_go_to(tick)),
    stepBack: () => M._ovel_step_back() !== 0,
    recorder: (which) => JSON.parse(text(M._ovel_recorder(which))),
    recorderScroll: (which, value) => M._ovel_recorder_scroll(which, value),
    schematicSvg: () => text(M._ovel_schematic_svg()),
    partNames: () => JSON.parse(text(M._ovel_part_names())),
    // ---- the schematic editor (web_editor.cpp): every answer is JSON, null before a load.
    editorView: (width, height) => JSON.parse(text(M._ovel_editor_view(width, height))),
    editorHome: () => JSON.parse(text(M._ovel_editor_home())),
    editorPointer: (kind, button, held, modifiers, x, y, wheelAngle = 0, scrollX = 0, scrollY = 0) =>
      JSON.parse(text(M._ovel_editor_pointer(kind, button, held, modifiers, x, y, wheelAngle, scrollX, scrollY))),
    editorKey: (key, modifiers) => JSON.parse(text(M._ovel_editor_key(key, modifiers))),
    editorAnswer: (id, value) => JSON.parse(text(M._ovel_editor_answer(id, value))),
    editorUndo: () => JSON.parse(text(M._ovel_editor_undo())),
    editorRedo: () => JSON.parse(text(M._ovel_editor_redo())),
    editorPlace: (item, x, y) => JSON.parse(text(M._ovel_editor_place(item, x, y))),
    editorZoom: (steps) => JSON.parse(text(M._ovel_editor_zoom(steps))),
    editorFit: () => JSON.parse(text(M._ovel_editor_fit())),
    editorCursor: (x, y) => M._ovel_editor_cursor(x, y) !== 0,
    editorProjectText: () => text(M._ovel_editor_project_text()),
    // ---- the run's pacing (web_pacing.cpp): the library's speed list and tick pacer.
    speeds: () => JSON.parse(text(M._ovel_speeds())),
    pacerStart: (now, ticksPerSecond) => M._ovel_pacer_start(now, ticksPerSecond),
    pacerDue: (now) => M._ovel_pacer_due(now),
    pacerRan: (count, now) => M._ovel_pacer_ran(count, now),
  };
}
