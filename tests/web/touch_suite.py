#!/usr/bin/python3
"""The game on a touch screen: Chromium's phone emulation (three device pixels per CSS pixel, a touch
screen) and fingers sent through the DevTools protocol's Input domain, as a phone's touch screen
sends them. The helpers and the one browser are the browser suite's.

    tests/web/touch_suite.py build-web/site-test [test names...]

PARZELLA_SHOTS=folder keeps pictures of what the player sees; PARZELLA_FIGURES=1 prints each
dialog's smallest target and gap at each screen.
"""
import json
import os
import sys
import time
import unittest

import browser_suite
from browser_suite import CUE_PLACE, CUE_REFUSE, CUE_TURN, OVER, PAUSED, RUNNING, TURNS, BrowserCase, piece_cells
from selenium.webdriver.common.by import By

# The ring's colours (draw::Outline): green where the piece fits, red where it does not.
FIT, REFUSE = (0, 200, 40), (255, 40, 40)

# Every part of the page a finger works, and what the layout promises of each.
MEASURE = """
const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
const canvas = document.getElementById('box');
const clip = getComputedStyle(canvas).clipPath.match(/[-\\d.]+/g).map(Number);
const c = box(canvas);
// The board's view: the canvas within its clip (top, right, bottom, left).
const board = [c[0] + clip[3], c[1] + clip[0], c[2] - clip[1] - clip[3], c[3] - clip[0] - clip[2]];
const targets = [...document.querySelectorAll('#toolbar button, #field button, #banner')]
  .map(el => ({ id: el.id, box: box(el) })).concat([{ id: 'board', box: board }]);
// Every text on the screen, at the size it is drawn: its font size times the window's scale.
const win = document.getElementById('window');
const scale = win.getBoundingClientRect().width / win.offsetWidth;
const texts = [];
for (const el of document.querySelectorAll('#window *')) {
  const own = [...el.childNodes].some(n => n.nodeType === 3 && n.textContent.trim());
  if (!own || !el.getClientRects().length || el.closest('.unseen')) continue;
  const r = box(el);
  texts.push({ id: el.id || el.className, px: parseFloat(getComputedStyle(el).fontSize) * scale,
    cut: el.scrollWidth > el.clientWidth + 0.5 && el.id !== 'bannerLine', box: r });
}
return { w: innerWidth, h: innerHeight, sw: document.documentElement.scrollWidth,
  sh: document.documentElement.scrollHeight, zoom: visualViewport.scale, dpr: devicePixelRatio,
  cell: c[2] / 26, targets, texts, hand: document.documentElement.className,
  views: ['timeView', 'pieceView'].map(id => box(document.getElementById(id))) };
"""


# Every word of the open dialog at the size it is drawn (its font size times the dialog's scale), the
# boxes of its lines, and whether a block of words is cut off at its own edge.
DIALOG_WORDS = """
const d = document.querySelector('dialog[open]');
const scale = d.getBoundingClientRect().width / d.offsetWidth;
const words = [];
for (const el of d.querySelectorAll('*')) {
  const nodes = [...el.childNodes].filter(n => n.nodeType === 3 && n.textContent.trim());
  const typed = el.matches('input[type=text]');
  if (!nodes.length && !typed) continue;
  const range = document.createRange();
  const lines = typed ? [el.getBoundingClientRect()] : nodes.flatMap(n => { range.selectNodeContents(n); return [...range.getClientRects()]; });
  // A memo's lines count where it shows them: those scrolled away lie outside it.
  const own = el.getBoundingClientRect();
  const shown = el.classList.contains('memo') ? lines.map(r => DOMRectReadOnly.fromRect({ x: r.left, y: Math.max(r.top, own.top),
    width: r.width, height: Math.min(r.bottom, own.bottom) - Math.max(r.top, own.top) })) : lines;
  const seen = shown.filter(r => r.width > 0 && r.height > 0).map(r => [r.left, r.top, r.width, r.height]);
  if (!seen.length) continue; // a table's headers, kept for screen readers only
  const memo = el.classList.contains('memo');
  words.push({ id: el.id || el.className || el.tagName, text: typed ? el.value : el.textContent.trim().slice(0, 30),
    px: parseFloat(getComputedStyle(el).fontSize) * scale, typed, memo, lines: seen,
    cut: !memo && el.scrollWidth > el.clientWidth + 0.5 });
}
const r = d.getBoundingClientRect();
return { words, box: [r.left, r.top, r.width, r.height], scrolls: d.scrollHeight > d.clientHeight + 0.5 };
"""


# Every part of the open dialog a finger works (its buttons, the close box, links, the switch, the
# name box, the memos it scrolls), each brought into view as a finger would scroll to it: its box,
# and at 3 x 3 points of the box (a pixel in from its edges: the browser finds what lies under a
# point at whole pixels) whether a touch there reaches it and nothing else. A check box counts with
# its label, which takes the touch for it.
DIALOG_TARGETS = """
const d = document.querySelector('dialog[open]');
const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
const els = [...d.querySelectorAll('button, a[href], input, textarea, label, .memo')]
  .filter(el => el.getClientRects().length && !(el.matches('input[type=checkbox]') && el.closest('label')));
const targets = els.map(el => {
  el.scrollIntoView({ block: 'nearest' });
  const [x, y, w, h] = box(el);
  const missed = [];
  for (const fx of [0, 0.5, 1]) {
    for (const fy of [0, 0.5, 1]) {
      const px = x + 1 + fx * (w - 2);
      const py = y + 1 + fy * (h - 2);
      const hit = document.elementFromPoint(px, py);
      if (!hit || (hit !== el && !el.contains(hit))) missed.push([Math.round(px), Math.round(py), hit ? hit.className || hit.tagName : null]);
    }
  }
  return { what: el.id || el.className || el.tagName, box: [x, y, w, h], missed };
});
// The boxes all in one scroll position, for the gaps between them.
d.scrollTop = 0;
return { targets, boxes: els.map(box) };
"""


def gap(a, b):
    """How far apart two boxes are: 0 or less when they overlap."""
    dx = max(b[0] - (a[0] + a[2]), a[0] - (b[0] + b[2]))
    dy = max(b[1] - (a[1] + a[3]), a[1] - (b[1] + b[3]))
    return max(dx, dy)


class TouchSuite(BrowserCase):
    def setUp(self):
        # Each test in a tab of its own: after two fingers the browser may keep a gesture of the old
        # tab going and take a later finger for part of it.
        old = self.d.current_window_handle
        self.d.switch_to.new_window("tab")
        new = self.d.current_window_handle
        self.d.switch_to.window(old)
        self.d.close()
        self.d.switch_to.window(new)
        super().setUp()

    # ---- helpers ----
    def measure(self):
        return self.js(MEASURE)

    def shot(self, name):
        """Keeps what the player sees when PARZELLA_SHOTS names a folder."""
        folder = os.environ.get("PARZELLA_SHOTS")
        if folder:
            self.d.save_screenshot(os.path.join(folder, f"{name}.png"))

    def lift(self):
        """CSS pixels between the finger and the centre of the cell it aims at, as the page reckons."""
        return 30 * self.cell_css() / 20 + 24

    def cell_css(self):
        return self.js("return document.getElementById('box').getBoundingClientRect().width") / 26

    def finger_for(self, c, r):
        """The viewport point where a finger aims at board cell (c, r)."""
        x, y = self.field_at(20 * c + 10, 20 * r + 30)
        return x, y + self.lift()

    def aim(self):
        return self.js("return parzellaTest.aim()")

    def outline(self):
        """The board cells that show the outline's ring, with its colour: {(c, r): colour}."""
        data = self.pixels(0, 0, 520, 360)
        shown = {}
        for r in range(1, 16):
            for c in range(1, 21):
                # The ring's second line, a pixel in from the cell's corner and edge.
                i = 4 * ((20 * r + 20 + 1) * 520 + 20 * c + 10)
                rgb = tuple(data[i:i + 3])
                if rgb in (FIT, REFUSE):
                    shown[(c, r)] = rgb
        return shown

    def wait_aim(self, cell):
        self.wait_for(lambda: self.aim() == list(cell), f"the aim at {cell}")
        self.idle()

    def tap_aimed(self, c, r, hold=0.0):
        """A finger's tap aimed at (c, r): down, its outline seen, held, up."""
        self.touch("touchStart", [self.finger_for(c, r)])
        self.wait_aim((c, r))
        time.sleep(hold)
        self.touch("touchEnd", [])
        self.idle()

    def slide(self, points, steps=4):
        """The finger (id 0) slid through the points, a few moves between each two."""
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            for i in range(1, steps + 1):
                self.touch("touchMove", [(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)])

    def board_and_score(self):
        m = self.model()
        return m["board"], m["score"]

    # ---- the layout ----
    def test_every_viewport_fits_the_hand(self):
        for w, h in ((390, 844), (360, 800), (844, 390), (800, 360), (820, 1180)):
            with self.subTest(viewport=f"{w}x{h}"):
                self.phone(w, h)
                self.start()
                self.shot(f"layout-{w}x{h}")
                self.check_layout(w, h)

    def check_layout(self, w, h):
        m = self.measure()
        self.assertIn("hand", m["hand"])
        self.assertIn("upright" if h >= w else "sideways", m["hand"])
        self.assertEqual((m["w"], m["h"], m["zoom"]), (w, h, 1), "the browser zoomed the page")
        self.assertLessEqual((m["sw"], m["sh"]), (w, h), "the page scrolls")
        boxes = {t["id"]: t["box"] for t in m["targets"]}
        self.assertEqual(len(boxes), 17, sorted(boxes))
        for name, (x, y, bw, bh) in list(boxes.items()) + [(f"view {i}", v) for i, v in enumerate(m["views"])]:
            self.assertTrue(x >= 0 and y >= 0 and x + bw <= w + 0.01 and y + bh <= h + 0.01,
                            f"{name} at {(x, y, bw, bh)} is cut off")
        for name, (x, y, bw, bh) in boxes.items():
            self.assertGreaterEqual(min(bw, bh), 44, f"{name} is {bw} x {bh}")
        names = sorted(boxes)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                # Within the browser's layout units of 1/64 pixel.
                self.assertGreaterEqual(gap(boxes[a], boxes[b]), 8 - 1 / 32, f"{a} and {b} are too close")
        for tool in ("BlastBtn", "GiveUpBtn"):
            for turn in ("leftBtn", "rightBtn", "horizBtn", "vertbtn"):
                self.assertGreaterEqual(gap(boxes[tool], boxes[turn]), 16, f"{tool} lies by {turn}")
        for t in m["texts"]:
            self.assertGreaterEqual(t["px"], 12, f"text of {t['id']}")
            self.assertFalse(t["cut"], f"the words of {t['id']} are cut")
        # The board fills the width upright and the height sideways, at a crisp scale (whole device
        # pixels per art pixel) unless that would make its cells smaller than 19 CSS pixels.
        cell, dpr = m["cell"], m["dpr"]
        board = boxes["board"]
        if h >= w:
            self.assertGreater(board[2], w - 20, "the board does not span the width")
        else:
            self.assertGreater(board[3], 0.75 * h, "the board does not fill the height")
        steps = cell * dpr / 20
        if abs(steps - round(steps)) > 1e-6:
            self.assertLess(20 * int(steps) / dpr, 19, f"a cell of {cell} px is not crisp")
            self.assertGreaterEqual(cell, 17.5)
        if (w, h) == (390, 844):
            self.assertGreaterEqual(cell, 19)

    def test_turning_the_phone_lays_it_out_anew(self):
        self.phone(390, 844)
        self.start()
        upright = self.measure()["cell"]
        self.phone(844, 390)
        self.wait_for(lambda: "sideways" in self.measure()["hand"], "the sideways layout")
        self.shot("turned-844x390")
        self.check_layout(844, 390)
        self.assertNotEqual(self.measure()["cell"], upright)
        self.phone(390, 844)
        self.wait_for(lambda: "upright" in self.measure()["hand"], "the upright layout")
        self.check_layout(390, 844)

    def test_a_mouse_again_brings_the_desktops_window_back(self):
        # The pointer stops being a finger (a tablet's mouse, a screen undocked): every part of the
        # page stands again where the desktop's window has it.
        where = "return [...document.querySelectorAll('#window, #box, #window button, #ScoreLabel, #banner')]" \
                ".map(el => { const r = el.getBoundingClientRect(); return [el.id, r.left, r.top, r.width, r.height]; })"
        self.start()
        desk = self.js(where)
        width = self.js("return innerWidth")
        self.phone(390, 844)
        self.start()
        self.assertNotEqual(self.js(where), desk)
        self.unphone()
        # The pointer's change and the viewport's come as two events, in either order.
        self.wait_for(lambda: "hand" not in self.js("return document.documentElement.className")
                      and self.js("return innerWidth") == width, "the desktop's layout")
        self.idle()
        self.assertEqual(self.js(where), desk)
        self.assertEqual(self.js("return getComputedStyle(document.getElementById('box')).clipPath"), "none")

    # ---- aiming ----
    def test_a_slide_moves_the_outline_cell_by_cell_and_the_lift_lands_there(self):
        self.phone(390, 844)
        self.start()
        stones = piece_cells(self.model()["piece"])
        x, y = self.finger_for(6, 9)
        self.touch("touchStart", [(x, y)])
        self.wait_aim((6, 9))
        self.assertEqual(set(self.outline()), {(6 + sx, 9 + sy) for sx, sy in stones}, "the first outline")
        self.assertEqual(set(self.outline().values()), {FIT})
        # The outline's lowest stones stand clear of the finger.
        lowest = max(sy for _, sy in stones)
        _, bottom = self.field_at(0, 20 * (9 + lowest) + 40)
        self.assertGreater(y - bottom, 20, "the finger hides the outline")
        self.assertEqual(self.board_and_score()[1], 0, "the touch dropped the piece")
        # Three cells right and two down, a cell at a time: the outline follows each.
        cell = self.cell_css()
        seen = []
        for i, (c, r) in enumerate(((7, 9), (8, 9), (9, 9), (9, 10), (9, 11))):
            self.slide([(x, y), self.finger_for(c, r)])
            x, y = self.finger_for(c, r)
            self.wait_aim((c, r))
            seen.append(set(self.outline()))
        self.assertEqual(seen[-1], {(9 + sx, 11 + sy) for sx, sy in stones})
        # A finger resting on the cell's edge keeps the cell.
        self.slide([(x, y), (x + cell * 0.55, y)])
        time.sleep(0.2)
        self.assertEqual(self.aim(), [9, 11])
        shown = set(self.outline())
        self.touch("touchEnd", [])
        self.idle()
        board, score = self.board_and_score()
        placed = {(c, r) for r in range(1, 16) for c in range(1, 21) if board[r - 1][c - 1] == "X"}
        self.assertEqual(placed, shown, "the piece did not land where the outline stood")
        self.assertEqual(score, len(stones))
        self.assertIn(CUE_PLACE, self.cues())
        tile = self.level_tile()
        for c, r in placed:
            self.assertEqual(self.pixels(20 * c, 20 * r + 20, 20, 20), tile, f"stone at {(c, r)}")
        self.assertEqual(self.outline(), {}, "an outline stayed after the drop")
        self.assertEqual(self.aim(), [0, 0])

    def test_a_tap_drops_once_on_the_cell_its_outline_showed(self):
        # A tap and a long press: the piece lands once where the outline stood, no mouse press follows
        # the touch (a second drop would be refused, with a cue of its own, or land elsewhere).
        self.phone(390, 844)
        self.start()
        covered = 0
        # The lowest stones on the last row: the finger is below the board, on the strip under it.
        last_row = lambda stones: (16, 15 - max(y for _, y in stones))
        for name, cell, hold in (("tap", lambda _: (10, 8), 0.05), ("long press", lambda _: (4, 4), 0.8),
                                 ("tap below the board", last_row, 0.05)):
            with self.subTest(name):
                stones = piece_cells(self.model()["piece"])
                c, r = cell(stones)
                cues = len(self.cues())
                if name == "tap below the board":
                    self.assertGreater(self.finger_for(c, r)[1], self.field_at(0, 344)[1], "the finger is on the board")
                self.tap_aimed(c, r, hold)
                time.sleep(0.3)
                self.idle()
                board, score = self.board_and_score()
                for sx, sy in stones:
                    self.assertEqual(board[r + sy - 1][c + sx - 1], "X", f"stone at {(sx, sy)}")
                covered += len(stones)
                self.assertEqual(sum(row.count("X") for row in board), covered, "\n".join(board))
                self.assertEqual(score, covered)
                self.assertEqual(self.cues()[cues:], [CUE_PLACE])

    def test_a_refused_aim_shows_red_and_the_lift_only_refuses(self):
        self.phone(390, 844)
        self.start()
        c, r = self.refusing_cell()
        self.touch("touchStart", [self.finger_for(c, r)])
        self.wait_aim((c, r))
        self.assertEqual(set(self.outline().values()), {REFUSE})
        cues = len(self.cues())
        before = self.board_and_score()
        self.touch("touchEnd", [])
        self.idle()
        self.assertEqual(self.cues()[cues:], [CUE_REFUSE])
        self.assertEqual(self.board_and_score(), before)

    def test_nothing_drops_off_the_board_or_with_a_second_finger(self):
        self.phone(390, 844)
        self.start()
        x, y = self.finger_for(10, 8)
        board_right = self.field_at(420, 0)[0]
        below = self.field_at(0, 340)[1] + self.lift() + 2 * self.cell_css()
        gestures = {
            # To the screen's edge: past the board's own edge, within the screen.
            "slid off the side": lambda: self.slide([(x, y), (min(board_right + 15, 389.5), y)]),
            "slid far below": lambda: self.slide([(x, y), (x, below + 10)]),
            # The first finger stays where it is while the second comes.
            "a second finger": lambda: self.touch("touchMove", [(x, y), (x + 80, y + 40)]),
        }
        for name, gesture in gestures.items():
            with self.subTest(name):
                before = self.board_and_score()
                cues = len(self.cues())
                self.touch("touchStart", [(x, y)])
                self.wait_aim((10, 8))
                gesture()
                self.wait_for(lambda: self.aim() == [0, 0], "the aim taken away")
                self.idle()
                self.assertEqual(self.outline(), {}, "the outline stayed")
                self.touch("touchEnd", [])
                time.sleep(0.2)
                self.idle()
                self.assertEqual(self.board_and_score(), before, "a piece dropped")
                self.assertEqual(self.cues()[cues:], [])

    def test_a_mouse_on_a_touch_screen_still_drops_at_once(self):
        # A tablet with a mouse: the press drops at once on the cell under the pointer, no outline first.
        self.phone(820, 1180)
        self.start()
        stones = piece_cells(self.model()["piece"])
        x, y = self.field_at(20 * 10 + 10, 20 * 8 + 30)
        for kind in ("mousePressed", "mouseReleased"):
            self.d.execute_cdp_cmd("Input.dispatchMouseEvent",
                                   {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
        self.idle()
        board, score = self.board_and_score()
        self.assertEqual({(c, r) for r in range(1, 16) for c in range(1, 21) if board[r - 1][c - 1] == "X"},
                         {(10 + sx, 8 + sy) for sx, sy in stones})
        self.assertEqual(score, len(stones))
        self.assertEqual(self.outline(), {})

    def test_tap_on_a_field_button_turns_the_piece(self):
        self.phone(360, 800)
        self.start()
        self.asymmetric_piece(press=self.tap_aimed)
        board = self.model()["board"]
        for button, turn in (("leftBtn", "anticlockwise"), ("rightBtn", "clockwise"),
                             ("horizBtn", "mirror left-right"), ("vertbtn", "mirror top-bottom")):
            with self.subTest(button):
                before = piece_cells(self.model()["piece"])
                cues = len(self.cues())
                self.tap_element(button)
                self.assertEqual(piece_cells(self.model()["piece"]), {TURNS[turn](x, y) for x, y in before})
                self.assertEqual(self.cues()[cues:], [CUE_TURN])
        self.assertEqual(self.model()["board"], board, "a tap on a button reached the board")

    def test_gestures_over_the_field_move_and_zoom_nothing(self):
        # The field keeps a finger's gestures to itself: two fingers spread over it zoom nothing and
        # drop nothing, a finger swept over it scrolls nothing (the browser cancels a pointer it takes
        # for scrolling). Below the window the same spread does zoom, which shows the gesture is real.
        self.phone()
        self.start()
        view = lambda: self.js("return [visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop]")
        self.js("window.cancelled = 0; document.addEventListener('pointercancel', () => { cancelled += 1; }, true);")

        def spread(x, y):
            self.touch("touchStart", [(x - 30, y), (x + 30, y)])
            for i in range(1, 6):
                self.touch("touchMove", [(x - 30 - 16 * i, y), (x + 30 + 16 * i, y)])
            self.touch("touchEnd", [])

        x, y = self.field_at(220, 200)
        cues = len(self.cues())
        spread(x, y)
        time.sleep(0.2)
        self.idle()
        self.assertEqual(self.cues()[cues:], [], "two fingers dropped a piece")
        self.touch("touchStart", [(x, y)])
        for i in range(1, 6):
            self.touch("touchMove", [(x + 8 * i, y + 12 * i)])
        self.touch("touchEnd", [])
        time.sleep(0.3)
        self.assertEqual(view(), [1, 0, 0], "a gesture over the field zoomed or scrolled the page")
        self.assertEqual(self.js("return cancelled"), 0, "the browser took a finger over the field for a gesture")
        sx, sy, sw, sh = self.rect("#ScoreLabel")
        spread(sx + sw / 2, sy + sh / 2)
        self.wait_for(lambda: view()[0] > 1.5, "a zoom by two fingers beside the field")
        self.idle()

    def test_a_finger_held_while_the_clock_ends_the_level_drops_nothing_on_the_next(self):
        # The finger rests on the board, the outline red over covered cells, when the time runs out:
        # the level's end comes up with its dialog. Lifted then, the finger drops nothing, neither
        # now nor on the next level's board (where those cells are open) once the dialog is answered.
        self.phone(390, 844)
        self.start()
        # Another tab in front: the page keeps its game.
        other = self.d.execute_cdp_cmd("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.wait_for(lambda: self.js("return localStorage.getItem('game')"), "the game kept")
        kept = self.js("return localStorage.getItem('game')").split("\n")
        self.d.execute_cdp_cmd("Target.closeTarget", {"targetId": other})
        self.d.execute_cdp_cmd("Page.bringToFront", {})
        # The same game with its right half covered and five seconds left.
        total = kept[3].split()[2]
        lines = kept[:3] + [f"time 50 {total}"] + kept[4:6] + ["." * 10 + "X" * 10] * 15 + kept[21:22]
        body = "\n".join(lines) + "\n"
        check = 2166136261
        for byte in body.encode():
            check = ((check ^ byte) * 16777619) & 0xFFFFFFFF
        self.d.get("about:blank")
        script = self.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": f"localStorage.setItem('game', {json.dumps(body + f'check {check:08x}' + chr(10))});"})
        try:
            self.load(clear=False)
        finally:
            self.d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
        self.wait_dialog("freeware")
        self.tap_at("#freeware .ok")
        self.wait_for(lambda: self.dialog() is None and self.model()["state"] == PAUSED, "the kept game back")
        self.tap_at("#Pausentext")
        self.wait_for(lambda: self.model()["state"] == RUNNING, "the game going on")
        self.assertEqual(self.model()["board"][0], "." * 10 + "X" * 10)
        self.touch("touchStart", [self.finger_for(15, 8)])
        self.wait_aim((15, 8))
        self.assertEqual(set(self.outline().values()), {REFUSE})
        self.wait_dialog("message")
        self.assertEqual(self.js("return document.getElementById('message').dataset.kind"), "nextLevel")
        cues = len(self.cues())
        self.touch("touchEnd", [])
        time.sleep(0.2)
        self.tap_at("#message .yes")
        self.wait_for(lambda: self.dialog() is None, "the next level")
        time.sleep(0.2)
        self.idle()
        m = self.model()
        self.assertEqual(m["level"], 2)
        self.assertEqual(self.cues()[cues:], [], "the lift dropped a piece after the level's end")
        self.assertFalse(any("X" in row for row in m["board"]), "\n".join(m["board"]))
        self.assertEqual(self.aim(), [0, 0])
        self.assertEqual(self.outline(), {})

    # ---- pausing and leaving, by a finger ----
    def tap_at(self, selector):
        """A finger's tap on the middle of the element, brought into view as a finger scrolls to it."""
        self.js("document.querySelector(arguments[0]).scrollIntoView({block: 'nearest'})", selector)
        x, y, w, h = self.rect(selector)
        self.tap(x + w / 2, y + h / 2)

    def test_the_pause_text_tells_a_finger_how_to_go_on(self):
        # On a touch screen there is no mouse button to press: the pause text asks for a tap on the
        # field, in either language, and the tap goes on. With a mouse it is the desktop's again.
        self.phone(390, 844)
        self.start()
        words = lambda: self.d.find_element(By.ID, "Pausentext").text.replace("\n", " ")
        texts = self.js("return ParzellaTexts")
        for lang, choose in (("de", None), ("en", "#tongue button[value='2']")):
            with self.subTest(lang):
                if choose:
                    self.tap_element("TongueBtn")
                    self.wait_dialog("tongue")
                    self.tap_at(choose)
                    self.wait_for(lambda: self.dialog() is None, "the language chosen")
                    self.idle()
                self.tap_element("PauseBtn")
                self.assertEqual(self.model()["state"], PAUSED)
                self.shot(f"pause-text-{lang}")
                self.assertEqual(words(), texts[lang]["pauseTouch"])
                self.assertNotEqual(words(), texts[lang]["pause"])
                # All of it within its box over the board.
                fit = self.js("const p = document.getElementById('Pausentext');"
                              " return [p.scrollWidth <= p.clientWidth, p.scrollHeight <= p.clientHeight]")
                self.assertEqual(fit, [True, True], "the pause text is cut off")
                self.tap_at("#Pausentext")
                self.wait_for(lambda: self.model()["state"] == RUNNING, "the game going on")
                self.assertFalse(self.d.find_element(By.ID, "Pausentext").is_displayed())
        self.tap_element("PauseBtn")
        self.unphone()
        self.wait_for(lambda: words() == texts["en"]["pause"], "the desktop's pause text with a mouse")

    def test_the_goodbye_after_quitting_stands_on_the_screen(self):
        # Quit by a finger: the goodbye line is seen over the board, clear of every button, and New
        # game takes it away, upright and sideways.
        for w, h in ((390, 844), (844, 390)):
            with self.subTest(f"{w}x{h}"):
                self.phone(w, h)
                self.start()
                self.tap_element("ExitBtn")
                self.wait_dialog("message")
                self.tap_at("#message .yes")
                self.wait_dialog("freeware")  # the farewell
                self.tap_at("#freeware .ok")
                self.wait_for(lambda: self.dialog() is None, "the farewell closed")
                self.idle()
                self.assertEqual(self.model()["state"], OVER)
                self.shot(f"goodbye-{w}x{h}")
                ended = self.d.find_element(By.ID, "ended")
                self.assertTrue(ended.is_displayed())
                self.assertEqual(ended.text, self.js("return ParzellaTexts.de.ended"))
                x, y, bw, bh = box = self.rect("#ended")
                self.assertTrue(x >= 0 and y >= 0 and x + bw <= w and y + bh <= h, f"the goodbye at {box} is off the screen")
                m = self.measure()
                boxes = {t["id"]: t["box"] for t in m["targets"]}
                bx, by, bbw, bbh = boxes.pop("board")
                self.assertTrue(x >= bx and y >= by and x + bw <= bx + bbw and y + bh <= by + bbh,
                                f"the goodbye at {box} is not over the board {(bx, by, bbw, bbh)}")
                for name, other in boxes.items():
                    self.assertGreater(gap(box, other), 0, f"the goodbye lies over {name}")
                self.assertGreaterEqual(self.js("return parseFloat(getComputedStyle(document.getElementById('ended')).fontSize)"), 13)
                self.assertFalse(self.js("const e = document.getElementById('ended'); return e.scrollWidth > e.clientWidth"))
                self.tap_element("NewBtn")
                self.assertEqual(self.model()["state"], RUNNING)
                self.assertFalse(ended.is_displayed())

    # ---- the dialogs ----
    def check_dialog_words(self, w, h, fits=True):
        """The open dialog on the screen whole (or, where the screen is too low, scrolling within
        itself), each of its words at 12 pixels or more (the name box's at 16), none cut off at its
        edge or lying over another's."""
        m = self.js(DIALOG_WORDS)
        x, y, bw, bh = m["box"]
        self.assertTrue(x >= 0 and y >= 0 and x + bw <= w + 0.01 and y + bh <= h + 0.01, f"the dialog at {m['box']}")
        if fits:
            self.assertFalse(m["scrolls"], "the dialog scrolls where the screen has room for it")
        for word in m["words"]:
            what = f"{word['id']} ({word['text']!r})"
            self.assertGreaterEqual(word["px"], 16 if word["typed"] else 12, f"the text of {what}")
            self.assertFalse(word["cut"], f"the words of {what} are cut off")
            for lx, _, lw, _ in word["lines"]:
                self.assertTrue(lx >= x - 0.5 and lx + lw <= x + bw + 0.5, f"the words of {what} stand out of the dialog")
        for i, a in enumerate(m["words"]):
            for b in m["words"][i + 1:]:
                for la in a["lines"]:
                    for lb in b["lines"]:
                        self.assertGreater(gap(la, lb), -1, f"{a['id']} ({a['text']!r}) lies over {b['id']} ({b['text']!r})")
        return m

    def check_dialog_targets(self, w, h):
        """Every target of the open dialog at least 44 x 44 CSS pixels, 8 or more from any other,
        within the screen once scrolled to, and taking the touches made anywhere on it. Returns the
        smallest side and the smallest gap."""
        m = self.js(DIALOG_TARGETS)
        for t in m["targets"]:
            x, y, bw, bh = t["box"]
            # Within the browser's layout units of 1/64 pixel.
            self.assertGreaterEqual(min(bw, bh), 44 - 1 / 64, f"{t['what']} is {bw} x {bh}")
            self.assertTrue(x >= 0 and y >= 0 and x + bw <= w + 0.01 and y + bh <= h + 0.01,
                            f"{t['what']} at {t['box']} cannot be reached")
            self.assertEqual(t["missed"], [], f"touches on {t['what']} at {t['box']} reach something else")
        boxes, names = m["boxes"], [t["what"] for t in m["targets"]]
        gaps = []
        for i, a in enumerate(boxes):
            for j in range(i + 1, len(boxes)):
                gaps.append(gap(a, boxes[j]))
                self.assertGreaterEqual(gaps[-1], 8 - 1 / 32, f"{names[i]} and {names[j]} are too close")
        return min(min(t["box"][2:]) for t in m["targets"]), min(gaps, default=None)

    def tap_in(self, selector, fx=0.5, fy=0.5):
        """A finger's tap at a point of an element's box (fx, fy across and down it), the element
        first brought into view as a finger would scroll the dialog to it."""
        self.js("document.querySelector(arguments[0]).scrollIntoView({block: 'nearest'})", selector)
        x, y, bw, bh = self.rect(selector)
        self.tap(x + fx * bw, y + fy * bh)

    def break_storage(self):
        """The browser's storage refuses every write from now on, as a full one does."""
        self.js("Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); }")

    # Each dialog of the game in the order a player meets them here: the buttons tapped to open it
    # ("drop" drops a piece, so that giving up leads to the next level), the kind of message it is,
    # the screens where it scrolls within itself (as it did before its targets grew; elsewhere it
    # fits), and what a finger taps to close it. The best scores and the language dialog close by
    # their close box, tapped at its hit area's inner corner, away from the box drawn.
    CLOSE_CORNER = (0.03, 0.97)
    LOW = {(800, 360)}
    DIALOGS = (
        ("greeting", (), "freeware", None, {(844, 390), (800, 360)}, "#freeware .ok", None),
        ("rules", ("RulesBtn",), "rules", None, LOW, "#rules .ok", None),
        ("best scores", ("HighScoreBtn",), "highscores", None, LOW, "#highscores .closebox", CLOSE_CORNER),
        ("language", ("TongueBtn",), "tongue", None, set(), "#tongue .closebox", CLOSE_CORNER),
        ("give-up question", ("ExitBtn",), "message", "giveUpQ", set(), "#message .no", None),
        ("next level", ("drop", "GiveUpBtn"), "message", "nextLevel", set(), "#message .yes", None),
        # The second level has no cell to cover: giving up ends the game, and its points are named.
        ("game over", ("GiveUpBtn",), "message", "gameOver", set(), "#message .ok", None),
        ("name entry", (), "highscores", None, LOW, "#highscores .closebox", CLOSE_CORNER),
        ("quit question", ("ExitBtn",), "message", "endGameQ", set(), "#message .no", None),
        # Last: the storage refuses every write until the page is loaded again.
        ("error box", ("refuse", "soundbtn"), "error", None, set(), "#error button", None),
    )

    def test_a_dialog_higher_than_the_screen_opens_at_its_top(self):
        # The greeting held sideways scrolls within itself: it opens with its title bar and close box
        # in sight, not scrolled down to the OK that has the focus.
        for w, h in ((844, 390), (800, 360)):
            with self.subTest(f"{w}x{h}"):
                self.phone(w, h)
                self.load()
                self.wait_dialog("freeware")
                self.idle()
                top = self.js("return document.querySelector('#freeware .caption').getBoundingClientRect().top")
                self.assertGreaterEqual(top, 0, "the title bar is scrolled out of sight")
                self.assertGreater(self.js("return document.getElementById('freeware').scrollHeight"), h,
                                   "the greeting fits here: nothing to show")
                self.dialog_button("#freeware .ok")
                self.idle()

    def test_every_dialog_reads_fits_and_takes_a_finger(self):
        # Every dialog at each of the five screens: whole on the screen (or scrolling within itself
        # where the screen is too low for it), every word large enough to read, every target large
        # enough for a finger and apart from the next, and each closed by a finger's tap.
        self.figures = {}
        for w, h in ((390, 844), (360, 800), (844, 390), (800, 360), (820, 1180)):
            self.phone(w, h)
            self.load()
            for name, taps, dialog_id, kind, scrolls, close, at in self.DIALOGS:
                with self.subTest(f"{name} at {w}x{h}"):
                    for step in taps:
                        if step == "drop":
                            self.tap_aimed(10, 8)
                        elif step == "refuse":
                            self.break_storage()
                        else:
                            self.tap_element(step)
                    self.wait_dialog(dialog_id)
                    if kind:
                        self.assertEqual(self.js("return document.getElementById('message').dataset.kind"), kind)
                    self.shot(f"dialog-{name.replace(' ', '-')}-{w}x{h}")
                    try:
                        self.check_dialog_words(w, h, fits=(w, h) not in scrolls)
                        self.figures[(w, h, name)] = self.check_dialog_targets(w, h)
                    finally:
                        # Closed also after a fault, so that the next dialog can open.
                        self.tap_in(close, *(at or (0.5, 0.5)))
                        self.wait_for(lambda: self.dialog() != dialog_id or (kind and self.js(
                            "return document.getElementById('message').dataset.kind") != kind), "the dialog closed")
                        self.idle()
        if os.environ.get("PARZELLA_FIGURES"):
            for (w, h, name), (side, apart) in self.figures.items():
                print(f"{w}x{h} {name}: smallest target {side:.1f}, smallest gap {apart:.1f}", file=sys.stderr)

    def test_name_entry_keeps_its_sizes_with_the_keyboard_up(self):
        # Sideways and upright, the keyboard taking about half of the screen's height (a tablet's
        # two fifths).
        for (w, h), low in (((844, 390), 175), ((390, 844), 460), ((360, 800), 420), ((800, 360), 165),
                            ((820, 1180), 700)):
            with self.subTest(f"{w}x{h}, then {w}x{low}"):
                self.name_entry_with_the_keyboard(w, h, low)

    def test_the_page_behind_the_name_entry_keeps_its_layout_with_the_keyboard_up(self):
        # The keyboard comes up for the name and goes again: the page around the dialog stays as it
        # was, nothing squeezed over anything else in the height left, and is laid out as before after.
        for (w, h), low in (((844, 390), 175), ((390, 844), 460)):
            with self.subTest(f"{w}x{h}, then {w}x{low}"):
                self.phone(w, h)
                self.start()
                self.reach_name_entry()
                boxes = lambda: {t["id"]: t["box"] for t in self.measure()["targets"]}
                before = boxes()
                self.phone(w, low)
                self.wait_for(lambda: self.js("return innerHeight") == low, "the keyboard's viewport")
                time.sleep(0.3)
                self.shot(f"behind-name-entry-{w}x{low}")
                up = boxes()
                names = sorted(up)
                for i, a in enumerate(names):
                    for b in names[i + 1:]:
                        self.assertGreater(gap(up[a], up[b]), 0, f"{a} lies over {b} with the keyboard up")
                self.assertEqual(up, before, "the page was laid out anew for the keyboard")
                self.phone(w, h)
                self.wait_for(lambda: self.js("return innerHeight") == h, "the keyboard gone")
                time.sleep(0.3)
                self.assertEqual(boxes(), before)
                self.tap_at("#hsOK")
                self.wait_for(lambda: self.dialog() is None, "the list closed")
                self.idle()

    def name_entry_with_the_keyboard(self, w, h, low):
        self.phone(w, h)
        self.start()
        self.reach_name_entry()
        self.check_dialog_words(w, h, fits=h > 400)
        self.check_dialog_targets(w, h)
        sizes = lambda: self.js("""
            const e = document.getElementById('Edit1'), ok = document.getElementById('hsOK');
            const s = e.getBoundingClientRect().width / e.offsetWidth;
            const r = el => { const b = el.getBoundingClientRect(); return [b.width, b.height]; };
            const b = e.getBoundingClientRect();
            return { text: parseFloat(getComputedStyle(e).fontSize) * s, edit: r(e), ok: r(ok),
              okText: parseFloat(getComputedStyle(ok).fontSize) * s, editAt: [b.top, b.bottom] };""")
        before = sizes()
        self.assertGreaterEqual(before["text"], 16, "the name box's text would make the browser zoom")
        self.assertGreaterEqual(before["okText"], 12)
        self.phone(w, low)
        self.wait_for(lambda: self.js("return innerHeight") == low, "the keyboard's viewport")
        time.sleep(0.3)
        self.shot(f"name-entry-{w}x{low}")
        self.check_dialog_words(w, low, fits=False)
        after = sizes()
        # The same within the browser's layout units (1/64 pixel), wherever the dialog now stands.
        for key in ("text", "edit", "ok", "okText"):
            for a, b in zip(*(v[key] if isinstance(v[key], list) else [v[key]] for v in (after, before))):
                self.assertAlmostEqual(a, b, delta=1 / 32, msg=f"the {key} changed size with the keyboard up")
        self.assertGreaterEqual(after["editAt"][0], 0, "the name box is out of sight")
        self.assertLessEqual(after["editAt"][1], low, "the name box is out of sight")
        # The rest of the dialog is there to scroll to, each target of a finger's size: OK takes the
        # finger's tap with the keyboard still up.
        self.check_dialog_targets(w, low)
        self.tap_in("#hsOK")
        self.wait_for(lambda: self.dialog() is None, "the list closed by its OK")
        self.phone(w, h)
        self.idle()


if __name__ == "__main__":
    browser_suite.SITE = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
