// The field's first frame, as early as the module and the art allow: the page's head asked for both;
// this script makes the module, makes and starts the game and draws the field. The rest of the page
// is brought to life only after that frame: the texts and game.js wait in the page as text, the
// dialogs in a template. The module's calls to the page before then are kept and made, in order,
// once game.js has taken them over.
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
  function fit() {
    const win = document.getElementById('window');
    const w = document.documentElement.clientWidth;
    const h = window.innerHeight;
    let k = Math.min(w / 520, h / 406);
    if (k >= 1) k = Math.floor(k);
    win.style.transform = k === 1 ? '' : `scale(${k})`;
    win.style.marginBottom = `${406 * (k - 1)}px`;
    win.style.marginRight = `${520 * (k - 1)}px`;
  }
  window.addEventListener('resize', fit);
  // Before the first paint, with the layout that paint makes anyway.
  requestAnimationFrame(fit);

  // The field's art: the backgrounds on top, the cells under them at (0, 60) (tools/ArtSheet.js).
  async function readArt() {
    // Should the early load have failed, the sheet is fetched again here.
    const picture = await early.art.catch(async () => createImageBitmap(
      await (await fetch('art/field.png')).blob(), { colorSpaceConversion: 'none', premultiplyAlpha: 'none' }));
    // Drawn the moment it is needed: a picture's decoding done ahead would be handed back late.
    // Read twice (the two sheets), so kept in memory rather than on the graphics card.
    const g = new OffscreenCanvas(picture.width, picture.height).getContext('2d', { willReadFrequently: true });
    g.drawImage(picture, 0, 0);
    return [g.getImageData(0, 0, 720, 60).data, g.getImageData(0, 60, 320, 20).data];
  }

  async function start() {
    const art = readArt();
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
    const [backgrounds, cells] = await art;
    mod.HEAPU8.set(backgrounds, mod._web_raster(1));
    mod.HEAPU8.set(cells, mod._web_raster(2));
    await mod.ccall('web_start', null, [], [], { async: true });
    return mod;
  }

  const started = start();
  started.catch(e => console.error(e));

  // The rest of the page, once the first frame is on the screen: the dialogs from their template,
  // the texts and game.js, which takes the module and the calls kept for it.
  async function wake() {
    const mod = await started;
    await firstFrame;
    await new Promise(resolve => requestAnimationFrame(() => setTimeout(resolve, 0)));
    const dialogs = document.getElementById('dialogs');
    dialogs.replaceWith(dialogs.content);
    for (const text of document.querySelectorAll('script[type="text/x-after-first-frame"]')) {
      const code = document.createElement('script');
      code.textContent = text.textContent;
      text.replaceWith(code);
    }
    page = window.parzellaPage({ mod, canvas, hook });
    waiting.splice(0).forEach(call => call());
    page.started();
  }
  wake().catch(e => console.error(e));
})();
