// The page of a zerk serve session: the PC screen on #screen, one canvas
// pixel per screen pixel, painted from the program's frames; the keys of
// the page to the program; the files panel. Message formats: web_proto.h.
'use strict';
(() => {
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', {alpha: false});
  const panel = document.getElementById('panel');
  const status = document.getElementById('status');
  // What the tests and the benchmark read.
  const zerk = {keysSent: 0, keysDone: 0, idle: false, frames: 0, frameBytes: 0, paintMs: 0, closed: false, latencies: []};
  window.zerk = zerk;

  const ws = new WebSocket((location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/session');
  ws.binaryType = 'arraybuffer';

  // --- frames ------------------------------------------------------------------
  // Messages are handled strictly in order, each after the one before is
  // painted; frames decompress asynchronously.
  let queue = Promise.resolve();
  // Key to painted frame: from each key event to the paint of the last frame
  // before the program waits again with every key taken.
  let keyAt = [];
  let paintedAt = 0;

  async function inflate(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // The text cursor: [column, row, top line, bottom line, colour] or null.
  const cursorBox = document.getElementById('cursor');
  let cursor = null;
  let scale = 1;

  function fit() {
    const room = window.innerWidth - panel.offsetWidth;
    scale = Math.max(1, Math.floor(Math.min(room / canvas.width, window.innerHeight / canvas.height)));
    canvas.style.width = canvas.width * scale + 'px';
    canvas.style.height = canvas.height * scale + 'px';
    placeCursor();
  }

  function placeCursor() {
    cursorBox.hidden = cursor === null;
    if (cursor === null) return;
    const [col, row, top, bottom, colour] = cursor;
    const s = cursorBox.style;
    s.left = canvas.offsetLeft + (col - 1) * 8 * scale + 'px';
    s.top = canvas.offsetTop + ((row - 1) * 16 + top) * scale + 'px';
    s.width = 8 * scale + 'px';
    s.height = (bottom - top + 1) * scale + 'px';
    s.background = colour;
    // Restarted at every move, as the window's blink shows it at once.
    s.animation = 'none';
    void cursorBox.offsetWidth;
    s.animation = '';
  }
  window.addEventListener('resize', fit);

  async function paint(view) {
    const start = performance.now();
    const w = view.getUint16(1, true), h = view.getUint16(3, true), n = view.getUint16(5, true);
    let head = 7 + 8 * n;
    const indexed = view.getUint8(head++) === 1;
    let palette = null;
    if (indexed) {
      const colours = view.getUint16(head, true);
      head += 2;
      palette = new Uint32Array(colours);
      for (let i = 0; i < colours; ++i, head += 3)
        palette[i] = 0xff000000 | view.getUint8(head + 2) << 16 | view.getUint8(head + 1) << 8 | view.getUint8(head);
    }
    const raw = await inflate(new Uint8Array(view.buffer, view.byteOffset + head, view.byteLength - head));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      fit();
    }
    let at = 0;
    for (let i = 0; i < n; ++i) {
      const o = 7 + 8 * i;
      const x = view.getUint16(o, true), y = view.getUint16(o + 2, true);
      const rw = view.getUint16(o + 4, true), rh = view.getUint16(o + 6, true);
      const img = ctx.createImageData(rw, rh);
      // Whole pixels at a time: RGBA in memory is ABGR in a little-endian word.
      const px = new Uint32Array(img.data.buffer);
      if (indexed) {
        for (let p = 0; p < px.length; ++p) px[p] = palette[raw[at++]];
      } else {
        for (let p = 0; p < px.length; ++p, at += 3) px[p] = 0xff000000 | raw[at + 2] << 16 | raw[at + 1] << 8 | raw[at];
      }
      ctx.putImageData(img, x, y);
    }
    zerk.frames++;
    zerk.frameBytes += view.byteLength;
    paintedAt = performance.now();
    zerk.paintMs += paintedAt - start;
  }

  // --- the bell ----------------------------------------------------------------
  // Browsers let a page sound only after the user has pressed a key.
  let audio = null;
  function unlockAudio() {
    if (audio === null && window.AudioContext) audio = new AudioContext();
    if (audio !== null && audio.state === 'suspended') audio.resume();
  }
  function bell(hz, ms) {
    if (audio === null || audio.state !== 'running') return;
    const osc = audio.createOscillator(), gain = audio.createGain();
    osc.type = 'square';
    osc.frequency.value = hz;
    gain.gain.value = 0.05;
    osc.connect(gain).connect(audio.destination);
    osc.start();
    osc.stop(audio.currentTime + ms / 1000);
  }

  // --- files -------------------------------------------------------------------
  const text = new TextDecoder();
  const pendingUploads = new Map();

  function showFiles(list) {
    document.getElementById('dir').textContent = list.dir;
    const ul = document.getElementById('files');
    ul.replaceChildren();
    for (const f of list.files) {
      const li = document.createElement('li');
      if (f.written) li.className = 'written';
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = f.name;
      b.title = f.written ? 'written in this session: download' : 'download';
      b.addEventListener('click', () => send(concat([4], ascii(f.name))));
      const size = document.createElement('span');
      size.className = 'size';
      size.textContent = f.size;
      li.append(b, size);
      ul.append(li);
    }
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes]));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function notice(n) {
    if (n.error) {
      status.textContent = n.error;
    } else if (n.upload) {
      const file = pendingUploads.get(n.upload);
      if (n.result === 'exists' && file && confirm(n.upload + ' is there already. Replace it?')) {
        upload(file, true);
        return;
      }
      pendingUploads.delete(n.upload);
      const said = {ok: 'uploaded', exists: 'kept the file that was there', error: 'could not be written'};
      status.textContent = n.upload + ': ' + (said[n.result] || n.result);
    }
  }

  const kMaxUpload = 4 << 20;
  const plainName = /^[A-Za-z0-9_\-$!#%&'()@^{}~]{1,8}(\.[A-Za-z0-9_\-$!#%&'()@^{}~]{1,3})?$/;
  async function upload(file, replace) {
    if (!plainName.test(file.name)) {
      status.textContent = file.name + ': the program opens only names of up to 8 letters, a point and 3 more';
      return;
    }
    if (file.size > kMaxUpload) {
      status.textContent = file.name + ': larger than 4 MiB';
      return;
    }
    pendingUploads.set(file.name, file);
    const name = ascii(file.name);
    const bytes = new Uint8Array(await file.arrayBuffer());
    send(concat([2, replace ? 1 : 0, name.length], name, bytes));
  }

  document.getElementById('upload').addEventListener('change', e => {
    for (const f of e.target.files) upload(f, false);
    e.target.value = '';
  });
  document.body.addEventListener('dragover', e => {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  document.body.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.body.addEventListener('drop', e => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    for (const f of e.dataTransfer.files) upload(f, false);
  });
  document.getElementById('picture').addEventListener('click', () => {
    for (const what of [0, 1, 2]) send(new Uint8Array([5, what]));
  });

  // --- the program's messages --------------------------------------------------
  function handle(data) {
    const view = new DataView(data);
    const bytes = new Uint8Array(data);
    switch (bytes[0]) {
      case 1: return paint(view);
      case 2: bell(view.getUint16(1, true), view.getUint16(3, true)); return;
      case 3:
        zerk.keysDone = view.getUint32(1, true);
        zerk.idle = zerk.keysDone === zerk.keysSent;
        if (zerk.idle) {
          for (const t of keyAt) zerk.latencies.push(Math.max(0, paintedAt - t));
          keyAt = [];
        }
        return;
      case 4: showFiles(JSON.parse(text.decode(bytes.subarray(1)))); return;
      case 5: {
        const len = bytes[2];
        download(String.fromCharCode(...bytes.subarray(3, 3 + len)), bytes.subarray(3 + len));
        return;
      }
      case 6: notice(JSON.parse(text.decode(bytes.subarray(1)))); return;
      case 7:
        cursor = bytes[1] ? [bytes[2], bytes[3], bytes[4], bytes[5], `rgb(${bytes[6]},${bytes[7]},${bytes[8]})`] : null;
        placeCursor();
        return;
    }
  }
  ws.addEventListener('message', e => {
    queue = queue.then(() => handle(e.data)).catch(err => { status.textContent = String(err); });
  });
  ws.addEventListener('close', () => {
    zerk.closed = true;
    document.getElementById('ended').hidden = false;
  });

  function send(bytes) {
    if (ws.readyState === WebSocket.OPEN) ws.send(bytes);
  }
  function ascii(s) {
    return Uint8Array.from(s, c => c.charCodeAt(0) & 0x7f);
  }
  function concat(...parts) {
    const all = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of parts) {
      all.set(p, at);
      at += p.length;
    }
    return all;
  }

  // --- keys --------------------------------------------------------------------
  // The keys the program reads are taken from the browser; everything else
  // (F11, F12, Ctrl+letters other than Ctrl+Y and Ctrl+Z, the system's
  // shortcuts) stays the browser's, though the program hears Ctrl+letters.
  const kProgramKeys = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown',
    'Insert', 'Delete', 'Enter', 'NumpadEnter', 'Escape', 'Backspace', 'Tab',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10']);
  document.addEventListener('keydown', e => {
    if (e.target instanceof HTMLInputElement || e.metaKey || e.isComposing) return;
    unlockAudio();
    const mod = s => e.getModifierState && e.getModifierState(s);
    const altgr = mod('AltGraph');
    const ch = e.key.length === 1 ? e.key.charCodeAt(0) : 0;
    let taken;
    if (kProgramKeys.has(e.code) || e.code.startsWith('Numpad')) taken = true;
    else if (e.altKey && !altgr) taken = /^Digit[1-9]$/.test(e.code);
    else if (e.ctrlKey && !altgr) taken = /^Key[A-Z]$/.test(e.code);
    else taken = ch !== 0;
    if (!taken) return;
    if (!(e.ctrlKey && !altgr) || e.code === 'KeyY' || e.code === 'KeyZ' || kProgramKeys.has(e.code)) e.preventDefault();
    const mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (altgr ? 8 : 0) |
                 (mod('NumLock') ? 16 : 0);
    const code = ascii(e.code.slice(0, 24));
    if (code.length === 0) return;
    // A held key repeats only while the program waits with every key taken,
    // as the window repeats only into an empty keyboard queue: a slow
    // picture does not go on moving after the key is let go.
    if (e.repeat && !zerk.idle) return;
    zerk.keysSent++;
    zerk.idle = false;
    keyAt.push(performance.now());
    send(concat([1, mods, ch & 255, ch >> 8], code));
  });
  fit();
})();
