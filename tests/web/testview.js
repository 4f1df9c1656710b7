// The read-only test view of the game, loaded only by the test site (build-web/site-test): the
// player's site has no such file and ignores ?seed. It reads the model straight from the module's
// memory (never calling into the module, which may be asleep in an effect) and records the cues.
'use strict';
(() => {
  const params = new URLSearchParams(location.search);
  let site = null;
  let frameSeen = false;
  const cues = [];

  // ---- what the page's sound renders ----
  // The test site's AudioContext hands the game a stand-in for its destination: whatever the game
  // sends there goes on to the real one and to a recorder on the audio thread, which passes each
  // block of 128 frames back here, its samples only when it is not silent. What the recorder holds
  // is what the context renders, not what the page meant to play.
  const Recorder = `registerProcessor('recorder', class extends AudioWorkletProcessor {
    process(inputs) {
      const s = inputs[0][0];
      const loud = s !== undefined && s.some(v => v !== 0);
      this.port.postMessage({ frame: currentFrame, samples: loud ? s.slice() : null });
      return true;
    }
  });`;
  let contextsMade = 0;
  let heard = null; // { context, ready, upTo, blocks: Map(frame -> samples) }
  const RealAudioContext = window.AudioContext;
  if (RealAudioContext) {
    window.AudioContext = class extends RealAudioContext {
      constructor(options) {
        super(options);
        contextsMade += 1;
        const out = new GainNode(this);
        out.connect(super.destination);
        Object.defineProperty(this, 'destination', { value: out });
        const h = { context: this, ready: false, upTo: 0, blocks: new Map() };
        heard = h;
        const url = URL.createObjectURL(new Blob([Recorder], { type: 'text/javascript' }));
        this.audioWorklet.addModule(url).then(() => {
          const recorder = new AudioWorkletNode(this, 'recorder');
          recorder.port.onmessage = e => {
            const { frame, samples } = e.data;
            if (samples) h.blocks.set(frame, samples);
            h.upTo = frame + 128;
          };
          out.connect(recorder);
          h.ready = true;
        });
      }
    };
  }
  const audioFrame = () => (heard ? Math.round(heard.context.currentTime * heard.context.sampleRate) : null);

  // Where a signal sounds (its first and last sample above a small level) and its dominant pitch over
  // that span, from the energy at every 10 Hz between 50 Hz and 5 kHz (Goertzel).
  const Level = 0.02;
  function measure(s, rate) {
    let first = -1;
    let last = -1;
    for (let i = 0; i < s.length; ++i) {
      if (Math.abs(s[i]) > Level) {
        if (first < 0) first = i;
        last = i;
      }
    }
    if (first < 0) return { sounds: false, peak: s.reduce((m, v) => Math.max(m, Math.abs(v)), 0) };
    let best = -1;
    let dominant = 0;
    for (let f = 50; f <= 5000; f += 10) {
      const k = 2 * Math.cos(2 * Math.PI * f / rate);
      let a = 0;
      let b = 0;
      for (let i = first; i <= last; ++i) {
        const c = s[i] + k * a - b;
        b = a;
        a = c;
      }
      const e = a * a + b * b - k * a * b;
      if (e > best) {
        best = e;
        dominant = f;
      }
    }
    return { sounds: true, from: first / rate, to: (last + 1) / rate, length: (last + 1 - first) / rate, dominant };
  }

  window.parzellaTestHook = {
    seed: () => Number(params.get('seed') || 0),
    // Each cue the page is asked for, with the frame of the audio clock it starts at.
    cue: n => cues.push({ n, frame: audioFrame() }),
    firstFrame: () => { frameSeen = true; window.parzellaTest.firstFrameAt = performance.now(); },
    flush: () => { window.parzellaTest.lastFlushAt = performance.now(); },
    attach: s => { site = s; },
  };
  const model = () => {
    const { mod, layout: l } = site;
    const u8 = mod.HEAPU8;
    const i32 = a => mod.HEAP32[a >> 2];
    const m = l.model;
    const board = [];
    for (let r = 1; r <= 15; ++r) {
      let row = '';
      for (let c = 1; c <= 20; ++c) {
        const v = u8[m + l.board + (c - 1) * 15 + (r - 1)];
        row += v === 0 ? '.' : v === 255 ? '#' : 'X';
      }
      board.push(row);
    }
    return {
      state: u8[m + l.state], level: i32(m + l.level), score: i32(m + l.score), timeLeft: i32(m + l.timeLeft),
      timeTotal: i32(m + l.timeTotal), back: i32(m + l.back),
      piece: Array.from(u8.subarray(m + l.piece, m + l.piece + 9)), board,
      target: { c: i32(l.target), r: i32(l.target + 4), shown: u8[l.target + 8] !== 0 },
    };
  };
  window.parzellaTest = {
    ready: () => frameSeen && site !== null,
    // For the benchmark: a full redraw's milliseconds, run when no command is under way.
    timeRedraw: n => site.idle().then(() => site.mod._web_time_redraw(n)),
    // Calls one of the module's exports through the page's queue, as a command goes in.
    callIn: (name, args) => site.enqueue(name, args),
    model,
    cues: () => cues.map(c => c.n),
    // The cell a finger aims at, [0, 0] when none does.
    aim: () => [site.mod.HEAP32[site.layout.aim >> 2], site.mod.HEAP32[(site.layout.aim >> 2) + 1]],
    cueFrames: () => cues.slice(),
    // The page's audio: how many contexts it made, the one's state and rate, its clock in frames,
    // and whether the recorder listens yet.
    audio: () => ({ made: contextsMade, state: heard && heard.context.state, rate: heard && heard.context.sampleRate,
      now: audioFrame(), recording: !!(heard && heard.ready) }),
    // Resolves, once the recorder has passed the frame "to", with the measures of what the context
    // rendered between the two frames (silence where no block was loud).
    heard: (from, to) => new Promise(resolve => {
      const look = () => {
        if (heard.upTo < to) return setTimeout(look, 20);
        const s = new Float32Array(to - from);
        heard.blocks.forEach((samples, frame) => {
          for (let i = 0; i < samples.length; ++i) {
            const at = frame + i - from;
            if (at >= 0 && at < s.length) s[at] = samples[i];
          }
        });
        resolve(measure(s, heard.context.sampleRate));
      };
      look();
    }),
    // The same measures of a cue file's samples (-1..1) at its own rate.
    measure: (samples, rate) => measure(samples, rate),
    // Resolves when every queued command has finished, or one waits for the answer to a dialog.
    idle: () => Promise.race([site.idle(), new Promise(resolve => {
      const look = () => (document.querySelector('dialog[open]') ? resolve() : setTimeout(look, 20));
      look();
    })]),
    dialog: () => { const d = document.querySelector('dialog[open]'); return d ? d.id : null; },
    // The canvas's pixels as R, G, B, A bytes, base64.
    pixels: (x, y, w, h) => {
      const data = site.canvas.getContext('2d').getImageData(x, y, w, h).data;
      let s = '';
      for (let i = 0; i < data.length; i += 0x8000) s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      return btoa(s);
    },
  };
})();
