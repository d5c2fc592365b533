// The page: the schematic drawn by the shared painters, the program pane, the message pane,
// the run buttons with their keys and the speed, the hand on the devices, files in and out,
// the two languages, and window.ovelsimu for tests and pages that embed the simulator.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  // The largest files the page opens: far more than any circuit or program for the board.
  const kMaxProjectBytes = 4 << 20;
  const kMaxProgramBytes = 1 << 20;
  // The page's tick: a millisecond of simulated time, a thousand ticks a second at speed 1,
  // as the desktop program's calibrated tick on most machines.
  const kPageTick = 0.001;
  const kTicksPerSecond = 1000;
  // At most this long of every frame goes to ticking, so the page keeps answering; at speed
  // max one task ticks kSliceMs (about a frame: input waits no longer than that, and fewer
  // tasks leave more of the time to the ticks) before the browser takes its turn, and the
  // run is shown at most every kMaxShowMs.
  const kFrameBudgetMs = 12;
  const kSliceMs = 16;
  const kMaxShowMs = 100;
  const kSpeeds = [['1/10', 0.1], ['1/4', 0.25], ['1/2', 0.5], ['1', 1], ['2', 2], ['10', 10],
                   ['100', 100], ['max', 0]];
  const kMaxMessageChars = 200000;
  const kZooms = [0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4];

  let sim = null;
  let pictures = { images: [] };
  let texts = OvelTexts.zh;
  const view = { zoom: 1, x: 0, y: 0 };  // the canvas point at the view's top-left corner
  const page = {
    loaded: false,
    live: false,       // the page's own clock ticks the run (not an embedding script)
    speed: 1,
    debt: 0,           // ticks due but not yet run
    lastFrame: 0,
    dirty: true,       // the schematic needs drawing
    ticked: false,     // ticks ran since the last frame
    scrollMessages: false,  // the message pane has new lines to scroll to
    nextShow: 0,       // at speed max: the time the page may show the run again
    projectName: 'project.dps',
    programName: 'program.txt',
  };

  // ---- texts -----------------------------------------------------------------------------
  function setLanguage(lang) {
    texts = OvelTexts[lang] || OvelTexts.en;
    document.documentElement.lang = lang;
    document.title = texts.title;
    for (const el of document.querySelectorAll('[data-text]')) {
      const t = texts[el.dataset.text];
      const input = el.querySelector('input');
      if (input) el.firstChild && el.firstChild.nodeType === 3 ? (el.firstChild.data = t) : el.prepend(t);
      else el.textContent = t;
    }
    for (const el of document.querySelectorAll('[data-tip]')) el.title = texts[el.dataset.tip];
    $('speed').options[kSpeeds.length - 1].textContent = texts.max;
    $('language').value = lang;
  }

  function notice(message) {
    const n = $('notice');
    n.textContent = message || '';
    n.hidden = !message;
  }

  // ---- messages and buttons --------------------------------------------------------------
  // Each batch of new lines is a block of its own in the pane, so that the browser lays out
  // only the new block (one long text would be laid out afresh, all of it, on every frame of a
  // run that prints), and the oldest blocks go once the pane holds kMaxMessageChars. The pane
  // scrolls to its end at the next frame, not on each batch.
  let paneChars = 0;
  function clearMessages() {
    $('messages').textContent = '';
    paneChars = 0;
  }

  function takeMessages() {
    const pane = $('messages');
    let added = '';
    for (const e of sim.takeMessages()) {
      if (e.cleared) { clearMessages(); added = ''; } else added += e.line + '\n';
    }
    if (!added) return;
    // The pane keeps the latest lines of a run that prints for ever.
    if (added.length > kMaxMessageChars / 2) {
      added = added.slice(-kMaxMessageChars / 2);
      added = added.slice(added.indexOf('\n') + 1);
    }
    const block = document.createElement('div');
    block.textContent = added;
    pane.append(block);
    paneChars += added.length;
    while (paneChars > kMaxMessageChars && pane.firstChild !== block) {
      paneChars -= pane.firstChild.textContent.length;
      pane.firstChild.remove();
    }
    page.scrollMessages = true;
  }

  function refreshButtons() {
    const b = page.loaded ? sim.buttons() : null;
    for (const name of ['run', 'pause', 'continue', 'stop', 'step']) $(name).disabled = !b || !b[name];
    $('saveProject').disabled = !page.loaded;
  }

  // A run button, as pressed on screen: the program pane's text is what Run starts.
  function press(action) {
    if (!page.loaded) return notice(texts.noProject);
    if (action === 'run' || action === 'next' || action === 'step') {
      const refused = sim.setProgram($('programText').value);
      if (refused) return notice(texts.notOpened(page.programName, refused));
    }
    page.live = true;
    const error = sim.act(action);
    if (error) notice(error);
    afterChange();
  }

  function afterChange() {
    takeMessages();
    playSounds();
    refreshButtons();
    page.dirty = true;
  }

  function playSounds() {
    const started = sim.takeSounds();
    if (started.length) OvelSound.play(started);
  }

  // ---- the schematic ---------------------------------------------------------------------
  const canvas = $('schematic');
  const ctx = canvas.getContext('2d');

  function fitCanvas() {
    const wrap = $('schematicWrap');
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.floor(wrap.clientWidth)), h = Math.max(1, Math.floor(wrap.clientHeight));
    if (canvas.width !== Math.round(w * ratio) || canvas.height !== Math.round(h * ratio)) {
      canvas.width = Math.round(w * ratio);
      canvas.height = Math.round(h * ratio);
      canvas.style.width = w + 'px';
      canvas.style.height = h + 'px';
      page.dirty = true;
    }
  }

  function draw() {
    fitCanvas();
    const ratio = window.devicePixelRatio || 1;
    const { nums, strings } = sim.paint(canvas.width, canvas.height, view.zoom * ratio, view.x, view.y);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    OvelCanvas.replay(ctx, nums, strings, pictures.images);
    page.dirty = false;
  }

  // Shows the circuit as a picture of it shows it: its area's corner at the top left, 100 %.
  function homeView() {
    const area = sim.pictureArea();
    view.zoom = 1;
    view.x = area.x;
    view.y = area.y;
    page.dirty = true;
  }

  function setZoom(zoom) {
    // Zoom about the view's centre.
    const cx = view.x + canvas.clientWidth / 2 / view.zoom, cy = view.y + canvas.clientHeight / 2 / view.zoom;
    view.zoom = zoom;
    view.x = cx - canvas.clientWidth / 2 / zoom;
    view.y = cy - canvas.clientHeight / 2 / zoom;
    page.dirty = true;
  }

  function zoomStep(dir) {
    const i = kZooms.findIndex((z) => z >= view.zoom - 1e-9);
    const next = kZooms[Math.min(kZooms.length - 1, Math.max(0, (i < 0 ? kZooms.length - 1 : i) + dir))];
    setZoom(next);
  }

  const toCanvas = (e) => {
    const r = canvas.getBoundingClientRect();
    return { x: view.x + (e.clientX - r.left) / view.zoom, y: view.y + (e.clientY - r.top) / view.zoom };
  };

  // The hand: a press on a device works it (a push button stays down while the button is
  // held); a press elsewhere drags the view.
  let drag = null;
  canvas.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || !page.loaded) return;
    OvelSound.unlock();
    canvas.setPointerCapture(e.pointerId);
    const p = toCanvas(e);
    if (sim.handDown(p.x, p.y)) {
      drag = { hand: true };
      afterChange();
    } else {
      drag = { hand: false, x: e.clientX, y: e.clientY, vx: view.x, vy: view.y };
    }
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!page.loaded) return;
    const p = toCanvas(e);
    if (!drag) {
      canvas.style.cursor = sim.cursorAt(p.x, p.y) ? 'pointer' : 'default';
      return;
    }
    if (drag.hand) {
      sim.handMove(p.x, p.y);
      page.dirty = true;
    } else {
      view.x = drag.vx - (e.clientX - drag.x) / view.zoom;
      view.y = drag.vy - (e.clientY - drag.y) / view.zoom;
      page.dirty = true;
    }
  });
  const release = (e) => {
    if (!drag) return;
    if (drag.hand) {
      const p = toCanvas(e);
      sim.handUp(p.x, p.y);
      afterChange();
    }
    drag = null;
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (e.ctrlKey) return zoomStep(e.deltaY < 0 ? 1 : -1);
    view.x += e.deltaX / view.zoom;
    view.y += e.deltaY / view.zoom;
    page.dirty = true;
  }, { passive: false });

  // ---- the run loop ----------------------------------------------------------------------
  // Runs due ticks in slices of a few hundred until `count` ran or `budgetMs` is used up;
  // returns how many ran.
  function tickFor(count, budgetMs) {
    const start = performance.now();
    let ran = 0, n = 256;
    while (ran < count && performance.now() - start < budgetMs) {
      const slice = Math.min(count - ran, n);
      const error = sim.ticks(slice);
      ran += slice;
      page.ticked = true;
      if (error) { notice(error); page.live = false; break; }
      n = Math.min(n * 2, 8192);
    }
    return ran;
  }

  // At speed max the ticks run in back-to-back tasks of a few milliseconds, not tied to the
  // frames: input and drawing take their turn between two tasks.
  const pump = new MessageChannel();
  let pumping = false;
  pump.port1.onmessage = () => {
    pumping = false;
    if (!page.loaded || !page.live || page.speed !== 0) return;
    tickFor(Infinity, kSliceMs);
    pumping = true;
    pump.port2.postMessage(0);
  };

  function frame(now) {
    const elapsed = page.lastFrame ? Math.min(0.1, (now - page.lastFrame) / 1000) : 0;
    page.lastFrame = now;
    if (page.loaded && page.live && page.speed > 0) {
      // The ticks the time since the last frame asks for; what cannot be done within the
      // frame's share is dropped rather than owed, as the desktop program does.
      page.debt += elapsed * kTicksPerSecond * page.speed;
      const due = Math.floor(page.debt);
      const ran = tickFor(due, kFrameBudgetMs);
      page.debt = ran < due ? 0 : page.debt - ran;
    } else if (page.loaded && page.live && !pumping) {
      pumping = true;
      pump.port2.postMessage(0);
    }
    // At speed max the page shows the run (messages, buttons, the schematic) at most every
    // kMaxShowMs, and drawing takes at most a tenth of the time: what the browser does after
    // each change of the page (laying out the message pane, rasterising the schematic) costs
    // more than the drawing calls themselves, and the ticks get the rest.
    const showing = page.speed !== 0 || now >= page.nextShow;
    if (page.ticked && showing) {
      page.ticked = false;
      afterChange();
    }
    if (page.scrollMessages && showing) {
      page.scrollMessages = false;
      $('messages').scrollTop = $('messages').scrollHeight;
    }
    if (page.loaded && page.dirty && showing) {
      const started = performance.now();
      draw();
      page.nextShow = now + Math.max(kMaxShowMs, 9 * (performance.now() - started));
    }
    requestAnimationFrame(frame);
  }

  // ---- files -----------------------------------------------------------------------------
  // Loads a circuit and, when given, its program; what was open stays when either cannot be
  // read. Returns the error text, empty when all went well.
  function loadFiles(projectName, projectBytes, programName, programBytes, options, live) {
    if (projectBytes.length > kMaxProjectBytes) return texts.tooLarge(projectName, kMaxProjectBytes >> 10);
    if (programBytes && programBytes.length > kMaxProgramBytes) return texts.tooLarge(programName, kMaxProgramBytes >> 10);
    let programText = null;
    if (programBytes) {
      const decoded = sim.decodeProgram(programBytes);
      if (decoded.error) return texts.notOpened(programName, decoded.error);
      programText = decoded.text;
    }
    const result = sim.load(projectName, projectBytes, programName, programBytes, options);
    if (!result.loaded) return texts.notOpened(projectName, result.error);
    page.loaded = true;
    page.live = live;
    page.debt = 0;
    page.projectName = projectName;
    if (programText !== null) {
      page.programName = programName;
      setProgramText(programText);
    }
    clearMessages();
    homeView();
    afterChange();
    return result.error ? texts.runRefused(result.error) : '';
  }

  function setProgramText(t) {
    $('programText').value = t;
    updateGutter();
  }

  async function readFile(file, limit) {
    if (file.size > limit) throw new Error(texts.tooLarge(file.name, limit >> 10));
    return new Uint8Array(await file.arrayBuffer());
  }

  $('openProject').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (!file) return;
    try {
      // The program pane's text goes on with the new circuit, as in the desktop program.
      notice(loadFiles(file.name, await readFile(file, kMaxProjectBytes), null, null, { dt: kPageTick }, true));
    } catch (err) { notice(err.message); }
  });

  $('openProgram').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (!file) return;
    try {
      const decoded = sim.decodeProgram(await readFile(file, kMaxProgramBytes));
      if (decoded.error) return notice(texts.notOpened(file.name, decoded.error));
      page.programName = file.name;
      setProgramText(decoded.text);
      notice('');
    } catch (err) { notice(err.message); }
  });

  // Files named in the address or the example list: only this site's own files.
  async function fetchBytes(path, limit) {
    const url = new URL(path, document.baseURI);
    if (url.origin !== location.origin) throw new Error(texts.notSameSite(path));
    let response;
    try { response = await fetch(url); } catch (err) { throw new Error(texts.fetchFailed(path, err.message)); }
    if (!response.ok) throw new Error(texts.fetchFailed(path, `${response.status} ${response.statusText}`));
    const length = Number(response.headers.get('Content-Length') || 0);
    if (length > limit) throw new Error(texts.tooLarge(path, limit >> 10));
    const bytes = new Uint8Array(await response.arrayBuffer());
    if (bytes.length > limit) throw new Error(texts.tooLarge(path, limit >> 10));
    return bytes;
  }

  const baseName = (path) => path.split(/[/\\]/).pop();

  async function openPaths(projectPath, programPath) {
    try {
      const project = await fetchBytes(projectPath, kMaxProjectBytes);
      const program = programPath ? await fetchBytes(programPath, kMaxProgramBytes) : null;
      notice(loadFiles(baseName(projectPath), project, programPath ? baseName(programPath) : null, program,
                       { dt: kPageTick }, true));
    } catch (err) { notice(err.message); }
  }

  async function listExamples() {
    try {
      const list = await (await fetch('examples/index.json')).json();
      for (const e of list) {
        const o = document.createElement('option');
        o.value = JSON.stringify(e);
        o.textContent = e.name;
        $('examples').append(o);
      }
    } catch (err) { /* a site without examples offers none */ }
  }
  $('examples').addEventListener('change', (e) => {
    if (!e.target.value) return;
    const ex = JSON.parse(e.target.value);
    e.target.value = '';
    openPaths('examples/' + ex.project, ex.program ? 'examples/' + ex.program : null);
  });

  function download(name, bytes, type) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type }));
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }
  $('saveProgram').addEventListener('click', () =>
    download(page.programName || 'program.txt', $('programText').value, 'text/plain;charset=utf-8'));
  $('saveProject').addEventListener('click', () => {
    if (page.loaded) download(page.projectName, sim.projectBytes(), 'application/xml');
  });

  // ---- the program pane ------------------------------------------------------------------
  function updateGutter() {
    const lines = $('programText').value.split('\n').length;
    let numbers = '';
    for (let i = 1; i <= lines; ++i) numbers += i + '\n';
    $('gutter').textContent = numbers;
    $('gutter').scrollTop = $('programText').scrollTop;
  }
  $('programText').addEventListener('input', updateGutter);
  $('programText').addEventListener('scroll', () => { $('gutter').scrollTop = $('programText').scrollTop; });

  // ---- buttons and keys ------------------------------------------------------------------
  $('run').addEventListener('click', () => press('run'));
  $('pause').addEventListener('click', () => press('pause'));
  $('continue').addEventListener('click', () => press('continue'));
  $('stop').addEventListener('click', () => press('stop'));
  $('step').addEventListener('click', () => press('next'));
  document.addEventListener('keydown', (e) => {
    const b = page.loaded ? sim.buttons() : null;
    if (!b) return;
    let action = null;
    if (e.key === 'F5' && e.shiftKey) action = b.stop ? 'stop' : null;
    else if (e.key === 'F5') action = b.run ? 'run' : b.continue ? 'continue' : null;
    else if (e.key === 'F6') action = b.pause ? 'pause' : null;
    else if (e.key === 'F10') action = b.step ? (e.shiftKey ? 'step' : 'next') : null;
    if (!['F5', 'F6', 'F10'].includes(e.key)) return;
    e.preventDefault();
    if (action) press(action);
  });
  for (const [label, factor] of kSpeeds) {
    const o = document.createElement('option');
    o.value = String(factor);
    o.textContent = label;
    $('speed').append(o);
  }
  $('speed').value = '1';
  $('speed').addEventListener('change', (e) => { page.speed = Number(e.target.value); page.debt = 0; });
  $('zoomIn').addEventListener('click', () => zoomStep(1));
  $('zoomOut').addEventListener('click', () => zoomStep(-1));
  $('zoomReset').addEventListener('click', () => page.loaded && homeView());
  $('language').addEventListener('change', (e) => {
    localStorage.setItem('ovelsimu.language', e.target.value);
    setLanguage(e.target.value);
  });
  document.addEventListener('pointerdown', () => OvelSound.unlock(), { capture: true });
  window.addEventListener('resize', () => { page.dirty = true; });

  // ---- start -----------------------------------------------------------------------------
  const lang = localStorage.getItem('ovelsimu.language') ||
               ((navigator.language || '').toLowerCase().startsWith('zh') ? 'zh' : 'en');
  setLanguage(lang);
  refreshButtons();
  updateGutter();

  const ready = (async () => {
    sim = await OvelSimulator();
    OvelSound.setSimulator(sim);
    OvelSound.onChange((on) => { $('soundState').hidden = on; });
    pictures = OvelCanvas.loadPictures(sim.pictureSvg, 12);
    await pictures.ready;
    page.dirty = true;
    await listExamples();
    requestAnimationFrame(frame);
    const params = new URLSearchParams(location.search);
    if (params.get('project')) await openPaths(params.get('project'), params.get('program'));
  })();

  // The interface for tests and for pages that embed the simulator. load behaves as
  // `ovelsimu-cli run PROJECT [PROGRAM]`: the run is driven by ticks(n) from then on (the
  // page's own clock stays out unless {live: true}).
  const bytes = (x) => (typeof x === 'string' ? new TextEncoder().encode(x) : new Uint8Array(x));
  const requireReady = () => {
    if (!sim) throw new Error('the simulator is still loading: wait for ovelsimu.ready');
  };
  window.ovelsimu = {
    ready,
    load(projectText, programText = null, { clock = '', sound = true, dt = 0.01, live = false,
                                             projectName = 'project.dps', programName = 'program.txt' } = {}) {
      requireReady();
      const error = loadFiles(projectName, bytes(projectText), programName,
                              programText === null ? null : bytes(programText),
                              { clock, sound, dt }, live);
      notice(error);
      if (error && !page.loaded) throw new Error(error);
      return error;
    },
    ticks(n) {
      if (!page.loaded) throw new Error(texts.noProject);
      const error = sim.ticks(n);
      afterChange();
      if (error) throw new Error(error);
    },
    act(action) {
      if (!page.loaded) throw new Error(texts.noProject);
      const error = sim.act(action);
      afterChange();
      if (error) throw new Error(error);
    },
    state: () => (page.loaded ? sim.state() : null),
    // The view as drawn now (for pictures and tests): draws at once.
    draw() { if (page.loaded) draw(); },
    home() { if (page.loaded) { homeView(); draw(); } },
    pictureArea: () => (page.loaded ? sim.pictureArea() : null),
    // Where the body of a component (by the state's "index") is on the page, in CSS pixels,
    // with its slider's box (or null); null when there is none.
    bodyBox(index) {
      const r = page.loaded ? sim.bodyRect(index) : null;
      if (!r) return null;
      const c = canvas.getBoundingClientRect();
      const box = (b) => ({ x: c.left + (b.x - view.x) * view.zoom, y: c.top + (b.y - view.y) * view.zoom,
                            width: b.width * view.zoom, height: b.height * view.zoom });
      return { ...box(r), slider: r.slider ? box(r.slider) : null };
    },
    setSpeed(label) { $('speed').value = String(kSpeeds.find(([l]) => l === label)[1]); $('speed').dispatchEvent(new Event('change')); },
    tickCount: () => (page.loaded ? sim.tickCount() : 0),
    // The notes the page's synthesiser plays for a music string: [{time, duration, note, …}].
    tuneNotes: (music) => OvelSound.notesOf(sim.tuneSmf(music)),
    soundRunning: () => OvelSound.running(),
  };
})();
