// Sound through Web Audio, once the visitor has clicked (browsers start audio only then):
// phrases and clock words from the same recordings as the desktop program, tunes through a
// small synthesiser that plays the notes of the Standard MIDI File the library makes of a
// music string (a General MIDI sound font would be several megabytes to fetch for a page).


export const OvelSound = (() => {
  let ctx = null;
  let sim = null;
  const recordings = new Map();  // file -> Promise of an AudioBuffer (or null)
  let voice = [];                // the phrase or the clock words playing
  let tune = [];                 // the tune's notes playing
  const listeners = [];

  function unlock() {
    if (!ctx) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      ctx = new Context();
    }
    if (ctx.state === 'suspended') ctx.resume().then(changed);
    changed();
  }
  const running = () => ctx !== null && ctx.state === 'running';
  function changed() { listeners.forEach((f) => f(running())); }

  function recording(file) {
    if (!recordings.has(file)) {
      recordings.set(file, fetch('speech/' + file)
        .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status))))
        .then((bytes) => ctx.decodeAudioData(bytes))
        .catch(() => null));
    }
    return recordings.get(file);
  }

  function stop(nodes) {
    for (const n of nodes) { try { n.stop(); } catch (e) { /* already ended */ } }
    nodes.length = 0;
  }

  // Recordings one after the other, cutting off what the voice was saying.
  async function say(files) {
    stop(voice);
    const mine = voice;
    const buffers = await Promise.all(files.map(recording));
    if (mine !== voice) return;
    let at = ctx.currentTime;
    for (const b of buffers) {
      if (!b) continue;
      const source = ctx.createBufferSource();
      source.buffer = b;
      source.connect(ctx.destination);
      source.start(at);
      at += b.duration;
      voice.push(source);
    }
  }

  // The notes of a Standard MIDI File: [{time, duration, note, velocity, channel}] in seconds.
  function notesOf(smf) {
    const v = new DataView(smf.buffer, smf.byteOffset, smf.byteLength);
    if (smf.length < 14 || v.getUint32(0) !== 0x4d546864) return [];
    const division = v.getUint16(12);
    const events = [];
    let pos = 8 + v.getUint32(4);
    while (pos + 8 <= smf.length) {
      const end = pos + 8 + v.getUint32(pos + 4);
      const isTrack = v.getUint32(pos) === 0x4d54726b;
      let p = pos + 8, tick = 0, status = 0;
      const vlq = () => { let n = 0, b; do { b = smf[p++]; n = (n << 7) | (b & 0x7f); } while (b & 0x80 && p < end); return n; };
      while (isTrack && p < end) {
        tick += vlq();
        if (smf[p] & 0x80) status = smf[p++];
        if (status === 0xff) {
          const type = smf[p++], len = vlq();
          if (type === 0x51 && len === 3) events.push({ tick, tempo: (smf[p] << 16) | (smf[p + 1] << 8) | smf[p + 2] });
          p += len;
        } else if (status === 0xf0 || status === 0xf7) {
          p += vlq();
        } else {
          const kind = status & 0xf0, two = kind !== 0xc0 && kind !== 0xd0;
          const d1 = smf[p++], d2 = two ? smf[p++] : 0;
          if (kind === 0x90 || kind === 0x80)
            events.push({ tick, on: kind === 0x90 && d2 > 0, note: d1, velocity: d2, channel: status & 15 });
        }
      }
      pos = end;
    }
    events.sort((a, b) => a.tick - b.tick);
    // Ticks to seconds through the tempo changes (500000 microseconds a beat until one).
    let tempo = 500000, lastTick = 0, seconds = 0;
    const open = new Map(), notes = [];
    for (const e of events) {
      seconds += ((e.tick - lastTick) * tempo) / 1e6 / division;
      lastTick = e.tick;
      if (e.tempo) { tempo = e.tempo; continue; }
      const key = e.channel * 128 + e.note;
      if (open.has(key)) {
        const n = open.get(key);
        n.duration = seconds - n.time;
        open.delete(key);
      }
      if (e.on) {
        const n = { time: seconds, duration: 0.5, note: e.note, velocity: e.velocity, channel: e.channel };
        open.set(key, n);
        notes.push(n);
      }
    }
    return notes;
  }

  // A plucked triangle tone per note: enough to hear the tune's pitches and rhythm.
  function playTune(music) {
    stop(tune);
    const smf = sim.tuneSmf(music);
    const start = ctx.currentTime + 0.02;
    for (const n of notesOf(smf)) {
      if (n.channel === 9) continue;  // no drum kit in this synthesiser
      const osc = ctx.createOscillator();
      const gain = ctx.createGain();
      osc.type = 'triangle';
      osc.frequency.value = 440 * Math.pow(2, (n.note - 69) / 12);
      const t = start + n.time, peak = 0.25 * (n.velocity / 127);
      const release = t + Math.max(n.duration, 0.05);
      gain.gain.setValueAtTime(0, t);
      gain.gain.linearRampToValueAtTime(peak, t + 0.005);
      gain.gain.exponentialRampToValueAtTime(peak * 0.5, Math.max(t + 0.01, release - 0.001));
      gain.gain.setTargetAtTime(0, release, 0.08);
      osc.connect(gain).connect(ctx.destination);
      osc.start(t);
      osc.stop(release + 0.5);
      tune.push(osc);
    }
  }

  // The sounds the run started: the runner's records of them.
  function play(started) {
    if (!running()) return;
    for (const s of started) {
      if (s.kind === 'tune') playTune(s.text);
      // Built-in phrases are named by resource ("M_05WAV"); the visitor's own phrase files
      // are not within the page's reach.
      else if (s.kind === 'phrase' && /^[MF]_\d\dWAV$/.test(s.text)) say([s.text.slice(0, 4) + '.wav']);
      else if (s.kind === 'clock') say(s.words.map((w) => `BS_${w}.wav`));
    }
  }

  return {
    unlock, play, notesOf,
    setSimulator(s) { sim = s; },
    onChange(f) { listeners.push(f); },
    running,
  };
})();
