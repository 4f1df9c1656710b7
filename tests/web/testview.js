// The read-only test view of the game, loaded only by the test site (build-web/site-test): the
// player's site has no such file and ignores ?seed. It reads the model straight from the module's
// memory (never calling into the module, which may be asleep in an effect) and records the cues.
'use strict';
(() => {
  const params = new URLSearchParams(location.search);
  let site = null;
  let frameSeen = false;
  const cues = [];
  window.parzellaTestHook = {
    seed: () => Number(params.get('seed') || 0),
    cue: n => cues.push(n),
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
    model,
    cues: () => cues.slice(),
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
