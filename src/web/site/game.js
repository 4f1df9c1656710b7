// The page around the game's module: input, the command queue, the clock, the dialogs and the cues.
// The rules, the drawing and the stored values are the module's (the shared C++ code). The page's
// first frame is boot.js's: it runs this function once that frame is on the screen, hands it the
// module, and passes on to what it returns every call the module makes of the page.
'use strict';
window.parzellaPage = ({ mod, canvas, hook }) => {
  const Command = { New: 1, Pause: 2, Sound: 3, Back: 4, Highscore: 5, Quit: 6, Tongue: 7, Rules: 8, Info: 9,
    Left: 10, Right: 11, Horiz: 12, Vert: 13, Blast: 14, GiveUp: 15, PauseText: 16, Landing: 17 };
  const Dialog = { 1: 'giveUpQ', 2: 'endGameQ', 3: 'nextLevel', 4: 'gameOver', 5: 'freeware', 6: 'rules', 7: 'tongue' };
  const CueFiles = ['sweep', 'discard', 'refuse', 'place', 'gameover', 'turn'];
  const States = { Busy: 0, Running: 1, Over: 2, Paused: 3 };

  const $ = id => document.getElementById(id);
  let german = true;
  // Where the page reads the model without calling in (the leave question, the test view).
  const view = mod._web_layout();
  const at = i => mod.HEAP32[(view >> 2) + i];
  const layout = { model: at(0), state: at(1), level: at(2), score: at(3), timeLeft: at(4), timeTotal: at(5),
    back: at(6), piece: at(7), board: at(8), target: at(9), aim: at(10), kept: at(11) };

  const texts = () => ParzellaTexts[german ? 'de' : 'en'];

  // ---- the one serial queue into the module ----
  // A command may sleep between effect frames or wait for a dialog; a second call into the module
  // meanwhile would run on the sleeping one's stack. So every call waits for the one before.
  const jobs = [];
  let running = false;
  let idleWaiters = [];

  // Set when the module has stopped on a failure it cannot go on from: nothing calls into it again.
  let halted = false;

  // `done`, if given, runs once the call has returned; `first` puts the call ahead of those waiting.
  function enqueue(name, args = [], kind = null, done = null, first = false) {
    if (halted) return;
    if (kind) {
      // Ticks and pointer moves that have not started yet coalesce: the newest one stands for all.
      const waiting = jobs.find(j => j.kind === kind);
      if (waiting) {
        waiting.args = args;
        waiting.done = done;
        return;
      }
    }
    if (first) jobs.unshift({ name, args, kind, done });
    else jobs.push({ name, args, kind, done });
    if (!running) run();
  }

  async function call(name, args) {
    const types = args.map(() => 'number');
    await mod.ccall(name, null, types, args, { async: true });
  }

  async function run() {
    running = true;
    while (jobs.length && !halted) {
      const job = jobs.shift();
      try {
        await call(job.name, job.args);
        if (job.done) job.done();
      } catch (e) {
        console.error(e);
      }
    }
    running = false;
    const waiters = idleWaiters;
    idleWaiters = [];
    waiters.forEach(w => w());
  }

  function idle() {
    return running || jobs.length ? new Promise(r => idleWaiters.push(r)) : Promise.resolve();
  }

  const command = c => { ensureAudio(); enqueue('web_command', [c]); };

  // ---- the clock: ten ticks a second ----
  // The module reckons the clock (when the next tick is due, the ticks a hidden tab makes up) and
  // tells the page how long to set its timer; a wait below zero stops it. While the clock runs the
  // banner takes its step with the tick, so that both are drawn in one frame; while it stands the
  // banner has a timer of its own. Two beats of 100 ms out of step would keep the browser making
  // frames, and a press would then wait for the next one.
  let timerHandle = 0;
  let bannerTimer = 0;

  function setTimer(ms) {
    clearTimeout(timerHandle);
    clearInterval(bannerTimer);
    bannerTimer = 0;
    if (ms >= 0) {
      timerHandle = setTimeout(() => {
        stepBanner();
        enqueue('web_tick', [], 'tick');
      }, ms);
    } else {
      bannerTimer = setInterval(stepBanner, 100);
    }
  }

  // ---- sound: Web Audio, made at the first press or key ----
  // The cues are fetched and decoded once the first frame is up, before any press: the context
  // itself may only start with a press or key (the browsers' rule), and the press that makes it
  // plays its own cue at once. Buffers decoded by an offline context play in any context.
  let audio = null;
  const buffers = [];
  let playing = null;

  function loadCues() {
    if (!window.OfflineAudioContext) return;
    const decoder = new OfflineAudioContext(1, 1, 44100);
    CueFiles.forEach((name, i) => {
      fetch(`sounds/${name}.wav`)
        .then(r => r.arrayBuffer())
        .then(bytes => decoder.decodeAudioData(bytes))
        .then(buffer => { buffers[i + 1] = buffer; })
        .catch(() => {});
    });
  }

  // Called by every press, tap and key. A touch's pointerdown is not yet a gesture the browser lets
  // start sound, so a context made there may begin suspended; the tap's own click resumes it, and
  // the cue started meanwhile plays from its beginning.
  function ensureAudio() {
    if (!window.AudioContext) return;
    if (!audio) audio = new AudioContext();
    if (audio.state === 'suspended') audio.resume().catch(() => {});
  }

  function cue(n) {
    if (hook) hook.cue(n);
    feel(n);
    if (!audio || !buffers[n]) return;
    // The newest cue cuts off the last.
    if (playing) {
      try { playing.stop(); } catch (e) { /* already ended */ }
    }
    const source = audio.createBufferSource();
    source.buffer = buffers[n];
    source.connect(audio.destination);
    source.start();
    playing = source;
  }

  // ---- feel: a refused drop and a level end are felt too, where the device can ----
  // The module asks for cues only while the sound switch is on, so the switch silences these too. A
  // browser lets a page vibrate only after the player has touched it; before, it would refuse and
  // complain.
  const Buzz = { 3: 40, 1: [80, 50, 80] }; // the refusal, the level end's sweep
  function feel(n) {
    if (!Buzz[n] || typeof navigator.vibrate !== 'function') return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    navigator.vibrate(Buzz[n]);
  }

  // ---- what the module asks of the page ----
  const gameButtons = ['leftBtn', 'rightBtn', 'horizBtn', 'vertbtn', 'BlastBtn', 'GiveUpBtn'].map($);

  // The field drawn anew covers the buttons lying on it until they are shown again. A covered button
  // is not seen, not reached by Tab nor by a screen reader, and swallows the presses made where it
  // lies: they neither work it nor reach the field (the paused game goes on only by a press on the
  // field itself).
  function coverGameButtons(visible) {
    gameButtons.forEach(b => {
      b.classList.toggle('covered', !visible);
      b.tabIndex = visible ? 0 : -1;
      if (visible) b.removeAttribute('aria-hidden');
      else b.setAttribute('aria-hidden', 'true');
    });
  }

  function score(points, level, state) {
    $('ScoreLabel').textContent = texts().score.replace('{score}', points).replace('{level}', level);
  }

  function switches(sound, landing) {
    $('soundbtn').setAttribute('aria-pressed', String(sound));
    canvas.classList.toggle('landing', landing);
  }

  // The hints and the banner keep the texts they start with (the toolbar's short German hints, none
  // on the language button, the German banner) until the game first applies a language: after the
  // info dialog of the info button and after the language dialog, never at start nor after the
  // greeting.
  let languageApplied = false;

  function language(isGerman) {
    german = isGerman;
    languageApplied = true;
    applyLanguage();
  }

  function hintOf(el, t) {
    if (languageApplied) return t[el.dataset.hint];
    const start = el.dataset.startHint;
    // The field's buttons start with the German of their own hints.
    if (start === undefined) return ParzellaTexts.de[el.dataset.hint];
    return start ? t[start] : null;
  }

  function applyLanguage() {
    const t = texts();
    document.documentElement.lang = german ? 'de' : 'en';
    document.querySelectorAll('[data-hint]').forEach(el => {
      const hint = hintOf(el, t);
      if (hint) el.title = hint;
      else el.removeAttribute('title');
    });
    // A screen reader hears what a button does and the key that does the same; the tool tips stay.
    document.querySelectorAll('[data-name]').forEach(el => {
      el.setAttribute('aria-label', t[el.dataset.name]);
      if (el.dataset.key) el.setAttribute('aria-description', t.keyWord + el.dataset.key);
    });
    document.querySelectorAll('[data-label]').forEach(el => el.setAttribute('aria-label', t[el.dataset.label]));
    document.querySelectorAll('[data-text]').forEach(el => { el.textContent = t[el.dataset.text]; });
    showPauseWords();
    setBannerLine(languageApplied ? t.banner : t.bannerAtStart);
  }

  // The pause text says how the game goes on: by the left mouse button, or on a touch screen by a
  // tap on the field. It follows the pointer when that changes (a tablet's mouse plugged in).
  const touchScreen = window.matchMedia('(pointer: coarse)');
  function showPauseWords() {
    $('Pausentext').textContent = texts()[touchScreen.matches ? 'pauseTouch' : 'pause'];
  }
  touchScreen.addEventListener('change', showPauseWords);

  // ---- the banner: one line moving from right to left, a step every 100 ms, 1500 steps a pass ----
  // (stepped with the clock's tick while the clock runs, see setTimer)
  // As on the desktop: at the first step the line stands just past the right edge, after the last it
  // has left at the left edge, and the next pass begins. A new text (the language) is measured and
  // goes on from the step the pass is at. Only the line's place changes, so a step costs no layout.
  const BannerSteps = 1500;
  const bannerLine = $('bannerLine');
  let bannerStep = 0;
  let bannerTextWidth = 0;
  // 520 pixels as on the desktop; on a touch screen the banner takes the width it is given there.
  let bannerWidth = 520;
  window.addEventListener('resize', () => requestAnimationFrame(() => { bannerWidth = $('banner').clientWidth; }));
  bannerWidth = $('banner').clientWidth || 520;

  function placeBanner() {
    const left = Math.round((bannerTextWidth + bannerWidth) * (1 - bannerStep / BannerSteps)) - bannerTextWidth;
    bannerLine.style.transform = `translateX(${left}px)`;
  }

  function setBannerLine(text) {
    if (bannerLine.textContent === text) return;
    bannerLine.textContent = text;
    // Measured with the next frame's layout, which the new text needs anyway.
    requestAnimationFrame(() => {
      bannerTextWidth = bannerLine.offsetWidth;
      placeBanner();
    });
  }

  function stepBanner() {
    bannerStep = bannerStep >= BannerSteps ? 0 : bannerStep + 1;
    placeBanner();
  }

  placeBanner();
  // Until the first activation starts the clock, the banner moves on its own timer.
  setTimer(-1);

  // What a screen reader is told of the field, the piece and the time bar, after every command and
  // tick. Only what changed is passed on: the field's words, a live region, change with the game's
  // state (a drop, a level, the target, pause), not with the clock; the time bar's value once a second.
  const told = {};
  function tell(id, attribute, value) {
    const key = id + attribute;
    if (told[key] === value) return;
    told[key] = value;
    if (attribute) $(id).setAttribute(attribute, value);
    else $(id).textContent = value;
  }

  function describe(field, piece, time, left, total) {
    tell('fieldWords', '', field);
    tell('piece', 'aria-description', piece);
    tell('timeBar', 'aria-valuemax', String(total));
    tell('timeBar', 'aria-valuenow', String(left));
    tell('timeBar', 'aria-valuetext', time);
    // Also as its description, as on the desktop: not every reader passes the value's text on.
    tell('timeBar', 'aria-description', time);
  }

  // Tab and Shift+Tab go round the open dialog's controls, as in the desktop's dialogs: a modal
  // dialog keeps the rest of the page out, but the browser would pass the focus on to its own bar.
  function focusable(dialogEl) {
    return [...dialogEl.querySelectorAll('button, input, a[href], [tabindex]')]
      .filter(el => !el.disabled && el.tabIndex >= 0 && el.getClientRects().length > 0);
  }
  document.addEventListener('keydown', e => {
    if (e.key !== 'Tab' || e.ctrlKey || e.altKey || e.metaKey) return;
    const open = document.querySelector('dialog[open]');
    if (!open) return;
    const all = focusable(open);
    if (!all.length) return;
    const at = all.indexOf(document.activeElement);
    const next = e.shiftKey ? (at <= 0 ? all.length - 1 : at - 1) : (at < 0 || at === all.length - 1 ? 0 : at + 1);
    e.preventDefault();
    all[next].focus();
  });

  // A dialog stands over the window as on the desktop, scaled with it: centred across the window
  // and, from top to bottom, about centred on it (the second halving halves the sum). The rules alone
  // are centred on the screen, the viewport here. Where that would leave part of a dialog outside the
  // viewport (the tall info dialog over a window at its top), it is moved back inside, and a dialog
  // taller or wider than the viewport at the window's scale is made just small enough to fit.
  function placeDialog(el) {
    if (document.documentElement.classList.contains('hand')) {
      placeDialogForHand(el);
      return;
    }
    const win = $('window').getBoundingClientRect();
    const w = el.offsetWidth;
    const h = el.offsetHeight;
    const viewW = document.documentElement.clientWidth;
    const viewH = window.innerHeight;
    const k = Math.min(win.width / 520, viewW / w, viewH / h);
    let left;
    let top;
    if (el.id === 'rules') {
      left = Math.trunc((viewW - w * k) / 2);
      top = Math.trunc((viewH - h * k) / 2);
    } else {
      left = win.left + Math.trunc((win.width - w * k) / 2);
      top = win.top + win.height - Math.trunc((win.height + h * k) / 2);
    }
    left = Math.max(0, Math.min(left, viewW - w * k));
    top = Math.max(0, Math.min(top, viewH - h * k));
    el.style.left = `${left}px`;
    el.style.top = `${top}px`;
    el.style.transform = k === 1 ? '' : `scale(${k})`;
  }
  // On a touch screen a dialog is as large as the screen lets it be, up to twice the desktop's
  // size, centred. The on-screen keyboard takes height from the viewport, not width: the dialog
  // keeps the size it has at the viewport's full height for this width, scrolls within what is left,
  // and keeps the box being typed in in view. The name box's text is 16 pixels on the screen, so
  // that no browser zooms into it.
  // The dialogs' words are 11 pixels at the desktop's size: where the scale that fits the whole
  // dialog would set them below 12, they are set at 12.5 and the dialog scrolls within the screen's
  // height; a screen too narrow for that gets the dialog laid out anew as a narrow column
  // (style.css), as wide as the screen.
  const fullHeight = {};
  const wordsAt = 12.5 / 11;
  // Every target a finger uses in a dialog is 44 CSS pixels or more on the screen each way, and 8
  // or more from the next: style.css sizes them from these two lengths in the dialog's own pixels,
  // rounded up to the layout's 1/64 pixel.
  function sizeTargets(el, k) {
    const own = px => `${Math.ceil(px * 64 / k) / 64}px`;
    el.style.setProperty('--touch', own(44));
    el.style.setProperty('--apart', own(8));
  }
  function placeDialogForHand(el) {
    const viewW = document.documentElement.clientWidth;
    const viewH = window.innerHeight;
    fullHeight[viewW] = Math.max(fullHeight[viewW] || 0, viewH);
    el.style.maxHeight = '';
    el.style.overflowY = '';
    el.style.transform = '';
    el.classList.remove('narrow');
    // The dialog's size unscaled, fractions kept: the targets' sizes are seldom whole pixels.
    let w;
    let h;
    const measure = () => {
      const r = el.getBoundingClientRect();
      [w, h] = [r.width, r.height];
    };
    // The targets grow as the scale falls, and the dialog with them: the scale is sought again
    // until the dialog at its targets' size fits it.
    let k = 2;
    for (let tries = 0; tries < 8; ++tries) {
      sizeTargets(el, k);
      measure();
      const fits = Math.min(viewW / w, fullHeight[viewW] / h, 2);
      if (fits >= k) break;
      k = fits;
    }
    if (11 * k < 12) {
      if (w * wordsAt > viewW) {
        el.classList.add('narrow');
        measure();
        k = Math.min(viewW / w, 2);
      } else {
        k = wordsAt;
      }
      sizeTargets(el, k);
      measure();
    }
    const left = Math.max(0, Math.trunc((viewW - w * k) / 2));
    const top = Math.max(0, Math.trunc((viewH - h * k) / 2));
    if (h * k > viewH) {
      el.style.maxHeight = `${viewH / k - (el.offsetHeight - el.clientHeight)}px`;
      el.style.overflowY = 'auto';
    }
    el.style.left = `${left}px`;
    el.style.top = `${top}px`;
    el.style.transform = k === 1 ? '' : `scale(${k})`;
    // The memos (the rules, the terms) scroll: their words can be as large as reading needs.
    el.querySelectorAll('.memo').forEach(m => {
      m.style.fontSize = `${Math.max(11, 13 / k)}px`;
      m.style.lineHeight = '1.25';
    });
    const edit = $('Edit1');
    edit.style.fontSize = `${16 / k + 0.01}px`;
    // A box being typed in stays in sight (the on-screen keyboard takes the screen's lower part).
    if (typing(el)) document.activeElement.scrollIntoView({ block: 'nearest' });
  }

  function typing(el) {
    const focused = document.activeElement;
    return !!focused && el.contains(focused) && focused.matches('input[type="text"], input:not([type]), textarea');
  }

  // An open dialog is placed again whenever the window takes another scale (fit sets its style,
  // also after a dialog has opened) and when the viewport changes, once fit has answered that.
  const placeOpenDialog = () => {
    const open = document.querySelector('dialog[open]');
    if (open) placeDialog(open);
  };
  new MutationObserver(placeOpenDialog).observe($('window'), { attributes: true, attributeFilter: ['style'] });
  window.addEventListener('resize', () => requestAnimationFrame(placeOpenDialog));

  // Escape answers the two questions as their No button does; the game's other dialogs have no
  // cancel button and ignore it. The error box, a plain message box, closes with it. The key's
  // default is what closes a dialog (a cancel event refused is not always heeded: a second Escape
  // closes anyway); the cancel event is refused too, for the other ways a browser asks to close one.
  const escapeCloses = el => el.id === 'error' || (el.id === 'message' && el.dataset.kind.endsWith('Q'));
  document.addEventListener('keydown', e => {
    if (e.key !== 'Escape') return;
    const open = document.querySelector('dialog[open]');
    if (open && (!escapeCloses(open) || e.shiftKey || e.ctrlKey || e.altKey || e.metaKey)) e.preventDefault();
  }, true);
  document.querySelectorAll('dialog').forEach(el => el.addEventListener('cancel', e => {
    if (!escapeCloses(el)) e.preventDefault();
  }));

  function openDialog(el) {
    // A finger still on the board when a dialog comes up (the clock ended the level under it) drops
    // nothing: its lift would land on the board the dialog leads to, where no outline was seen.
    aimCancel();
    return new Promise(resolve => {
      const done = () => {
        el.removeEventListener('close', done);
        resolve(el.returnValue);
      };
      el.returnValue = '';
      el.addEventListener('close', done);
      el.showModal();
      placeDialog(el);
      // A dialog higher than the screen opens at its top, its title and first words in sight, not
      // scrolled to the button that has the focus.
      if (!typing(el)) el.scrollTop = 0;
    });
  }

  // The rules' two memos, each in its own language, filled once: what the player writes there stays
  // until the page is left. Enter in a memo presses OK.
  let memosFilled = false;
  function fillMemos() {
    if (memosFilled) return;
    memosFilled = true;
    [['tipD', 'de'], ['TipE', 'en']].forEach(([id, lang]) => {
      $(id).value = ParzellaTexts[lang].rulesText;
      $(id).setAttribute('aria-label', ParzellaTexts[lang].rulesName);
      $(id).addEventListener('keydown', e => {
        if (e.key !== 'Enter') return;
        e.preventDefault();
        $('rules').querySelector('.ok').click();
      });
    });
  }

  async function dialog(kind) {
    const name = Dialog[kind];
    const t = texts();
    if (name === 'rules') {
      fillMemos();
      $('tipD').hidden = !german;
      $('TipE').hidden = german;
    }
    if (name === 'freeware' || name === 'rules' || name === 'tongue') {
      const answer = await openDialog($(name));
      return Number(answer) || 0;
    }
    const el = $('message');
    const question = name === 'giveUpQ' || name === 'endGameQ';
    el.dataset.kind = name;
    el.querySelector('.text').textContent = t[name];
    el.querySelector('.yes').hidden = !question && name !== 'nextLevel';
    el.querySelector('.yes').value = question ? '6' : '1';
    el.querySelector('.no').hidden = !question;
    el.querySelector('.ok').hidden = question || name === 'nextLevel';
    el.querySelector('.yes span').textContent = t.yes;
    el.querySelector('.no span').textContent = t.no;
    el.querySelector('.ok span').textContent = t.ok;
    const focus = el.querySelector(question ? '.yes' : name === 'nextLevel' ? '.yes' : '.ok');
    const shown = openDialog(el);
    focus.focus();
    const answer = Number(await shown);
    // Escape and the close box answer a question as "No".
    return answer || 2;
  }

  async function highscores(names, values, newRank, player) {
    // A table of ten rows: rank, name and score, headed for a screen reader.
    const list = $('scores').tBodies[0];
    list.textContent = '';
    names.forEach((name, i) => {
      const row = list.insertRow();
      row.insertCell().textContent = `${i + 1}.`;
      const n = document.createElement('span');
      n.className = 'name';
      n.textContent = name;
      row.insertCell().append(n);
      const s = row.insertCell();
      s.className = 'score';
      s.textContent = values[i];
      if (i === newRank) row.classList.add('entering');
    });
    const edit = $('Edit1');
    const clear = $('ClearBox');
    clear.checked = false;
    edit.value = player;
    edit.hidden = newRank < 0;
    if (newRank >= 0) {
      list.rows[newRank].cells[1].prepend(edit);
      edit.style.top = `${21 * newRank}px`;
    }
    const shown = openDialog($('highscores'));
    if (newRank >= 0) {
      edit.focus();
      edit.select();
    } else {
      $('hsOK').focus();
    }
    const ok = (await shown) === '1';
    const name = newRank >= 0 ? edit.value : player;
    $('highscores').querySelector('.client').append(edit);
    edit.hidden = true;
    return { ok, clear: ok && clear.checked, name };
  }

  async function error(message) {
    const el = $('error');
    el.querySelector('.text').textContent = message;
    await openDialog(el);
  }

  function ended() {
    $('ended').textContent = texts().ended;
    $('ended').hidden = false;
  }

  // ---- input ----
  function fieldPoint(e) {
    // The window may be scaled: a press belongs to the field pixel it lies in.
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * 520 / r.width), Math.floor((e.clientY - r.top) * 360 / r.height)];
  }

  // A tap is a left press. Only the first finger on the screen drops: the second one of a pinch
  // does nothing (the field takes no zoom or scroll gesture: touch-action none in the style). The
  // press's default is taken away, so the browser sends no mouse press after the tap's.
  canvas.addEventListener('pointerdown', e => {
    ensureAudio();
    if (e.pointerType === 'mouse' && e.button > 2) return;
    if (e.pointerType === 'touch') {
      aimDown(e);
      e.preventDefault();
      return;
    }
    if (!e.isPrimary) {
      e.preventDefault();
      return;
    }
    const [x, y] = fieldPoint(e);
    const button = e.pointerType === 'mouse' ? e.button : 0;
    const mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
    enqueue('web_press', [button, mods, x, y]);
    e.preventDefault();
  });
  // ---- a finger's aim ----
  // A finger on the board does not drop the piece at once: the outline shows at once where it would
  // land, above the finger so that the finger does not hide it; the slide moves it cell by cell, and
  // the piece drops when the finger lifts, on the cell shown last. The piece's centre stands a cell
  // and a half and a fingertip (AimLift CSS pixels) above the finger, so that its lowest stones show
  // just clear of the finger whatever the cells' size. Near the board's top and bottom edges the aim
  // stays on the first or last row, so every cell can be reached also where the screen has little
  // room below the board. It keeps its cell until the finger has gone a fifth of a cell past the
  // cell's edge, so a finger resting on an edge does not make it flicker. Slid off the board's sides,
  // above it or well below it, the aim goes away; a lift then drops nothing, nor after a second
  // finger or a gesture the browser takes over, nor before the aimed cell's frame was shown (the
  // drop goes to the cell shown last).
  const AimLift = 24;
  const AimKeep = 4; // field pixels past a cell's edge before the aim moves on
  let aiming = null; // { id, lift (field pixels), c, r, shown: [c, r] sent and drawn, cancelled }

  const onBoard = ([c, r]) => c >= 1 && c <= 20 && r >= 1 && r <= 15;

  function sendAim() {
    const a = aiming;
    const cell = onBoard([a.c, a.r]) ? [a.c, a.r] : [0, 0];
    // Once the module has drawn it, the next frame shows it: from then on a lift drops there.
    enqueue('web_aim', cell, 'aim', () => requestAnimationFrame(() => {
      if (aiming === a) a.shown = cell;
    }));
  }

  const fingerPoint = (a, e) => [Math.floor((e.clientX - a.rect.left) * 520 / a.rect.width),
    Math.floor((e.clientY - a.rect.top) * 360 / a.rect.height)];

  // The cell the finger at field point (fx, fy) aims at, [0, 0] off the board.
  function aimAt(a, fx, fy) {
    if (fx < 20 || fx >= 420 || fy < 30 || fy >= 340 + a.lift + 20) return [0, 0];
    const y = Math.min(Math.max(fy - a.lift, 40), 339);
    const c = Math.floor(fx / 20);
    const r = Math.floor(y / 20) - 1;
    // Near the edge of the cell shown, the aim stays.
    const left = 20 * a.c;
    const top = 20 * a.r + 20;
    if (onBoard([a.c, a.r]) && fx >= left - AimKeep && fx < left + 20 + AimKeep && y >= top - AimKeep &&
        y < top + 20 + AimKeep) return [a.c, a.r];
    return [c, r];
  }

  function aimDown(e) {
    if (!e.isPrimary || aiming) {
      // A second finger: nothing of this touch drops.
      if (aiming) aimCancel();
      return;
    }
    // The field's place, read once: a move then costs no layout.
    const rect = canvas.getBoundingClientRect();
    const perPixel = rect.width / 520; // CSS pixels per field pixel
    aiming = { id: e.pointerId, rect, lift: 30 + AimLift / perPixel, c: 0, r: 0, shown: [0, 0], cancelled: false };
    [aiming.c, aiming.r] = aimAt(aiming, ...fingerPoint(aiming, e));
    sendAim();
  }

  function aimMove(e) {
    const a = aiming;
    if (!a || a.id !== e.pointerId || a.cancelled) return;
    const [c, r] = aimAt(a, ...fingerPoint(a, e));
    if (c === a.c && r === a.r) return;
    a.c = c;
    a.r = r;
    sendAim();
  }

  function aimUp(e) {
    const a = aiming;
    if (!a || a.id !== e.pointerId) return;
    aiming = null;
    if (a.cancelled || !onBoard(a.shown)) {
      if (!a.cancelled) enqueue('web_aim', [0, 0], 'aim');
      return;
    }
    enqueue('web_aim_drop', a.shown);
  }

  function aimCancel() {
    if (!aiming || aiming.cancelled) return;
    aiming.cancelled = true;
    enqueue('web_aim', [0, 0], 'aim');
  }

  // The board and, on a touch screen, the strip below it (aimPad), where a finger aims at the lowest
  // rows, take a finger's press, moves and lift.
  for (const el of [canvas, $('aimPad')]) {
    if (el !== canvas) {
      el.addEventListener('pointerdown', e => {
        if (e.pointerType !== 'touch') return;
        ensureAudio();
        aimDown(e);
        e.preventDefault();
      });
    }
    el.addEventListener('pointermove', e => { if (e.pointerType === 'touch') aimMove(e); });
    el.addEventListener('pointerup', e => { if (e.pointerType === 'touch') aimUp(e); });
    el.addEventListener('pointercancel', e => {
      if (e.pointerType !== 'touch' || !aiming || aiming.id !== e.pointerId) return;
      aimCancel();
      aiming = null;
    });
  }

  const pauseText = () => { ensureAudio(); enqueue('web_command', [Command.PauseText]); };
  canvas.addEventListener('click', pauseText);
  $('Pausentext').addEventListener('click', pauseText);
  $('field').addEventListener('contextmenu', e => e.preventDefault());
  canvas.addEventListener('pointermove', e => {
    if (!canvas.classList.contains('landing') || e.pointerType !== 'mouse') return;
    const [x, y] = fieldPoint(e);
    enqueue('web_pointer', [Math.floor(x / 20), Math.floor(y / 20) - 1], 'pointer');
  });
  canvas.addEventListener('pointerleave', () => {
    if (canvas.classList.contains('landing')) enqueue('web_pointer', [0, 0], 'pointer');
  });

  const buttons = {
    NewBtn: Command.New, PauseBtn: Command.Pause, soundbtn: Command.Sound, BackBtn: Command.Back,
    HighScoreBtn: Command.Highscore, ExitBtn: Command.Quit, TongueBtn: Command.Tongue, RulesBtn: Command.Rules,
    InfoBtn: Command.Info, leftBtn: Command.Left, rightBtn: Command.Right, horizBtn: Command.Horiz,
    vertbtn: Command.Vert, BlastBtn: Command.Blast, GiveUpBtn: Command.GiveUp,
  };
  Object.entries(buttons).forEach(([id, c]) => {
    const b = $(id);
    b.addEventListener('click', () => {
      if (b.classList.contains('covered')) return;
      if (id === 'NewBtn') $('ended').hidden = true;
      command(c);
    });
    // A button never keeps the keyboard: Space and Enter belong to the board target.
    b.addEventListener('mousedown', e => e.preventDefault());
  });

  // The keys the game answers, by the browser's key codes, as the numbers of the shared key names
  // (core/control/Keys.h, Key); what each does is the shared key table's, which is handed the
  // modifiers held. F1 and F5 to F10 go to the game whatever is held with them, their defaults taken
  // away: F5 to F10 act with any (Ctrl+F5 turns and does not reload the page), F1 as on the desktop
  // (not with Ctrl, Alt or Meta). The browser keeps its own (Ctrl+N, Ctrl+Q, Ctrl+H...): the other
  // keys are the game's only without Ctrl, Alt or Meta.
  const Keys = { ArrowLeft: 1, ArrowRight: 2, ArrowUp: 3, ArrowDown: 4, Enter: 5, NumpadEnter: 5, Space: 6,
    KeyP: 7, KeyM: 8, KeyB: 9, KeyG: 10, F1: 14, F5: 15, F6: 16, F7: 17, F8: 18, F9: 19, F10: 20 };
  const FunctionKeys = new Set(['F1', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10']);

  document.addEventListener('keydown', e => {
    const key = Keys[e.code];
    if (key === undefined) return;
    const functionKey = FunctionKeys.has(e.code);
    if (!functionKey && (e.ctrlKey || e.altKey || e.metaKey)) return;
    // F5 must not reload the page, F1 not open the browser's help, even while a dialog is up.
    if (functionKey) e.preventDefault();
    // While a dialog is up the module waits for its answer: a key sent now would act after it.
    if (document.querySelector('dialog[open]')) return;
    if (!functionKey) e.preventDefault();
    ensureAudio();
    const mods = (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.metaKey ? 4 : 0);
    enqueue('web_key', [key, mods, e.repeat ? 1 : 0]);
  });

  // Closing the tab during a game with points asks the browser's own question.
  window.addEventListener('beforeunload', e => {
    const state = mod.HEAPU8[layout.model + layout.state];
    const points = mod.HEAP32[(layout.model + layout.score) >> 2];
    if ((state === States.Running || state === States.Paused) && points > 0) {
      e.preventDefault();
      e.returnValue = '';
    }
  });

  // ---- keeping the game while the player is away ----
  // Whenever the page is hidden (another app, a call, the tab left; a phone may then freeze it or
  // throw it away and load it again later), the game in progress goes into storage, and the next
  // start brings it back. The module keeps its text up to date after every command and tick; it is
  // read here from the module's memory, since a command may be waiting in a dialog or between
  // frames, when nothing may call in, and a page being frozen runs nothing after its handler. A game
  // over or given up leaves nothing: the module has emptied the text (and removed the stored one).
  // On a touch screen leaving also pauses the game, ahead of whatever waits in the queue, so that a
  // frozen page's clock does not catch up on its return; a desktop's hidden tab plays on, as the
  // desktop's minimised window does.
  const KeptItem = 'game'; // the module reads it under the same name
  function keptText() {
    const bytes = mod.HEAPU8.subarray(layout.kept, layout.kept + 1024);
    const end = bytes.indexOf(0);
    return new TextDecoder().decode(bytes.subarray(0, end < 0 ? 0 : end));
  }
  function away() {
    if (touchScreen.matches && mod.HEAPU8[layout.model + layout.state] === States.Running) {
      enqueue('web_command', [Command.Pause], null, null, true);
    }
    const state = mod.HEAPU8[layout.model + layout.state];
    const text = state === States.Over ? '' : keptText();
    try {
      if (text) localStorage.setItem(KeptItem, text);
      else localStorage.removeItem(KeptItem);
    } catch (e) {
      // Storage refused: nothing can be shown while the page goes away.
    }
  }
  document.addEventListener('visibilitychange', () => { if (document.hidden) away(); });
  window.addEventListener('pagehide', away);
  document.addEventListener('freeze', away);

  // The first frame is up: the cues are fetched, the offline copy is made, the words are put in and
  // the first activation greets the player and starts the clock.
  function started() {
    loadCues();
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
    applyLanguage();
    enqueue('web_activate');
    if (hook) hook.attach({ mod, layout, idle, canvas, command, enqueue });
  }

  // The module is built without C++ exceptions: a failure it cannot go on from (memory used up)
  // ends it. The clock stops, no command goes in again, and the error box says so.
  function stopped() {
    halted = true;
    jobs.length = 0;
    setTimer(-1);
    error(texts().stopped);
  }

  return { cue, timer: setTimer, score, pauseText: v => { $('Pausentext').hidden = !v; },
    gameButtons: coverGameButtons, switches, language, ended, dialog, highscores, error, describe, stopped, started };
};
