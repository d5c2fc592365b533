// Sharing by link: the circuit and the program themselves (and a scenario, when one is
// open) compressed into the address's fragment, which browsers never send to a server.
// Opening the link shows exactly what was shared, byte for byte. The address's options
// choose the language (lang=zh|en), the speed (speed=1/4, 10, max, ...) and whether the
// program runs at once (run=0 opens it stopped).
import { $, app, page, notice } from './page_state.js';
import { addTexts, setLanguage, texts } from './language.js';
import { loadFiles, kMaxProjectBytes, kMaxProgramBytes } from './files.js';
import { programText } from './program_pane.js';
import { press, setSpeed } from './run_controls.js';
import { kPageTick } from './run_loop.js';
import { extendApi } from './page_api.js';

// Links longer than this are cut by mail programs, chat and course platforms.
export const kMaxLinkLength = 32 * 1024;
const kTag = 'share=';
const encoder = new TextEncoder();
const decoder = new TextDecoder();

addTexts({
  zh: {
    share: '分享链接',
    shareTip: '复制一个包含电路和程序的链接',
    linkCopied: '链接已复制到剪贴板（也在地址栏中）',
    linkReady: '链接在地址栏中',
    linkTooLong: (kib) => `电路和程序太大，无法放进链接（约 ${kib} KiB）：请把两个文件发给对方`,
    linkBroken: (why) => `链接中的电路无法读出：${why}`,
  },
  en: {
    share: 'Share link',
    shareTip: 'Copy a link that holds the circuit and the program',
    linkCopied: 'The link is copied (and in the address bar)',
    linkReady: 'The link is in the address bar',
    linkTooLong: (kib) => `The circuit and program are too large for a link (about ${kib} KiB): send the two files instead`,
    linkBroken: (why) => `The circuit in this link cannot be read: ${why}`,
  },
});

// The bytes through a (de)compression stream; more than `limit` bytes out is an error, so a
// small link cannot make the page unpack gigabytes.
async function through(bytes, stream, limit = Infinity) {
  const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
  const chunks = [];
  let total = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    total += value.length;
    if (total > limit) {
      reader.cancel();
      throw new Error(texts.tooLarge('#share', limit >> 10));
    }
    chunks.push(value);
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const c of chunks) {
    out.set(c, at);
    at += c.length;
  }
  return out;
}

function base64url(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function unbase64url(text) {
  const s = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(s.length);
  for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
  return bytes;
}

// The shared files in one piece: a header (JSON: names and sizes), then the bytes of the
// project, the program and the scenario one after the other.
function pack(files) {
  const parts = files.map((f) => (f.bytes ? f : null));
  const header = encoder.encode(JSON.stringify(parts.map((f) => f && { name: f.name, size: f.bytes.length })));
  const total = 4 + header.length + parts.reduce((n, f) => n + (f ? f.bytes.length : 0), 0);
  const out = new Uint8Array(total);
  new DataView(out.buffer).setUint32(0, header.length);
  out.set(header, 4);
  let at = 4 + header.length;
  for (const f of parts) {
    if (!f) continue;
    out.set(f.bytes, at);
    at += f.bytes.length;
  }
  return out;
}

function unpack(bytes) {
  const headerLength = new DataView(bytes.buffer, bytes.byteOffset).getUint32(0);
  const header = JSON.parse(decoder.decode(bytes.subarray(4, 4 + headerLength)));
  if (!Array.isArray(header)) throw new Error('no list of files');
  let at = 4 + headerLength;
  return header.map((f) => {
    if (!f) return null;
    if (typeof f.name !== 'string' || !Number.isInteger(f.size) || f.size < 0 || at + f.size > bytes.length)
      throw new Error('the files are cut short');
    const part = { name: f.name, bytes: bytes.subarray(at, at + f.size) };
    at += f.size;
    return part;
  });
}

// The scenario a shared link brings, for the check panel (set by check.js).
let scenarioSource = () => null;
let openScenario = () => {};
export function shareScenario(source, open) {
  scenarioSource = source;
  openScenario = open;
}

// The link to what is open: {url, tooLong}. The address keeps its options.
export async function makeLink() {
  if (!page.loaded) throw new Error(texts.noProject);
  const program = programText();
  const packed = pack([
    { name: page.projectName, bytes: app.sim.projectBytes() },
    program ? { name: page.programName, bytes: encoder.encode(program) } : {},
    scenarioSource() || {},
  ]);
  const fragment = kTag + base64url(await through(packed, new CompressionStream('deflate-raw')));
  const url = new URL(location.href);
  url.hash = fragment;
  const text = url.href;
  return { url: text, tooLong: text.length > kMaxLinkLength, kib: Math.ceil(text.length / 1024) };
}

async function shareClicked() {
  try {
    const link = await makeLink();
    if (link.tooLong) {
      notice(texts.linkTooLong(link.kib));
      // The files instead, as the save buttons give them.
      $('saveProject').click();
      if (programText()) $('saveProgram').click();
      return;
    }
    history.replaceState(null, '', link.url);
    try {
      await navigator.clipboard.writeText(link.url);
      notice(texts.linkCopied);
    } catch (err) {
      notice(texts.linkReady);
    }
  } catch (err) {
    notice(err.message);
  }
}

// Opens what the address's fragment holds; false when it holds nothing shared.
async function openShared() {
  const hash = location.hash.slice(1);
  if (!hash.startsWith(kTag)) return false;
  let files;
  try {
    // The circuit, the program and a scenario (no larger than a program) at their limits.
    const limit = kMaxProjectBytes + 2 * kMaxProgramBytes + 64 * 1024;
    files = unpack(await through(unbase64url(hash.slice(kTag.length)), new DecompressionStream('deflate-raw'), limit));
    if (!files[0]) throw new Error('no circuit');
  } catch (err) {
    notice(texts.linkBroken(err.message));
    return true;
  }
  const [project, program, scenario] = files;
  notice(loadFiles(project.name, project.bytes, program ? program.name : null, program ? program.bytes : null,
                   { dt: kPageTick }, true));
  if (scenario) openScenario(scenario.name, decoder.decode(scenario.bytes));
  return true;
}

// The address's options, then what it opens: called once the page is ready, after a
// ?project= address was opened.
export async function startShare() {
  extendApi({
    // The circuit as a save gives it, as bytes (project() and program() are the editor's).
    projectBytes: () => (page.loaded ? Array.from(app.sim.projectBytes()) : null),
    shareLink: makeLink,
  });
  $('shareLink').addEventListener('click', shareClicked);
  const params = new URLSearchParams(location.search);
  if (['zh', 'en'].includes(params.get('lang'))) setLanguage(params.get('lang'));
  const speed = params.get('speed');
  if (speed && app.sim.speeds().some(([label]) => label === speed)) setSpeed(speed);
  await openShared();
  const run = params.get('run');
  if (page.loaded && (run === '0' || run === '1')) {
    const b = app.sim.buttons();
    if (run === '0' && b.stop) press('stop');
    if (run === '1' && b.run) press('run');
  }
}

