// The field's first frame, as early as the module and the art allow: the page's head asked for both;
// this script makes the module, makes and starts the game and draws the field. The rest of the page
// is brought to life only after that frame: the dialogs, the texts and game.js are files of their
// own, asked for then (the offline copy keeps them too). The module's calls to the page before then
// are kept and made, in order, once game.js has taken them over.
'use strict';
window.parzellaBoot = (() => {
  const early = window.parzellaEarly;
  const hook = window.parzellaTestHook || null; // only the test site has one
  const canvas = document.getElementById('box');
  const ctx = canvas.getContext('2d', { alpha: false });
  let image = null;
  let firstFrameDone = null;
  const firstFrame = new Promise(resolve => { firstFrameDone = resolve; });

  // The changed part of the field, from the module's canvas to the page's.
  function flush(x, y, w, h) {
    ctx.putImageData(image, 0, 0, x, y, w, h);
    for (const v of views) {
      if (x < v.x + v.w && v.x < x + w && y < v.y + v.h && v.y < y + h) v.ctx.putImageData(image, -v.x, -v.y, x, y, w, h);
    }
    if (hook) hook.flush(x, y, w, h);
    if (firstFrameDone) {
      firstFrameDone();
      firstFrameDone = null;
      if (hook) hook.firstFrame();
    }
  }

  // Everything else the module asks of the page is game.js's. Until it runs, a call waits: a
  // dialog's answer (the module sleeps for it) comes once game.js has shown the dialog.
  let page = null;
  const waiting = [];
  const toPage = name => (...args) => {
    if (page) return page[name](...args);
    return new Promise(resolve => waiting.push(() => resolve(page[name](...args))));
  };
  const web = { flush };
  for (const name of ['cue', 'timer', 'score', 'pauseText', 'gameButtons', 'switches', 'language', 'ended',
    'dialog', 'highscores', 'error', 'describe', 'stopped']) web[name] = toPage(name);

  // ---- scale: whole multiples where the viewport allows, pixelated below ----
  function fitDesk() {
    const win = document.getElementById('window');
    const w = document.documentElement.clientWidth;
    const h = window.innerHeight;
    let k = Math.min(w / 520, h / 406);
    if (k >= 1) k = Math.floor(k);
    win.style.transform = k === 1 ? '' : `scale(${k})`;
    win.style.marginBottom = `${406 * (k - 1)}px`;
    win.style.marginRight = `${520 * (k - 1)}px`;
  }

  // ---- the layout for the hand, on a screen whose pointer is a finger ----
  // The board fills the screen's width upright, or its height sideways, with the toolbar, the
  // piece, the field's buttons and the banner above and below it or in the bands beside it. The
  // canvas stays the field's one raster: it is shown scaled so that the board stands where it
  // should and clipped to the board; the time bar and the piece are copied into two small canvases
  // of their own (views). Every button is at least 48 CSS pixels square with 8 between them, the
  // bomb and the hammer further from the turn buttons; the words at least 13 pixels.
  const coarse = window.matchMedia('(pointer: coarse)');
  const views = [];
  // The part of the field the board's view shows: the board and four pixels of its margin.
  const Board = { x: 16, y: 36, w: 408, h: 308 };
  let desk = null; // the inline styles the hand's layout replaces, for a return to the desktop's

  function px(el, x, y, w, h) {
    Object.assign(el.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
  }

  // The board's scale: a whole number of device pixels per art pixel, the art crisp, unless that
  // would make a cell smaller than 19 CSS pixels where the screen has room for them; then the
  // exact fit, each art pixel two or three device pixels wide (pixelated, never blurred).
  function boardScale(fit) {
    const dpr = window.devicePixelRatio || 1;
    const crisp = Math.floor(fit * dpr + 1e-6) / dpr;
    return 20 * crisp >= Math.min(19, 20 * fit) ? crisp : fit;
  }

  // The piece half as large again as the board's cells, crisp.
  function pieceScale(k) {
    const dpr = window.devicePixelRatio || 1;
    return Math.max(1, Math.floor(1.5 * k * dpr) / dpr);
  }

  function fitHand() {
    const $ = id => document.getElementById(id);
    const root = document.documentElement;
    const moved = [...document.querySelectorAll('#window, #field, #window button, #box, #ScoreLabel, #Pausentext, #banner, .view, #aimPad, #timeBar, #piece, #ended')];
    if (!desk) desk = moved.map(el => [el, el.getAttribute('style')]);
    root.classList.add('hand');
    // The viewport measured without the last layout: one wider than the screen (the phone turned)
    // would widen the page, and the browser would zoom out to show it.
    px($('window'), 0, 0, 0, 0);
    const W = root.clientWidth;
    const H = window.innerHeight;
    const upright = H >= W;
    root.classList.toggle('upright', upright);
    root.classList.toggle('sideways', !upright);
    const G = 8; // between targets
    const M = 8; // to the screen's edges
    const B = Math.max(48, Math.min(72, Math.floor(Math.min(W, H) / 8))); // a button's edge
    const TH = B + 10; // a toolbar button: its picture over its word
    const tools = ['NewBtn', 'PauseBtn', 'soundbtn', 'BackBtn', 'HighScoreBtn', 'ExitBtn', 'TongueBtn', 'RulesBtn',
      'InfoBtn'].map($);
    const turns = ['leftBtn', 'rightBtn', 'horizBtn', 'vertbtn'].map($);
    const apart = 24; // between the turn buttons and the bomb and the hammer
    const BH = 20; // the score line
    const bannerH = 44;
    px($('window'), 0, 0, W, H);
    // The canvas's parts beyond the board's view are clipped; they must not widen the page either.
    px($('field'), 0, 0, W, H);

    // The toolbar in rows (upright) or in a grid in the left band (sideways).
    const toolbar = (x0, y0, width, perRow) => {
      const tw = Math.floor((width - (perRow - 1) * G) / perRow);
      tools.forEach((b, i) => px(b, x0 + (i % perRow) * (tw + G), y0 + Math.floor(i / perRow) * (TH + G), tw, TH));
      const rows = Math.ceil(tools.length / perRow);
      return rows * TH + (rows - 1) * G;
    };
    // The turn buttons two by two, the bomb and the hammer side by side or one over the other.
    const turnBlock = (x0, y0) => {
      turns.forEach((b, i) => px(b, x0 + (i % 2) * (B + G), y0 + Math.floor(i / 2) * (B + G), B, B));
    };

    let k;
    let bx;
    let by;
    if (upright) {
      const perRow = W - 2 * M >= 9 * 64 + 8 * G ? 9 : 5;
      const toolsH = toolbar(M, M, W - 2 * M, perRow);
      px($('ScoreLabel'), M, M + toolsH + 6, W - 2 * M, BH);
      const top = M + toolsH + 6 + BH + 6;
      const controlsH = 2 * (B + 12) + G;
      const below = G + controlsH + G + bannerH;
      // The time bar's view over the board, 10 art pixels high, and the board.
      const fitW = W / Board.w;
      const fitH = (H - top - below) / (Board.h + 16);
      k = boardScale(Math.min(fitW, fitH));
      bx = Math.floor((W - Board.w * k) / 2);
      by = top + Math.round(16 * k);
      // The piece, the turn buttons and then, apart, the bomb and the hammer, low for the thumb.
      const cy = H - bannerH - G - controlsH;
      const pk = pieceScale(k);
      const pieceX = M;
      const bombW = Math.max(B + 24, 84);
      const bombX = W - M - bombW;
      const turnX = Math.round((pieceX + 60 * pk + bombX - apart - (2 * B + G)) / 2);
      px($('pieceView'), pieceX, cy + Math.round((controlsH - 60 * pk) / 2), 60 * pk, 60 * pk);
      turnBlock(Math.max(turnX, pieceX + 60 * pk + 16), cy + Math.round((controlsH - (2 * B + G)) / 2));
      px($('BlastBtn'), bombX, cy, bombW, B + 12);
      px($('GiveUpBtn'), bombX, cy + B + 12 + G, bombW, B + 12);
      px($('banner'), 0, H - bannerH, W, bannerH);
    } else {
      const fitH = (H - 2 * M - 16) / (Board.h + 16);
      const bandMin = 2 * M + Math.max(2 * B + G, 3 * 60 + 2 * G);
      const fitW = (W - 2 * bandMin) / Board.w;
      k = boardScale(Math.min(fitW, fitH));
      bx = Math.floor((W - Board.w * k) / 2);
      by = M + Math.round(16 * k);
      const band = bx;
      // Left: the score line, the toolbar and the banner.
      px($('ScoreLabel'), M, M, band - 2 * M, BH);
      const perRow = (band - 2 * M - 2 * G) / 3 >= 60 ? 3 : 2;
      toolbar(M, M + BH + 6, band - 2 * M, perRow);
      px($('banner'), M, H - M - bannerH, band - 2 * M, bannerH);
      // Right: the piece, the turn buttons and, apart, the bomb and the hammer.
      const rx = bx + Board.w * k + M;
      const rw = W - rx - M;
      const pk = pieceScale(k);
      px($('pieceView'), rx + Math.round((rw - 60 * pk) / 2), M, 60 * pk, 60 * pk);
      const ty = M + 60 * pk + 2 * G;
      turnBlock(rx + Math.round((rw - (2 * B + G)) / 2), ty);
      const bombW = Math.floor((rw - G) / 2);
      const bombY = ty + 2 * B + G + apart;
      px($('BlastBtn'), rx, bombY, bombW, B + 12);
      px($('GiveUpBtn'), rx + bombW + G, bombY, bombW, B + 12);
    }
    // The canvas scaled by k with the board's view at (bx, by), clipped to that view.
    const box = $('box');
    px(box, bx - Board.x * k, by - Board.y * k, 520 * k, 360 * k);
    box.style.clipPath = `inset(${Board.y * k}px ${(520 - Board.x - Board.w) * k}px ${(360 - Board.y - Board.h) * k}px ${Board.x * k}px)`;
    // Below the board, the strip a finger aims at the lowest rows from: down to the controls
    // upright, to the screen's edge sideways.
    const padTop = by + Board.h * k;
    const padBottom = upright ? Math.min(...['pieceView', 'leftBtn', 'BlastBtn'].map(id => parseFloat($(id).style.top))) - G : H;
    px($('aimPad'), bx, padTop, Board.w * k, Math.max(0, padBottom - padTop));
    // The time bar over the board's width, 10 art pixels high, 6 above the board.
    px($('timeView'), bx + 4 * k, by - 16 * k, 400 * k, 10 * k);
    // What a screen reader finds of the time bar and the piece lies over their views.
    for (const [id, view] of [['timeBar', 'timeView'], ['piece', 'pieceView']]) {
      const v = $(view).style;
      Object.assign($(id).style, { left: v.left, top: v.top, width: v.width, height: v.height });
    }
    const pause = $('Pausentext');
    px(pause, bx + (Board.w * k - 209) / 2, by + (Board.h * k - 77) / 2, 209, 77);
    // The goodbye once the game is left stands across the board's middle (style.css): below the
    // window, as on the desktop, it would lie off the screen.
    Object.assign($('ended').style, { left: `${bx + 16}px`, top: `${by + Board.h * k / 2}px`, width: `${Board.w * k - 32}px` });
    showViews(true);
  }

  // The two views copy their part of the field from now on, and at once what it holds already.
  function showViews(on) {
    views.length = 0;
    document.getElementById('aimPad').hidden = !on;
    for (const [id, x, y] of [['timeView', 20, 10], ['pieceView', 440, 40]]) {
      const el = document.getElementById(id);
      el.hidden = !on;
      if (!on) continue;
      const v = { ctx: el.getContext('2d', { alpha: false }), x, y, w: el.width, h: el.height };
      views.push(v);
      if (image) v.ctx.putImageData(image, -x, -y, x, y, el.width, el.height);
    }
  }

  function leaveHand() {
    const root = document.documentElement;
    if (!root.classList.contains('hand')) return;
    root.classList.remove('hand', 'upright', 'sideways');
    desk.forEach(([el, style]) => (style === null ? el.removeAttribute('style') : el.setAttribute('style', style)));
    document.getElementById('box').style.clipPath = '';
    showViews(false);
  }

  // The on-screen keyboard, up while a text box is being typed in, takes height from the viewport,
  // not width: the page keeps the layout it has at the full height for those few moments (the
  // dialog over it scrolls within what is left), rather than squeeze the toolbar, the board and the
  // banner into the strip left over the keyboard.
  let laidOut = null; // the viewport the hand's layout was made for: [width, height]
  function typing() {
    const el = document.activeElement;
    return !!el && el.matches('input[type=text], textarea');
  }

  function fit() {
    if (coarse.matches) {
      const root = document.documentElement;
      if (laidOut && typing() && root.clientWidth === laidOut[0] && window.innerHeight < laidOut[1]) return;
      fitHand();
      laidOut = [root.clientWidth, window.innerHeight];
    } else {
      laidOut = null;
      leaveHand();
      fitDesk();
    }
  }
  window.addEventListener('resize', fit);
  coarse.addEventListener('change', fit);
  // Before the first paint, with the layout that paint makes anyway.
  requestAnimationFrame(fit);

  // The whole sheet, as a picture: the backgrounds on top, the cells under them at (0, 60)
  // (tools/ArtSheet.js). Asked for once, after the first frame or should that frame's art fail.
  let sheet = null;
  function readSheet() {
    sheet = sheet || (async () => {
      const picture = await new Promise((resolve, reject) => {
        const img = new Image();
        img.onload = () => resolve(img);
        img.onerror = () => reject(new Error('art/field.png could not be loaded'));
        img.src = 'art/field.png';
      });
      // The art is opaque and carries no colour profile: drawn on a canvas it reads back unchanged.
      const g = new OffscreenCanvas(picture.width, picture.height).getContext('2d', { willReadFrequently: true });
      g.drawImage(picture, 0, 0);
      return [g.getImageData(0, 0, 720, 60).data, g.getImageData(0, 60, 320, 20).data];
    })();
    return sheet;
  }

  async function fillSheet(mod) {
    const [backgrounds, cells] = await readSheet();
    mod.HEAPU8.set(backgrounds, mod._web_raster(1));
    mod.HEAPU8.set(cells, mod._web_raster(2));
  }

  // The first frame's art into the module's sheets: the cells and the pattern the game starts with,
  // as the head fetched them; the whole sheet instead should those requests have failed or the
  // game start with another pattern than the head read from the settings.
  async function firstArt(mod) {
    const want = mod._web_pattern();
    const first = await early.art.catch(e => {
      console.error(e);
      return null;
    });
    if (!first || first.pattern !== want) return fillSheet(mod);
    const at = mod._web_raster(1) + want * 60 * 4;
    for (let y = 0; y < 60; ++y) mod.HEAPU8.set(first.back.subarray(y * 240, (y + 1) * 240), at + y * 720 * 4);
    mod.HEAPU8.set(first.cells, mod._web_raster(2));
  }

  async function start() {
    const mod = await createParzella({
      // The module compiled as its bytes came in, made at once: a module this small is made in well
      // under a millisecond, and an asynchronous instantiation's answer would wait like a fetch's.
      instantiateWasm(imports, receive) {
        // Should the early request have failed, the module is fetched again here.
        early.module.catch(() => fetch('parzella.wasm').then(r => r.arrayBuffer()).then(b => WebAssembly.compile(b)))
          .then(m => receive(new WebAssembly.Instance(m, imports), m))
          .catch(e => console.error(e));
        return {};
      },
      web,
      // Built without C++ exceptions, the module ends on a failure it cannot go on from (memory
      // used up): game.js stops the clock and the queue and says so.
      onAbort: () => web.stopped(),
    });
    mod._web_create(hook ? hook.seed() : 0);
    image = new ImageData(new Uint8ClampedArray(mod.HEAPU8.buffer, mod._web_raster(0), 520 * 360 * 4), 520, 360);
    await firstArt(mod);
    await mod.ccall('web_start', null, [], [], { async: true });
    return mod;
  }

  const started = start();
  started.catch(e => console.error(e));

  // A script of the page's, run in the order asked for.
  const script = src => new Promise((resolve, reject) => {
    const code = document.createElement('script');
    code.src = src;
    code.async = false;
    code.onload = resolve;
    code.onerror = () => reject(new Error(`${src} could not be loaded`));
    document.body.append(code);
  });

  // The rest of the page, once the first frame is on the screen: the dialogs, the texts and
  // game.js, which takes the module and the calls kept for it, and the other patterns. The page
  // answers the player only when all are there, so no pattern is asked for before its pixels.
  async function wake() {
    const mod = await started;
    await firstFrame;
    await new Promise(resolve => requestAnimationFrame(() => setTimeout(resolve, 0)));
    const dialogsText = fetch('dialogs.html').then(r => {
      if (!r.ok) throw new Error(`dialogs.html: ${r.status}`);
      return r.text();
    });
    const code = Promise.all([script('texts.js'), script('game.js')]);
    // Without the sheet the other patterns stay grey; the game goes on.
    const patterns = fillSheet(mod).catch(e => console.error(e));
    const dialogs = document.getElementById('dialogs');
    dialogs.innerHTML = await dialogsText;
    await code;
    await patterns;
    document.head.append(...dialogs.content.querySelectorAll('style'));
    dialogs.replaceWith(dialogs.content);
    page = window.parzellaPage({ mod, canvas, hook });
    waiting.splice(0).forEach(call => call());
    mod._web_page_ready();
    page.started();
  }
  wake().catch(e => console.error(e));
})();
