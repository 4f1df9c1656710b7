#!/usr/bin/python3
"""The browser front end played through a real browser: Debian's headless Chromium driven over
WebDriver, the test site (build-web/site-test) served over http on 127.0.0.1. Every input is a real
pointer or key event sent by the driver; the test view (testview.js, only in the test site) reads the
model from the module's memory and records the cues.

    tests/web/browser_suite.py build-web/site-test [test names...]
"""
import base64
import contextlib
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import wave

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

SITE = None
RUNNING, OVER, PAUSED = 1, 2, 3
CUE_REFUSE, CUE_TURN, CUE_PLACE = 3, 6, 4


def free_port():
    with contextlib.closing(socket.socket()) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """python3 -m http.server on the site, on 127.0.0.1 only; stop() takes the network away."""

    def __init__(self, root):
        self.root = root
        self.port = free_port()
        self.proc = None

    def start(self):
        self.proc = subprocess.Popen(
            [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(self.port)],
            cwd=self.root, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            with contextlib.closing(socket.socket()) as s:
                if s.connect_ex(("127.0.0.1", self.port)) == 0:
                    return
            time.sleep(0.05)
        raise RuntimeError("the web server did not start")

    def stop(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait(10)
            self.proc = None

    def url(self, query=""):
        return f"http://127.0.0.1:{self.port}/{query}"


def piece_cells(piece):
    """The stones of a piece as (x, y) in -1..1, from its column-by-column bytes."""
    return {(k // 3 - 1, k % 3 - 1) for k in range(9) if piece[k]}


# Where each turn sends a stone at (x, y), in screen terms (y grows downwards).
TURNS = {
    "clockwise": lambda x, y: (-y, x),
    "anticlockwise": lambda x, y: (y, -x),
    "mirror left-right": lambda x, y: (-x, y),
    "mirror top-bottom": lambda x, y: (x, -y),
}


class BrowserCase(unittest.TestCase):
    """One browser for a file's tests, and the helpers they share (the touch suite's too)."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)
        cls.server.start()
        cls.profile = tempfile.TemporaryDirectory()
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        # No autoplay switch: sound starts only as a player's press or key lets it start.
        for a in ("--headless=new", "--no-sandbox", "--window-size=800,700", "--disable-gpu",
                  f"--user-data-dir={cls.profile.name}"):
            options.add_argument(a)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.d.set_script_timeout(30)

    @classmethod
    def tearDownClass(cls):
        cls.d.quit()
        cls.server.stop()
        cls.profile.cleanup()

    def setUp(self):
        self.tabs_before = set(self.d.window_handles)

    def tearDown(self):
        # No console error in any test: the module's faults and the page's own show up here.
        errors = [e for e in self.d.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [], "console errors")

    # ---- helpers ----
    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def load(self, seed=12345, clear=True):
        if clear:
            # Away from the site first: a page left keeps its game in storage, which goes too.
            self.d.get("about:blank")
            self.d.execute_cdp_cmd("Storage.clearDataForOrigin",
                                   {"origin": self.server.url().rstrip("/"), "storageTypes": "local_storage"})
        self.d.get(self.server.url(f"?seed={seed}"))
        self.wait_for(lambda: self.js("return !!(window.parzellaTest && parzellaTest.ready())"), "first frame")

    def start(self, seed=12345, clear=True):
        """Loads the page and closes the greeting, as a player does: the clock then runs."""
        self.load(seed, clear)
        self.wait_dialog("freeware")
        self.d.find_element(By.CSS_SELECTOR, "#freeware .ok").click()
        self.wait_for(lambda: self.dialog() is None and self.model()["state"] == RUNNING, "running game")
        self.idle()

    def wait_for(self, cond, what, timeout=15):
        end = time.time() + timeout
        while time.time() < end:
            if cond():
                return
            time.sleep(0.05)
        self.fail(f"timed out waiting for {what}")

    def idle(self):
        self.d.execute_async_script("parzellaTest.idle().then(arguments[0])")

    def model(self):
        return self.js("return parzellaTest.model()")

    def dialog(self):
        return self.js("return parzellaTest.dialog()")

    def wait_dialog(self, name):
        self.wait_for(lambda: self.dialog() == name, f"dialog {name}")

    def cues(self):
        return self.js("return parzellaTest.cues()")

    def pixels(self, x, y, w, h):
        return base64.b64decode(self.js("return parzellaTest.pixels(arguments[0], arguments[1], arguments[2], arguments[3])", x, y, w, h))

    def sheet(self, name, x, y, w, h):
        """A square of one of the field's art sheets, decoded by the browser as the page decodes it.
        The site has both on one picture: the backgrounds on top, the cells under them at (0, 60)."""
        y += {"backgrounds": 0, "cells": 60}[name]
        data = self.d.execute_async_script("""
            const [x, y, w, h, done] = arguments;
            fetch('art/field.png').then(r => r.blob())
              .then(b => createImageBitmap(b, {colorSpaceConversion: 'none', premultiplyAlpha: 'none'}))
              .then(bm => { const c = new OffscreenCanvas(bm.width, bm.height); const g = c.getContext('2d');
                g.drawImage(bm, 0, 0); const d = g.getImageData(x, y, w, h).data; let s = '';
                for (const v of d) s += String.fromCharCode(v); done(btoa(s)); });""", x, y, w, h)
        return base64.b64decode(data)

    def canvas(self):
        return self.d.find_element(By.ID, "box")

    def press_field(self, x, y, button="left", keys=()):
        """A real pointer press at field pixel (x, y); the canvas is shown at scale 1 here."""
        c = self.canvas()
        rect = c.rect
        actions = ActionChains(self.d)
        for k in keys:
            actions.key_down(k)
        # WebDriver's offsets are whole CSS pixels from the element's centre; the field is 520 x 360.
        actions.move_to_element_with_offset(c, int(x - rect["width"] // 2), int(y - rect["height"] // 2))
        if button == "left":
            actions.click()
        else:
            actions.context_click()
        for k in keys:
            actions.key_up(k)
        actions.perform()
        self.idle()

    def press_cell(self, c, r, **kw):
        self.press_field(20 * c + 10, 20 * r + 30, **kw)

    def key(self, k):
        ActionChains(self.d).send_keys(k).perform()
        self.idle()

    def click(self, element_id):
        self.d.find_element(By.ID, element_id).click()
        self.idle()

    def dialog_button(self, selector):
        self.d.find_element(By.CSS_SELECTOR, selector).click()

    def level_tile(self, level=1):
        return self.sheet("cells", 20 + 20 * ((level - 1) % 14), 0, 20, 20)

    # ---- touch ----
    def phone(self, w=360, h=640):
        """From now on the tab is a phone (or tablet) of w x h CSS pixels at three device pixels each,
        with a touch screen; the next load lays the page out for it, and a change while loaded is a
        turn of the phone (or the on-screen keyboard taking height)."""
        self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": w, "height": h, "deviceScaleFactor": 3, "mobile": True})
        self.d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if not getattr(self, "emulated", False):
            self.emulated = True
            self.addCleanup(self.unphone)

    def unphone(self):
        self.emulated = False
        self.d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def touch(self, kind, points):
        """One touch event from the touch screen itself (DevTools' Input domain), at CSS pixels of the
        viewport, fractions kept."""
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})

    def tap(self, x, y, hold=0.0):
        self.touch("touchStart", [(x, y)])
        if hold:
            time.sleep(hold)
        self.touch("touchEnd", [])
        self.idle()

    def field_at(self, fx, fy):
        """The viewport point of field pixel (fx, fy), which may be a fraction, however the field is
        scaled (the page itself not zoomed)."""
        r = self.js("const r = document.getElementById('box').getBoundingClientRect();"
                    " return [r.left, r.top, r.width, r.height]")
        return r[0] + fx * r[2] / 520, r[1] + fy * r[3] / 360

    def tap_cell(self, c, r, hold=0.0):
        self.tap(*self.field_at(20 * c + 10, 20 * r + 30), hold=hold)

    def tap_element(self, element_id):
        r = self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                    " return [r.left + r.width / 2, r.top + r.height / 2]", element_id)
        self.tap(*r)

    def asymmetric_piece(self, press=None):
        """Places pieces until one is dealt that every turn changes."""
        for c in range(2, 20, 3):
            for r in (2, 5, 8, 11, 14):
                stones = piece_cells(self.model()["piece"])
                if all({f(x, y) for x, y in stones} != stones for f in TURNS.values()):
                    return
                (press or self.press_cell)(c, r)
        self.fail("no asymmetric piece dealt")

    def give_up_to_next_level(self):
        self.key(Keys.F10)
        self.wait_dialog("message")
        self.dialog_button("#message .yes")
        self.idle()

    def reach_name_entry(self):
        """Places one piece and gives up twice (the second level has no covered cell): the list of best
        scores opens with the name box over the new entry. Returns the points."""
        self.press_cell(10, 8)
        points = self.model()["score"]
        self.give_up_to_next_level()
        self.key(Keys.F10)
        self.wait_dialog("message")  # the game is over
        self.assertEqual(self.model()["state"], OVER)
        self.dialog_button("#message .ok")
        self.wait_dialog("highscores")
        return points

    def refusing_cell(self):
        """A corner cell where the piece in hand hangs over the board's edge."""
        stones = piece_cells(self.model()["piece"])
        return (1, 1) if any(x < 0 or y < 0 for x, y in stones) else (20, 15)

    # ---- sound ----
    def audio(self):
        return self.js("return parzellaTest.audio()")

    def wait_recording(self):
        self.wait_for(lambda: self.audio()["state"] == "running" and self.audio()["recording"], "the recorder")

    def heard(self, start, seconds):
        """What the page's audio context rendered from frame start on, for that many seconds."""
        rate = self.audio()["rate"]
        return self.d.execute_async_script(
            "parzellaTest.heard(arguments[0], arguments[1]).then(arguments[2])", start, start + int(seconds * rate))

    def cue_file(self, name):
        """A cue file of the site, measured by the same yardstick as the recording."""
        with wave.open(os.path.join(SITE, "sounds", f"{name}.wav")) as w:
            self.assertEqual((w.getnchannels(), w.getsampwidth()), (1, 1))
            samples = [(v - 128) / 128 for v in w.readframes(w.getnframes())]
            return self.js("return parzellaTest.measure(arguments[0], arguments[1])", samples, w.getframerate())

    def last_cue(self, n):
        frames = self.js("return parzellaTest.cueFrames()")
        self.assertTrue(frames and frames[-1]["n"] == n, f"cue {n} expected, the cues were {frames}")
        return frames[-1]["frame"]

    # ---- what the page shows around the canvas ----
    def screen(self, x, y, w, h):
        """What the browser shows in a rectangle of the viewport (CSS pixels, at one device pixel each),
        as a function from (x, y) in it to (r, g, b)."""
        shot = self.d.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "clip": {"x": x, "y": y, "width": w, "height": h, "scale": 1}})["data"]
        width, data = self.d.execute_async_script("""
            const [png, done] = arguments;
            fetch('data:image/png;base64,' + png).then(r => r.blob())
              .then(b => createImageBitmap(b, {colorSpaceConversion: 'none', premultiplyAlpha: 'none'}))
              .then(bm => { const c = new OffscreenCanvas(bm.width, bm.height); const g = c.getContext('2d');
                g.drawImage(bm, 0, 0); const d = g.getImageData(0, 0, bm.width, bm.height).data; let s = '';
                for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
                done([bm.width, btoa(s)]); });""", shot)
        data = base64.b64decode(data)
        return lambda px, py: tuple(data[4 * (py * width + px):4 * (py * width + px) + 3])

    def rect(self, selector):
        """An element's box in the viewport: left, top, width, height."""
        return self.js("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                       " return [r.left, r.top, r.width, r.height]", selector)

    def client(self, dialog_id):
        """The viewport point of a dialog's client pixel (0, 0) and its scale."""
        x, y, w, _ = self.rect(f"#{dialog_id} .client")
        return x, y, w / self.js("return document.querySelector(arguments[0]).offsetWidth", f"#{dialog_id} .client")


class BrowserSuite(BrowserCase):
    # ---- the cases ----
    def test_first_screen_equals_the_desktops_first_canvas(self):
        # The desktop build draws its first canvas for the same seed (tests/web/first_canvas.cpp);
        # the shared drawing and the same deal make the two equal to the pixel.
        tool = os.environ.get("PARZELLA_FIRST_CANVAS")
        self.assertTrue(tool and os.access(tool, os.X_OK),
                        "PARZELLA_FIRST_CANVAS must name the desktop build's parzella_first_canvas")
        for seed in (12345, 7):
            with self.subTest(seed=seed), tempfile.NamedTemporaryFile() as out:
                subprocess.run([tool, str(seed), out.name], check=True)
                desktop = out.read()
                self.load(seed)
                self.assertEqual(len(desktop), 520 * 360 * 4)
                web = self.pixels(0, 0, 520, 360)
                if web != desktop:
                    diff = [i // 4 for i in range(0, len(web), 4) if web[i:i + 4] != desktop[i:i + 4]]
                    self.fail(f"{len(diff)} pixels differ, the first at {(diff[0] % 520, diff[0] // 520)}")

    def test_the_first_frame_shows_the_kept_pattern_and_the_button_every_other(self):
        # The first frame takes the pattern the settings keep from a small file of its own, and from
        # the whole sheet should that file fail or the page read the setting otherwise than the
        # game does; the other patterns come with the sheet after the first frame.
        margin = lambda: self.pixels(0, 100, 12, 20)  # the field's left margin: the pattern alone
        pattern = lambda back: self.sheet("backgrounds", 60 * back, 100 % 60, 12, 20)
        # The last one loaded takes the small file, so the button's patterns come from the sheet.
        for stored, blocked, back in (("3", True, 3), ("7x", False, 0), ("-1", False, 11), ("5", False, 5)):
            with self.subTest(stored=stored, blocked=blocked):
                self.d.get("about:blank")
                self.d.execute_cdp_cmd("Storage.clearDataForOrigin",
                                       {"origin": self.server.url().rstrip("/"), "storageTypes": "local_storage"})
                # A page of the site that is not the game, to write the setting as a player's earlier visit left it.
                self.d.get(self.server.url("manifest.webmanifest"))
                self.js("localStorage.setItem('back', arguments[0])", stored)
                # Blocked past the offline copy, which would answer otherwise.
                self.d.execute_cdp_cmd("Network.enable", {})
                self.d.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": blocked})
                self.d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*.rgba"] if blocked else []})
                try:
                    self.load(clear=False)
                finally:
                    self.d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
                    self.d.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
                    self.d.execute_cdp_cmd("Network.disable", {})
                self.assertEqual(self.model()["back"], back)
                self.assertEqual(margin(), pattern(back), "the first frame's pattern")
                # The page that wrote the setting has no icon, which the browser asked for; blocked,
                # the page says why it took the whole sheet. Nothing else went wrong.
                said = [e["message"] for e in self.d.get_log("browser") if e["level"] == "SEVERE"]
                self.assertEqual([m for m in said if "favicon.ico" not in m and not (blocked and ".rgba" in m)], [])
                if blocked:
                    self.assertTrue(any(f"back-{back}.rgba could not be loaded" in m for m in said), said)
        self.wait_dialog("freeware")
        self.d.find_element(By.CSS_SELECTOR, "#freeware .ok").click()
        self.wait_for(lambda: self.dialog() is None, "the greeting closed")
        for _ in range(2):
            back = (self.model()["back"] + 1) % 12
            self.d.find_element(By.ID, "BackBtn").click()
            self.wait_for(lambda: self.model()["back"] == back, "the next pattern")
            self.idle()
            self.assertEqual(margin(), pattern(back), f"pattern {back}")

    def test_click_places_piece_in_model_and_pixels(self):
        self.start()
        m = self.model()
        stones = piece_cells(m["piece"])
        self.press_cell(10, 8)
        after = self.model()
        for (x, y) in stones:
            self.assertEqual(after["board"][8 + y - 1][10 + x - 1], "X")
        self.assertEqual(sum(row.count("X") for row in after["board"]), len(stones))
        self.assertEqual(after["score"], len(stones))
        self.assertIn(CUE_PLACE, self.cues())
        tile = self.level_tile()
        for (x, y) in stones:
            self.assertEqual(self.pixels(20 * (10 + x), 20 * (8 + y) + 20, 20, 20), tile, f"stone at {(x, y)}")

    def test_press_on_the_field_maps_to_the_cell_it_lies_in(self):
        # The last pixel of a cell and the first of the next one.
        self.start()
        stones = piece_cells(self.model()["piece"])
        self.press_field(20 * 11 - 1, 20 * 9 + 20 - 1)  # cell (10, 8)
        board = self.model()["board"]
        covered = {(c, r) for r in range(1, 16) for c in range(1, 21) if board[r - 1][c - 1] == "X"}
        self.assertEqual(covered, {(10 + x, 8 + y) for x, y in stones}, "\n".join(board))

    def test_refused_press_changes_nothing_and_plays_the_refusal_cue(self):
        self.start()
        before = self.model()
        # A piece whose stones would hang over the board's edge: the top left cell with a stone to its
        # upper left refuses every piece that has one there; find a cell no piece fits, the corner.
        stones = piece_cells(before["piece"])
        c, r = (1, 1) if any(x < 0 or y < 0 for x, y in stones) else (20, 15)
        pix = self.pixels(0, 0, 520, 360)
        self.press_cell(c, r)
        after = self.model()
        self.assertEqual(after["board"], before["board"])
        self.assertEqual(after["score"], before["score"])
        self.assertEqual(after["piece"], before["piece"])
        self.assertEqual(self.cues()[-1], CUE_REFUSE)
        # The clock's bar may have moved meanwhile; the board and the preview have not.
        self.assertEqual(self.pixels(0, 40, 520, 320), pix[520 * 4 * 40:])

    def test_each_turn_key_button_and_right_press(self):
        self.start()
        self.asymmetric_piece()
        cases = [
            ("F5", "anticlockwise", lambda: self.key(Keys.F5)),
            ("F6", "clockwise", lambda: self.key(Keys.F6)),
            ("F7", "mirror left-right", lambda: self.key(Keys.F7)),
            ("F8", "mirror top-bottom", lambda: self.key(Keys.F8)),
            ("left button", "anticlockwise", lambda: self.click("leftBtn")),
            ("right button", "clockwise", lambda: self.click("rightBtn")),
            ("horiz button", "mirror left-right", lambda: self.click("horizBtn")),
            ("vert button", "mirror top-bottom", lambda: self.click("vertbtn")),
            ("right press", "clockwise", lambda: self.press_cell(5, 5, button="right")),
            ("Alt+right press", "anticlockwise", lambda: self.press_cell(5, 5, button="right", keys=[Keys.ALT])),
            ("Ctrl+right press", "mirror left-right",
             lambda: self.press_cell(5, 5, button="right", keys=[Keys.CONTROL])),
            ("Ctrl+Alt+right press", "mirror top-bottom",
             lambda: self.press_cell(5, 5, button="right", keys=[Keys.CONTROL, Keys.ALT])),
        ]
        # F5 must not reload the page: the page takes the key's default action away. (A key sent by the
        # driver does not reach the browser's own shortcuts, so the reload itself cannot be watched.)
        self.js("window.f5Kept = []; window.addEventListener('keydown', e => {"
                " if (e.key === 'F5') window.f5Kept.push(e.defaultPrevented); });")
        tile = self.level_tile()
        for name, turn, do in cases:
            with self.subTest(name):
                before = piece_cells(self.model()["piece"])
                do()
                after = piece_cells(self.model()["piece"])
                self.assertEqual(after, {TURNS[turn](x, y) for x, y in before})
                self.assertEqual(self.cues()[-1], CUE_TURN)
                for x in (-1, 0, 1):
                    for y in (-1, 0, 1):
                        shown = self.pixels(460 + 20 * x, 60 + 20 * y, 20, 20)
                        if (x, y) == (0, 0):
                            continue  # the marker lies on the centre
                        self.assertEqual(shown == tile, (x, y) in after, f"preview square {(x, y)}")
        self.assertEqual(self.js("return window.f5Kept"), [True], "F5 would reload the page")
        self.assertEqual(self.model()["board"][5 - 1][5 - 1], ".", "a right press placed the piece")

    def place_and_pick_stone(self, c=10, r=8):
        """Places the piece with its centre on (c, r) and returns the field pixel of one placed stone."""
        x, y = sorted(piece_cells(self.model()["piece"]))[0]
        self.press_cell(c, r)
        self.assertEqual(self.model()["board"][r + y - 1][c + x - 1], "X")
        return 20 * (c + x), 20 * (r + y) + 20

    def test_pause_and_resume(self):
        self.start()
        sx, sy = self.place_and_pick_stone()
        self.key("p")
        m = self.model()
        self.assertEqual(m["state"], PAUSED)
        self.assertTrue(self.d.find_element(By.ID, "Pausentext").is_displayed())
        # Paused, the board shows the background: no placed stone is to be seen.
        self.assertNotEqual(self.pixels(sx, sy, 20, 20), self.level_tile())
        left = m["timeLeft"]
        time.sleep(0.5)
        self.assertEqual(self.model()["timeLeft"], left, "the clock ran while paused")
        # A press while paused places nothing; the click on the field goes on.
        self.press_cell(3, 3)
        m = self.model()
        self.assertEqual(m["state"], RUNNING)
        self.assertEqual(m["board"][3 - 1][3 - 1], ".")
        self.assertFalse(self.d.find_element(By.ID, "Pausentext").is_displayed())
        self.assertEqual(self.pixels(sx, sy, 20, 20), self.level_tile())
        # And P pauses and goes on as well.
        self.key("p")
        self.assertEqual(self.model()["state"], PAUSED)
        self.key("p")
        self.assertEqual(self.model()["state"], RUNNING)

    def test_hidden_tab_makes_up_the_ticks_its_timer_missed(self):
        # Headless Chromium does not slow a hidden tab's timers, so the page is held up by hand for
        # 2.5 s, which is what a slowed timer looks like to the clock, once as a hidden tab and once
        # in sight. Hidden, every tick due meanwhile runs; in sight, a gap of a second or more starts
        # the clock afresh.
        self.start()
        for hidden, low, high in ((True, 25, 40), (False, 0, 12)):
            before = self.js("""
                if (arguments[0]) Object.defineProperty(document, 'hidden', { get: () => true, configurable: true });
                const left = parzellaTest.model().timeLeft;
                const end = performance.now() + 2500;
                while (performance.now() < end) {}
                return left;""", hidden)
            time.sleep(0.4)
            self.idle()
            after = self.model()["timeLeft"]
            self.js("delete document.hidden")
            self.assertTrue(low <= before - after <= high,
                            f"hidden={hidden}: {before - after} ticks ran in 2.9 s, expected {low} to {high}")
            self.assertEqual(self.model()["state"], RUNNING)

    def test_give_up_sweeps_to_the_next_level(self):
        self.start()
        sx, sy = self.place_and_pick_stone()
        covered = sum(row.count("X") for row in self.model()["board"])
        self.key(Keys.F10)
        self.wait_dialog("message")
        m = self.model()
        # After the sweep: the open cells are gone, the covered ones open again.
        self.assertEqual(sum(row.count(".") for row in m["board"]), covered)
        self.assertEqual(sum(row.count("#") for row in m["board"]), 300 - covered)
        self.dialog_button("#message .yes")
        self.idle()
        m = self.model()
        self.assertEqual((m["level"], m["state"], m["timeLeft"], m["timeTotal"]),
                         (2, RUNNING, 6 * covered + 10, 6 * covered + 10))
        self.assertIn("Stufe: 2", self.d.find_element(By.ID, "ScoreLabel").text)
        self.assertEqual(self.pixels(sx, sy, 20, 20), self.sheet("cells", 0, 0, 20, 20),
                         "the reopened cell shows the open tile")

    def play_to_game_over(self, name):
        """Plays to the list of best scores as above and names the entry."""
        points = self.reach_name_entry()
        self.shown_list = [tr.text for tr in self.d.find_elements(By.CSS_SELECTOR, "#scores tbody tr")]
        self.assertIn(("textbox", "Dein Name"), {(n["role"], n["name"]) for n in self.ax_tree()})
        edit = self.d.find_element(By.ID, "Edit1")
        self.assertTrue(edit.is_displayed())
        edit.send_keys(Keys.CONTROL, "a")
        edit.send_keys(name)
        self.dialog_button("#hsOK")
        self.idle()
        return points

    def test_game_over_names_the_entry_and_keeps_it_after_a_reload(self):
        self.start()
        points = self.play_to_game_over("Zoë")
        self.assertEqual(self.js("return localStorage.getItem('player0')"), f"{points},Zoë")
        self.assertEqual(self.js("return localStorage.getItem('player')"), "Zoë")
        self.start(clear=False)
        self.click("HighScoreBtn")
        self.wait_dialog("highscores")
        first = self.d.find_element(By.CSS_SELECTOR, "#scores tbody tr").text
        self.assertIn("Zoë", first)
        self.assertIn(str(points), first)
        self.dialog_button("#hsOK")
        self.idle()

    def test_language_switch(self):
        self.start()
        self.assertIn("Punkte:", self.d.find_element(By.ID, "ScoreLabel").text)
        self.click("TongueBtn")
        self.wait_dialog("tongue")
        self.dialog_button("#tongue button[value='2']")
        self.idle()
        self.assertIn("Score:", self.d.find_element(By.ID, "ScoreLabel").text)
        self.assertEqual(self.d.find_element(By.ID, "rightBtn").get_attribute("title"), "rotate right (F6)")
        self.press_cell(10, 8)
        self.key(Keys.F10)
        self.wait_dialog("message")
        self.assertEqual(self.d.find_element(By.CSS_SELECTOR, "#message .text").text, "Next level!")
        self.dialog_button("#message .yes")
        self.idle()
        self.click("TongueBtn")
        self.dialog_button("#tongue button[value='1']")
        self.idle()
        self.assertIn("Stufe:", self.d.find_element(By.ID, "ScoreLabel").text)

    # ---- the banner ----
    def banner_step(self):
        """The step of its pass the banner's line stands at, from where it stands: at step s of 1500 the
        line's left edge is round((w + 520) * (1 - s / 1500)) - w for a line w pixels wide, as on the
        desktop: just past the right edge at the first step, gone past the left one after the last."""
        x, w = self.js("""const b = document.getElementById('banner').getBoundingClientRect();
            const line = document.getElementById('bannerLine');
            return [line.getBoundingClientRect().left - b.left, line.offsetWidth];""")
        steps = [s for s in range(1501) if round((w + 520) * (1 - s / 1500)) - w == x]
        self.assertTrue(steps, f"a line {w} px wide at {x} px stands at no step of the pass")
        return steps[0]

    def banner_colours(self):
        """How many of the banner's pixels on the screen are the line's light yellow, and how many black."""
        x, y, w, h = (round(v) for v in self.rect("#banner"))
        at = self.screen(x, y, w, h)
        pixels = [at(px, py) for py in range(h) for px in range(w)]
        # Within one of each channel: a text's full-coverage pixels may come one off through blending.
        near = lambda p, c: all(abs(a - b) <= 1 for a, b in zip(p, c))
        return {"yellow": sum(near(p, (255, 255, 128)) for p in pixels), "black": sum(near(p, (0, 0, 0)) for p in pixels),
                "all": len(pixels)}

    def test_banner_moves_a_step_every_100_ms_light_yellow_on_black(self):
        self.start()
        # With the clock running the banner steps with its ticks: ten steps a second.
        first = self.banner_step()
        time.sleep(2)
        running = self.banner_step() - first
        self.assertTrue(14 <= running <= 24, f"{running} steps in 2 s while the clock runs")
        # Paused, the clock stands and the banner goes on at the same pace on its own.
        self.key("p")
        self.assertEqual(self.model()["state"], PAUSED)
        first = self.banner_step()
        time.sleep(2)
        paused = self.banner_step() - first
        self.assertTrue(14 <= paused <= 24, f"{paused} steps in 2 s while paused")
        # The line has entered by now: light yellow letters on black.
        colours = self.banner_colours()
        self.assertGreater(colours["black"], colours["all"] // 2, colours)
        self.assertGreaterEqual(colours["yellow"], 5, colours)

    def ax_tree(self):
        """What assistive technology gets: Chromium's accessibility tree, without the ignored nodes."""
        self.d.execute_cdp_cmd("Accessibility.enable", {})
        nodes = self.d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        out = []
        for n in nodes:
            if n.get("ignored"):
                continue
            props = {p["name"]: p["value"].get("value") for p in n.get("properties", [])}
            out.append({"id": n["nodeId"], "parent": n.get("parentId"),
                        "role": n.get("role", {}).get("value"), "name": n.get("name", {}).get("value", ""),
                        "description": n.get("description", {}).get("value", ""),
                        "value": n.get("value", {}).get("value"), "props": props,
                        "children": n.get("childIds", [])})
        return out

    def ax_named(self, role, name):
        found = [n for n in self.ax_tree() if n["role"] == role and n["name"] == name]
        self.assertEqual(len(found), 1, f"one {role} named {name!r}")
        return found[0]

    # What a screen reader finds, in German and in English: (role, name, the key's words or None).
    AX_CONTROLS = [
        ("button", ("Neues Spiel", "New game"), None),
        ("button", ("Spiel anhalten", "Pause the game"), ("Taste P", "Key P")),
        ("button", ("Ton", "Sound"), ("Taste M", "Key M")),
        ("button", ("Anderer Hintergrund", "Next background"), ("Taste B", "Key B")),
        ("button", ("Bestenliste", "Best scores"), None),
        ("button", ("Beenden", "Quit"), None),
        ("button", ("Spielregeln", "Rules"), ("Taste F1", "Key F1")),
        ("button", ("Sprache wählen", "Choose the language"), None),
        ("button", ("Links drehen", "Turn left"), ("Taste F5", "Key F5")),
        ("button", ("Stufe aufgeben", "Give up the level"), ("Taste F10", "Key F10")),
        ("toolbar", ("Werkzeugleiste", "Toolbar"), None),
        ("link", ("Zerebrix-Homepage besuchen", "Visit the Zerebrix homepage"), None),
    ]

    def check_accessibility_tree(self, lang):
        i = 0 if lang == "de" else 1
        for role, names, key in self.AX_CONTROLS:
            with self.subTest(lang=lang, control=names[i]):
                node = self.ax_named(role, names[i])
                if key:
                    self.assertEqual(node["description"], key[i])
                else:  # the tool tip, as on the desktop
                    self.assertNotRegex(node["description"], "^(Taste|Key) ")
        self.assertEqual(self.ax_named("button", ("Ton", "Sound")[i])["props"].get("pressed"), "true")
        m = self.model()
        field = self.ax_named("image", ("Spielfeld", "Playing field")[i])
        words = (f"Stufe {m['level']}, Punkte {m['score']}, 300 freie Felder, kein Ziel, Spiel läuft",
                 f"Level {m['level']}, score {m['score']}, 300 open cells, no target, game running")[i]
        self.assertEqual(field["description"], words)
        # The same words in a live region, told as they change.
        tree = {n["id"]: n for n in self.ax_tree()}
        live = [n for n in tree.values() if n["role"] == "StaticText" and n["name"] == words
                and tree.get(n["parent"], {}).get("props", {}).get("live") == "polite"]
        self.assertTrue(live, "the field's words in a live region")
        seconds = lambda ticks: (max(ticks, 0) + 9) // 10
        bar = self.ax_named("progressbar", ("Restzeit", "Time left")[i])
        left, total = seconds(m["timeLeft"]), seconds(m["timeTotal"])
        self.assertEqual((bar["props"].get("valuemin"), bar["props"].get("valuemax")), (0, total))
        self.assertIn(bar["value"], (left, left - 1))  # the clock runs on meanwhile
        self.assertEqual(bar["description"], ("%d von %d Sekunden", "%d of %d seconds")[i] % (bar["value"], total))
        stones = len(piece_cells(m["piece"]))
        piece = self.ax_named("image", ("Figur", "Piece")[i])
        self.assertRegex(piece["description"], ("^%d Steine?: " % stones, "^%d stones?: " % stones)[i])
        # The list of best scores: a named dialog with a table of ten rows under three headers.
        self.click("HighScoreBtn")
        self.wait_dialog("highscores")
        tree = self.ax_tree()
        self.assertIn(("dialog", ("Parzella - Bestenliste", "Parzella - Highscore")[i]),
                      {(n["role"], n["name"]) for n in tree})
        table = self.ax_named("table", ("Die zehn besten Ergebnisse", "The ten best scores")[i])
        self.assertEqual([n["name"] for n in tree if n["role"] == "columnheader"],
                         [["Platz", "Name", "Punkte"], ["Rank", "Name", "Score"]][i])
        rows = [n for n in tree if n["role"] == "row"]
        self.assertEqual(len(rows), 11, "a header row and ten rows")
        self.dialog_button("#hsOK")
        self.idle()

    def test_screen_reader_finds_names_roles_and_values_in_both_languages(self):
        self.start()
        self.check_accessibility_tree("de")
        self.click("TongueBtn")
        self.wait_dialog("tongue")
        self.assertEqual(self.ax_named("dialog", "Parzella V2.4")["role"], "dialog")
        self.dialog_button("#tongue button[value='2']")
        self.idle()
        self.check_accessibility_tree("en")

    def test_tab_goes_round_a_dialog(self):
        self.load()
        self.wait_dialog("freeware")
        self.assertEqual(self.ax_named("dialog", "Tamorin - Freeware-Info")["role"], "dialog")
        inside = "return document.activeElement.closest('dialog[open]') ? document.activeElement.outerHTML : null"
        first = self.js(inside)
        seen = []
        for _ in range(3):
            ActionChains(self.d).send_keys(Keys.TAB).perform()
            seen.append(self.js(inside))
        self.assertNotIn(None, seen, "the focus left the dialog")
        self.assertEqual(seen[-1], first, "three Tabs (two links, OK) come back to where they began")
        self.assertEqual(len(set(seen)), 3)
        for _ in range(3):
            ActionChains(self.d).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
            self.assertIsNotNone(self.js(inside), "Shift+Tab left the dialog")
        self.assertEqual(self.js(inside), first)
        self.d.find_element(By.CSS_SELECTOR, "#freeware .ok").click()
        self.idle()

    def test_refused_storage_write_shows_the_error_in_the_chosen_language_and_play_goes_on(self):
        self.start()
        self.js("Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); }")
        # Each M writes the sound switch: first in German, the language every start has, then in
        # English. The message names the value as stored and speaks the language chosen now.
        for language, message in (
                (None, 'Der Wert "sound=0" lässt sich nicht im Speicher des Browsers für diese Seite ablegen'),
                ("2", "Cannot write the value \"sound=1\" to the browser's storage of this page")):
            if language:
                self.click("TongueBtn")
                self.wait_dialog("tongue")
                self.dialog_button(f"#tongue button[value='{language}']")
                self.idle()
            self.key("m")
            self.wait_dialog("error")
            self.assertEqual(self.d.find_element(By.CSS_SELECTOR, "#error .text").text, message)
            self.assertEqual(self.d.find_element(By.CSS_SELECTOR, "#error .caption span").text, "Parzella")
            # A plain message box: its OK, or Escape, closes it.
            if language:
                ActionChains(self.d).send_keys(Keys.ESCAPE).perform()
            else:
                self.dialog_button("#error .buttons button")
            self.idle()
            self.assertIsNone(self.dialog())
        self.assertEqual(self.model()["state"], RUNNING)
        self.press_cell(10, 8)
        self.assertGreater(self.model()["score"], 0)

    def test_a_failure_the_module_cannot_go_on_from_stops_the_game_and_says_so(self):
        self.start()
        # An allocation beyond the module's memory ends it, as memory used up in play would.
        self.js("parzellaTest.callIn('malloc', [64 << 20])")
        self.wait_dialog("error")
        self.assertEqual(self.d.find_element(By.CSS_SELECTOR, "#error .text").text,
                         "Parzella ist auf einen unerwarteten Fehler gestoßen und musste anhalten. "
                         "Lade die Seite neu, um weiterzuspielen.")
        logs = [e["message"] for e in self.d.get_log("browser")]
        self.assertTrue(any("Aborted" in m for m in logs), logs)
        self.dialog_button("#error .buttons button")
        self.assertIsNone(self.dialog())
        # Nothing goes into the stopped module again: the clock stands, a press places nothing, and
        # no call fails on the console.
        left = self.model()["timeLeft"]
        self.press_cell(10, 8)
        self.key("m")
        time.sleep(0.5)
        self.assertEqual(self.model()["timeLeft"], left)
        self.assertEqual(self.model()["score"], 0)

    def test_two_tabs_adding_scores_lose_neither(self):
        # Both tabs read the empty list at their start; each adds a score later. The second must read
        # the list again before its insert, or the first tab's score would be lost.
        self.start(seed=1)
        first = self.d.current_window_handle
        self.d.switch_to.new_window("tab")
        # The first tab, hidden by the second, kept its game: the second comes back to it, paused, and
        # a click on the field goes on.
        self.load(seed=2, clear=False)
        self.wait_dialog("freeware")
        self.d.find_element(By.CSS_SELECTOR, "#freeware .ok").click()
        self.wait_for(lambda: self.dialog() is None and self.model()["state"] == PAUSED, "the kept game")
        self.press_field(5, 5)
        self.assertEqual(self.model()["state"], RUNNING)
        second = self.d.current_window_handle
        self.d.switch_to.window(first)
        a = self.play_to_game_over("Anna")
        self.d.switch_to.window(second)
        b = self.play_to_game_over("Bert")
        self.assertTrue(any("Anna" in line for line in self.shown_list), self.shown_list)
        stored = [self.js(f"return localStorage.getItem('player{i}')") for i in range(3)]
        self.assertCountEqual(stored[:2], [f"{a},Anna", f"{b},Bert"])
        self.d.close()
        self.d.switch_to.window(first)

    def test_quit_asks_says_farewell_and_new_starts_a_game(self):
        self.start()
        self.click("ExitBtn")
        self.wait_dialog("message")
        self.dialog_button("#message .no")  # keep playing
        self.idle()
        self.assertEqual(self.model()["state"], RUNNING)
        self.click("ExitBtn")
        self.wait_dialog("message")
        self.dialog_button("#message .yes")
        self.wait_dialog("freeware")  # the farewell
        self.dialog_button("#freeware .ok")
        self.idle()
        self.assertEqual(self.model()["state"], OVER)
        self.assert_field_as_after_a_game_over()
        self.click("NewBtn")
        m = self.model()
        self.assertEqual((m["state"], m["score"], m["timeLeft"]), (RUNNING, 0, 1810))
        # Quitting a paused game asks whether to go, and leaves no pause text behind.
        self.key("p")
        self.click("ExitBtn")
        self.wait_dialog("message")
        self.assertEqual(self.d.find_element(By.ID, "messageText").text, "Willst Du wirklich schon aufhören?")
        self.dialog_button("#message .yes")
        self.wait_dialog("freeware")
        self.dialog_button("#freeware .ok")
        self.idle()
        self.assertEqual(self.model()["state"], OVER)
        self.assert_field_as_after_a_game_over()
        self.click("NewBtn")
        self.assertEqual(self.model()["state"], RUNNING)

    def assert_field_as_after_a_game_over(self):
        """The field's buttons are there, as on the desktop once a game is over, and no pause text."""
        for b in ("leftBtn", "rightBtn", "horizBtn", "vertbtn", "BlastBtn", "GiveUpBtn"):
            self.assertTrue(self.d.find_element(By.ID, b).is_displayed(), f"{b} stays hidden after quitting")
        self.assertFalse(self.d.find_element(By.ID, "Pausentext").is_displayed(), "the pause text stays")

    # ---- the page around the field, as the desktop's window shows it ----
    def chord(self, mods, key):
        actions = ActionChains(self.d)
        for m in mods:
            actions.key_down(m)
        actions.send_keys(key)
        for m in reversed(mods):
            actions.key_up(m)
        actions.perform()
        self.idle()

    def test_function_keys_work_whatever_modifier_is_held(self):
        # F5 to F10 are the game's whatever is held with them, as the desktop's key table has it
        # (Ctrl+F5 turns the piece and does not reload the page); F1 opens the rules as the desktop's
        # does, also with Shift, not with Ctrl. Letters and arrows held with Ctrl, Alt or Meta stay
        # the browser's: the page neither acts on them nor takes their default away.
        self.start()
        self.asymmetric_piece()
        self.js("window.kept = {}; window.addEventListener('keydown', e => { kept[(e.ctrlKey ? 'Ctrl+' : '')"
                " + (e.altKey ? 'Alt+' : '') + (e.metaKey ? 'Meta+' : '') + (e.shiftKey ? 'Shift+' : '')"
                " + (e.key.length === 1 ? e.key.toUpperCase() : e.key)] = e.defaultPrevented; });")
        C, A, M, S = Keys.CONTROL, Keys.ALT, Keys.META, Keys.SHIFT
        for name, mods, key, turn in (("Ctrl+F5", [C], Keys.F5, "anticlockwise"),
                                      ("Alt+F6", [A], Keys.F6, "clockwise"),
                                      ("Ctrl+Alt+F7", [C, A], Keys.F7, "mirror left-right"),
                                      ("Meta+Shift+F8", [M, S], Keys.F8, "mirror top-bottom")):
            with self.subTest(name):
                before = piece_cells(self.model()["piece"])
                self.chord(mods, key)
                self.assertEqual(piece_cells(self.model()["piece"]), {TURNS[turn](x, y) for x, y in before})
                self.assertEqual(self.cues()[-1], CUE_TURN)
                self.assertTrue(self.js("return kept[arguments[0]]", name), f"{name} kept its default")
        # Ctrl+F9 throws the piece away, for as many points as it has stones.
        c = 2
        while self.model()["score"] < len(piece_cells(self.model()["piece"])):
            self.press_cell(c, 13)
            c += 3
        m = self.model()
        self.chord([C], Keys.F9)
        self.assertEqual(self.model()["score"], m["score"] - len(piece_cells(m["piece"])))
        self.assertTrue(self.js("return kept['Ctrl+F9']"))
        with self.subTest("Shift+F1"):
            self.chord([S], Keys.F1)
            self.wait_dialog("rules")
            self.dialog_button("#rules .ok")
            self.idle()
        m = self.model()
        for name, mods, key in (("Ctrl+F1", [C], Keys.F1), ("Alt+P", [A], "p"), ("Ctrl+M", [C], "m"),
                                ("Ctrl+B", [C], "b"), ("Ctrl+ArrowLeft", [C], Keys.LEFT)):
            with self.subTest(name):
                self.chord(mods, key)
                self.assertIsNone(self.dialog())
                after = self.model()
                self.assertEqual((after["state"], after["back"], after["target"]["shown"]),
                                 (RUNNING, m["back"], False))
                self.assertEqual(self.d.find_element(By.ID, "soundbtn").get_attribute("aria-pressed"), "true")
                # The game's F1 keeps the browser's help away; the browser's own keys keep their default.
                self.assertEqual(self.js("return kept[arguments[0]]", name), name == "Ctrl+F1")

    def test_dialogs_stand_over_the_window_scaled_with_it(self):
        # Every dialog but the rules stands centred across the window and, from top to bottom, about
        # centred on it (the window has no frame of its own here), at the window's scale; the rules are
        # centred on the viewport. On a tall viewport the window keeps to the top, and so do its
        # dialogs. The info dialog, taller than the window, stays inside the viewport, made smaller
        # only where it would not fit. An open dialog follows the window when the viewport changes.
        self.addCleanup(self.d.set_window_size, 800, 700)
        width = lambda d: self.js("return document.getElementById(arguments[0]).offsetWidth", d)
        view = lambda: self.js("return [document.documentElement.clientWidth, innerHeight]")

        def scale(d):
            return self.rect(f"#{d}")[2] / width(d)

        def over_window(d):
            win, dlg = self.rect("#window"), self.rect(f"#{d}")
            self.assertAlmostEqual(scale(d), win[2] / 520, delta=0.002, msg=f"{d} is not at the window's scale")
            self.assertAlmostEqual(dlg[0] + dlg[2] / 2, win[0] + win[2] / 2, delta=1, msg=f"{d} across")
            self.assertAlmostEqual(dlg[1] + dlg[3] / 2, win[1] + win[3] / 2, delta=1, msg=f"{d} down")

        for size, k in (((600, 1300), 1), ((1300, 1100), 2)):
            with self.subTest(size=size):
                self.d.set_window_size(*size)
                self.load()
                self.wait_dialog("freeware")
                self.assertAlmostEqual(self.rect("#window")[2], 520 * k, delta=0.01, msg="the window's scale")
                vw, vh = view()
                dlg = self.rect("#freeware")
                self.assertTrue(dlg[1] >= 0 and dlg[1] + dlg[3] <= vh + 0.5, f"the info dialog leaves the viewport: {dlg}")
                self.assertGreater(scale("freeware"), 0.9 * k, "the info dialog was made too small")
                self.assertLessEqual(scale("freeware"), k + 0.001)
                win = self.rect("#window")
                self.assertAlmostEqual(dlg[0] + dlg[2] / 2, win[0] + win[2] / 2, delta=1)
                self.dialog_button("#freeware .ok")
                self.idle()
                for button, d in (("TongueBtn", "tongue"), ("HighScoreBtn", "highscores")):
                    self.click(button)
                    self.wait_dialog(d)
                    over_window(d)
                    self.dialog_button(f"#{d} .closebox")
                    self.idle()
                self.click("RulesBtn")
                self.wait_dialog("rules")
                dlg = self.rect("#rules")
                self.assertAlmostEqual(scale("rules"), k, delta=0.002)
                self.assertAlmostEqual(dlg[0] + dlg[2] / 2, vw / 2, delta=1, msg="the rules across the viewport")
                self.assertAlmostEqual(dlg[1] + dlg[3] / 2, vh / 2, delta=1, msg="the rules down the viewport")
                self.dialog_button("#rules .ok")
                self.idle()
        # The viewport changes while the language dialog is up: it follows the window, 2x to 1x.
        self.click("TongueBtn")
        self.wait_dialog("tongue")
        self.d.set_window_size(800, 700)
        self.wait_for(lambda: self.rect("#window")[2] == 520 and abs(scale("tongue") - 1) < 0.002, "the dialog at 1x")
        over_window("tongue")
        self.dialog_button("#tongue .closebox")
        self.idle()

    def groove_at(self, selector):
        """The pixels across the left edge of a bevel, at half its height: what lies left of it, its two
        lines, and what lies inside."""
        x, y, _, h = self.rect(selector)
        px, py = round(x), round(y + h / 2)
        at = self.screen(px - 1, py, 4, 1)
        return [at(i, 0) for i in range(4)]

    def test_each_dialog_has_its_caption_icon_bevels_and_a_close_box(self):
        # Each dialog has a title bar with the window's icon and the dialog's caption, etched bevels as
        # the desktop draws them, and a close box, which answers as the desktop's: No to a question,
        # nothing chosen elsewhere, nothing stored.
        face, dark, light = (212, 208, 200), (128, 128, 128), (255, 255, 255)
        self.load()

        def closed_greeting():
            self.wait_for(lambda: self.model()["state"] == RUNNING, "the game running")
            left = self.model()["timeLeft"]
            self.wait_for(lambda: self.model()["timeLeft"] < left, "the clock running")

        def closed_tongue():
            self.assertIn("Punkte:", self.d.find_element(By.ID, "ScoreLabel").text)

        def closed_scores():
            self.assertIsNone(self.js("return localStorage.getItem('player0')"), "closing stored the list")

        def closed_question():
            self.assertEqual(self.model()["state"], RUNNING)

        cases = [
            ("greeting", None, "freeware", "Tamorin - Freeware-Info", closed_greeting),
            ("language", "TongueBtn", "tongue", "Parzella V2.4", closed_tongue),
            ("rules", "RulesBtn", "rules", "Parzella", lambda: None),
            ("best scores", "HighScoreBtn", "highscores", "Parzella - Bestenliste", closed_scores),
            ("quit question", "ExitBtn", "message", "Parzella", closed_question),
        ]
        for name, button, d, caption, after in cases:
            with self.subTest(name):
                if button:
                    self.click(button)
                self.wait_dialog(d)
                self.assertEqual(self.d.find_element(By.CSS_SELECTOR, f"#{d} .caption span").text, caption)
                self.wait_for(lambda: self.js("const i = document.querySelector(arguments[0]);"
                                              " return i.complete && i.naturalWidth === 32", f"#{d} .caption img"),
                              "the icon in the title bar")
                self.assertEqual(self.groove_at(f"#{d} .bevel"), [face, dark, light, face])
                self.dialog_button(f"#{d} .closebox")
                self.idle()
                self.assertIsNone(self.dialog())
                after()

    def test_pause_text_reads_white_on_a_dark_rim(self):
        # White alone hardly reads on the light stones: the text lies on a dark rim, as on the
        # desktop. Shown against hidden over the same pattern, every white pixel the text adds comes
        # with dark ones around it, where the stones were light.
        self.start()
        self.key("p")
        x, y, w, h = (round(v) for v in self.rect("#Pausentext"))
        shown = self.screen(x, y, w, h)
        self.js("document.getElementById('Pausentext').style.visibility = 'hidden'")
        bare = self.screen(x, y, w, h)
        self.js("document.getElementById('Pausentext').style.visibility = ''")
        lum = lambda p: (299 * p[0] + 587 * p[1] + 114 * p[2]) // 1000
        white = darkened = 0
        for py in range(h):
            for px in range(w):
                s, b = lum(shown(px, py)), lum(bare(px, py))
                white += s >= 240 > b
                darkened += s <= 40 and b >= 100
        self.assertGreater(white, 300, "no pause text to be seen")
        self.assertGreater(darkened, white // 2, f"{white} white pixels on only {darkened} dark ones")

    def test_covered_field_buttons_take_no_presses(self):
        # While the game is paused the field's buttons are covered: not seen, not found by Tab or a
        # screen reader, and a press where one lies does nothing, neither the button's turn nor the
        # field's going on, as on the desktop. Once the game goes on they work again.
        self.start()
        self.asymmetric_piece()
        self.key("p")
        piece = self.model()["piece"]
        cues = len(self.cues())
        for b in ("leftBtn", "rightBtn", "horizBtn", "vertbtn", "BlastBtn", "GiveUpBtn"):
            with self.subTest(b):
                x, y, w, h = self.rect(f"#{b}")
                fx, fy, _, _ = self.rect("#box")
                self.press_field(x + w / 2 - fx, y + h / 2 - fy)
                m = self.model()
                self.assertEqual((m["state"], m["piece"]), (PAUSED, piece), "the press went through")
                self.assertFalse(self.d.find_element(By.ID, b).is_displayed())
        self.assertEqual(len(self.cues()), cues)
        names = {n["name"] for n in self.ax_tree()}
        self.assertNotIn("Links drehen", names, "a covered button is found by a screen reader")
        # Tab from the toolbar's last button passes the field's buttons by.
        self.js("document.getElementById('InfoBtn').focus()")
        ActionChains(self.d).send_keys(Keys.TAB).perform()
        self.assertEqual(self.js("return document.activeElement.id"), "banner", "Tab reached a covered button")
        self.press_cell(3, 3)
        self.assertEqual(self.model()["state"], RUNNING)
        before = piece_cells(self.model()["piece"])
        self.click("leftBtn")
        self.assertEqual(piece_cells(self.model()["piece"]), {TURNS["anticlockwise"](x, y) for x, y in before})
        self.assertIn("Links drehen", {n["name"] for n in self.ax_tree()})

    def test_rules_memo_is_lavender_editable_and_enter_presses_ok(self):
        # The rules stand in a lavender memo, black on RGB(206, 206, 232), which the player may write
        # in (nothing is stored) and where Enter presses the bold OK; each language has its own memo.
        self.start()
        self.click("RulesBtn")
        self.wait_dialog("rules")
        x, y, w, h = self.rect("#tipD")
        # Right of the text, left of the scroll bar, below the last line of the first paragraph.
        self.assertEqual(self.screen(round(x + w) - 30, round(y + 20), 1, 1)(0, 0), (206, 206, 232))
        self.assertEqual(self.js("return getComputedStyle(document.querySelector('#rules .ok')).fontWeight"), "700")
        memo = self.d.find_element(By.ID, "tipD")
        self.assertTrue(memo.get_attribute("value").startswith("Parzella – die Spielregeln"))
        memo.click()
        memo.send_keys(Keys.CONTROL, Keys.END)
        memo.send_keys(" Gelesen.")
        memo.send_keys(Keys.ENTER)
        self.idle()
        self.assertIsNone(self.dialog(), "Enter in the memo did not press OK")
        self.assertEqual(self.model()["state"], RUNNING)
        self.click("RulesBtn")
        self.wait_dialog("rules")
        self.assertTrue(memo.get_attribute("value").endswith("Werkzeugleiste. Gelesen."), "the memo took no text")
        self.dialog_button("#rules .ok")
        self.idle()
        self.assertNotIn("Gelesen", json.dumps(self.js("return {...localStorage}")))
        self.click("TongueBtn")
        self.dialog_button("#tongue button[value='2']")
        self.idle()
        self.click("RulesBtn")
        self.wait_dialog("rules")
        self.assertFalse(memo.is_displayed())
        self.assertTrue(self.d.find_element(By.ID, "TipE").get_attribute("value").startswith("Parzella – the rules"))
        self.assertIn(("textbox", "Rules"), {(n["role"], n["name"]) for n in self.ax_tree()})
        self.dialog_button("#rules .ok")
        self.idle()

    def test_name_box_is_red_on_silver_over_the_name_column(self):
        # The name of a new best score is typed in a box without a border over the entry's name:
        # dark red (163, 0, 0) on silver, 15 pixels high.
        self.start()
        self.reach_name_entry()
        edit = self.d.find_element(By.ID, "Edit1")
        edit.send_keys(Keys.END)  # the offered name is selected at first
        x, y, w, h = self.rect("#Edit1")
        cx, cy, k = self.client("highscores")
        self.assertEqual(tuple(round(v) for v in ((x - cx) / k, (y - cy) / k, w / k, h / k)), (60, 20, 190, 15))
        name = self.rect("#scores tbody tr:nth-child(2) .name")
        self.assertAlmostEqual(name[0], x, delta=0.5, msg="the box stands apart from the name column")
        at = self.screen(round(x), round(y), round(w), round(h))
        edge = {at(px, py) for px in range(round(w)) for py in (0, round(h) - 1)} | \
               {at(px, py) for px in (0, round(w) - 1) for py in range(round(h))}
        self.assertEqual(edge, {(192, 192, 192)}, "the box has a border")
        inside = {at(px, py) for px in range(round(w)) for py in range(round(h))}
        self.assertIn((163, 0, 0), inside, "no dark red text")
        self.dialog_button("#hsOK")
        self.idle()

    # Each button's tool tip until the language is first applied, and after that in German.
    START_HINTS = {
        "NewBtn": ("Neues Spiel beginnen", "Ich probier's nochmal."),
        "PauseBtn": ("Spiel anhalten", "Ich brauch eine kurze Pause."),
        "soundbtn": ("Geräusche", "Die Geräusche mag ich nicht immer."),
        "BackBtn": ("Hintergrund", "Ich wähle einen anderen Hintergrund."),
        "HighScoreBtn": ("Bestenliste", "Wer sind die Besten?"),
        "ExitBtn": ("Beenden", "Ich hab genug!"),
        "RulesBtn": ("Hilfe anfordern", "Worum geht's da eigentlich?"),
        "InfoBtn": ("Info anfordern", "Wer hat diese Spiele nur verbrochen?"),
        "TongueBtn": (None, "I don't speak german."),
        "leftBtn": ("links drehen (F5)", "links drehen (F5)"),
        "GiveUpBtn": ("Stufe aufgeben (F10)", "Stufe aufgeben (F10)"),
    }
    BANNER_AT_START = ("Klicke hier um die Zerebrix Homepage zu besuchen.     Die Zerebrix - eine Reihe von "
                       "Denkspielen für alle von 8 bis 88.    Die legendären Zerebrix warten auf Dich.")
    BANNER_GERMAN = ("Klicke hier um die Zerebrix Homepage zu besuchen.     Die Zerebrix - eine Reihe von "
                     "Denkspielen für alle von 8 bis 88.     Die legendären Zerebrix warten auf Dich.     ")

    def hints_and_banner(self, stage):
        i = 0 if stage == "start" else 1
        for b, texts in self.START_HINTS.items():
            self.assertEqual(self.d.find_element(By.ID, b).get_dom_attribute("title"), texts[i], f"{b}, {stage}")
        self.assertEqual(self.js("return document.getElementById('bannerLine').textContent"),
                         (self.BANNER_AT_START, self.BANNER_GERMAN)[i], f"the banner, {stage}")

    def test_hints_and_banner_keep_their_start_texts_until_a_language_is_applied(self):
        # Until the language is first applied the toolbar's hints are the short ones, the language
        # button has none, and the banner shows its German start text: at start and after the
        # greeting. The info button's dialog applies it, and so does the language dialog, even closed
        # without a choice. The field has a name for screen readers but no tool tip.
        self.load()
        self.wait_dialog("freeware")
        self.hints_and_banner("start")
        self.assertIsNone(self.canvas().get_dom_attribute("title"))
        self.assertEqual(self.canvas().get_attribute("aria-label"), "Spielfeld")
        self.dialog_button("#freeware .ok")
        self.idle()
        self.hints_and_banner("start")
        for name, button, close in (("info", "InfoBtn", "#freeware .ok"), ("language", "TongueBtn", "#tongue .closebox")):
            with self.subTest(name):
                if name == "language":
                    self.load()
                    self.dialog_button("#freeware .ok")
                    self.idle()
                self.click(button)
                self.dialog_button(close)
                self.idle()
                self.hints_and_banner("applied")
        self.assertIsNone(self.canvas().get_dom_attribute("title"))

    def test_escape_answers_only_the_two_questions(self):
        # Only the questions have a cancel button, which Escape presses (No); every other dialog of the
        # game stays up, also at a second Escape.
        self.start()
        self.press_cell(10, 8)

        def escape_twice():
            for _ in range(2):
                ActionChains(self.d).send_keys(Keys.ESCAPE).perform()
                time.sleep(0.05)
            self.idle()

        for name, button, d, ok in (("rules", "RulesBtn", "rules", "#rules .ok"),
                                    ("info", "InfoBtn", "freeware", "#freeware .ok"),
                                    ("language", "TongueBtn", "tongue", "#tongue button[value='1']"),
                                    ("best scores", "HighScoreBtn", "highscores", "#hsOK"),
                                    ("next level", Keys.F10, "message", "#message .yes")):
            with self.subTest(name):
                if button == Keys.F10:
                    self.key(Keys.F10)
                else:
                    self.click(button)
                self.wait_dialog(d)
                escape_twice()
                self.assertEqual(self.dialog(), d, "Escape closed it")
                if name == "next level":
                    # The message stands regular and centred in its place, as on the desktop.
                    text = self.d.find_element(By.ID, "messageText")
                    self.assertEqual(text.value_of_css_property("font-weight"), "400")
                    box = self.rect("#messageText")
                    words = self.js("const r = document.createRange();"
                                    " r.selectNodeContents(document.getElementById('messageText'));"
                                    " const b = r.getBoundingClientRect(); return [b.left, b.width]")
                    self.assertAlmostEqual(words[0] + words[1] / 2, box[0] + box[2] / 2, delta=1)
                self.dialog_button(ok)
                self.idle()
        self.assertEqual(self.model()["level"], 2)
        for question, state in (("ExitBtn", RUNNING), ("NewBtn", RUNNING)):
            with self.subTest(question):
                if question == "NewBtn":
                    self.press_cell(10, 8)  # a game with points asks before it is given up
                score = self.model()["score"]
                self.click(question)
                self.wait_dialog("message")
                self.assertEqual(self.d.find_element(By.ID, "messageText").value_of_css_property("font-weight"), "700")
                ActionChains(self.d).send_keys(Keys.ESCAPE).perform()
                self.idle()
                self.assertIsNone(self.dialog(), "Escape left the question up")
                self.assertEqual((self.model()["state"], self.model()["score"]), (state, score))

    # ---- sound ----
    def test_sound_starts_with_the_first_press_and_plays_its_cue(self):
        # Browsers let sound start only with a player's press or key: the page makes its one audio
        # context then, and that press's own cue is heard. A touch's pointerdown does not count yet
        # as such a gesture: when a tap is the page's very first (here the greeting is closed by the
        # page's script, not by a press), the context it makes starts suspended and the tap's end
        # must start it.
        for name, tap, first in (("mouse press", False, False), ("tap", True, False),
                                 ("tap as the page's first gesture", True, True)):
            with self.subTest(name):
                if first:
                    self.load()
                    self.wait_dialog("freeware")
                    self.js("document.getElementById('freeware').close('1')")
                    self.wait_for(lambda: self.dialog() is None and self.model()["state"] == RUNNING, "running game")
                    self.assertFalse(self.js("return navigator.userActivation.hasBeenActive"))
                else:
                    self.start()
                self.assertEqual(self.audio()["made"], 0, "an audio context before the first press")
                c, r = self.refusing_cell()
                (self.tap_cell if tap else self.press_cell)(c, r)
                start = self.last_cue(CUE_REFUSE)
                self.assertEqual(self.audio()["made"], 1)
                self.wait_recording()
                self.assertTrue(self.heard(start, 0.6)["sounds"], "the first press's cue was not heard")
                self.key(Keys.F6)
                self.assertEqual(self.audio()["made"], 1, "a second audio context")

    def test_each_cue_sounds_for_its_length_at_its_pitch(self):
        self.start()
        self.press_field(5, 5)  # the margin: a press that plays nothing, but lets sound start
        self.wait_recording()
        c, r = self.refusing_cell()
        for name, cue, do in (("refuse", CUE_REFUSE, lambda: self.press_cell(c, r)),
                              ("place", CUE_PLACE, lambda: self.press_cell(10, 8)),
                              ("turn", CUE_TURN, lambda: self.key(Keys.F6))):
            with self.subTest(name):
                want = self.cue_file(name)
                do()
                start = self.last_cue(cue)
                got = self.heard(start, want["to"] + 0.3)
                self.assertTrue(got["sounds"], f"silence, peak {got.get('peak')}")
                self.assertLess(got["from"] - want["from"], 0.03, "the cue started late")
                self.assertAlmostEqual(got["dominant"], want["dominant"], delta=20)
                self.assertAlmostEqual(got["length"], want["length"], delta=0.01)

    def test_a_newer_cue_cuts_off_the_last(self):
        # A refusal (0.4 s) and at once a turn (0.07 s): from the turn on only the turn sounds, and the
        # sound ends with it.
        self.start()
        self.press_field(5, 5)
        self.wait_recording()
        refuse, turn = self.cue_file("refuse"), self.cue_file("turn")
        c, r = self.refusing_cell()
        rect = self.canvas().rect
        ActionChains(self.d).move_to_element_with_offset(
            self.canvas(), int(20 * c + 10 - rect["width"] // 2), int(20 * r + 30 - rect["height"] // 2)) \
            .click().send_keys(Keys.F6).perform()
        self.idle()
        frames = self.js("return parzellaTest.cueFrames()")[-2:]
        self.assertEqual([f["n"] for f in frames], [CUE_REFUSE, CUE_TURN])
        rate = self.audio()["rate"]
        gap = (frames[1]["frame"] - frames[0]["frame"]) / rate
        self.assertLess(gap, refuse["to"] - 0.15, "the turn came too late to cut the refusal off")
        whole = self.heard(frames[0]["frame"], 0.8)
        self.assertAlmostEqual(whole["to"], gap + turn["to"], delta=0.02,
                               msg="the sound did not end with the turn")
        after = self.heard(frames[1]["frame"], 0.3)
        self.assertAlmostEqual(after["dominant"], turn["dominant"], delta=20)

    def test_sound_off_is_silent(self):
        self.start()
        self.asymmetric_piece()
        pressed = self.sound_switch()
        self.key("m")
        self.assertEqual(self.d.find_element(By.ID, "soundbtn").get_attribute("aria-pressed"), "false")
        # Off, the switch stands up again with the same coloured loudspeaker (the greyed one is for a
        # switch that cannot be used): its edge is the toolbar's, its picture the one it had on.
        up = self.sound_switch()
        self.assertEqual(pressed["edge"], (128, 128, 128), "on, the switch is not pressed")
        self.assertEqual(up["edge"], (212, 208, 200), "off, the switch still looks pressed")
        self.assertGreater(up["coloured"], 10, "off, the loudspeaker lost its colours")
        self.assertEqual(up["coloured"], pressed["coloured"])
        self.wait_recording()
        time.sleep(0.2)  # a cue started before the switch plays to its end
        start = self.audio()["now"]
        before = piece_cells(self.model()["piece"])
        self.press_cell(*self.refusing_cell())
        self.key(Keys.F6)
        self.assertNotEqual(piece_cells(self.model()["piece"]), before, "the turn did not happen")
        got = self.heard(start, 0.8)
        self.assertFalse(got["sounds"], f"sound off, yet heard {got}")

    def sound_switch(self):
        """The sound switch's top left edge pixel and how many pixels of its picture are coloured."""
        x, y, w, h = (round(v) for v in self.rect("#soundbtn"))
        at = self.screen(x, y, w, h)
        picture = [at(px, py) for px in range(4, w - 4) for py in range(4, h - 4)]
        return {"edge": at(0, 0), "coloured": sum(max(p) - min(p) > 80 for p in picture)}

    def test_offline_reload(self):
        self.load()
        self.d.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
        self.server.stop()
        try:
            self.d.get(self.server.url("?seed=12345"))
            self.wait_for(lambda: self.js("return !!(window.parzellaTest && parzellaTest.ready())"),
                          "first frame offline")
            self.wait_dialog("freeware")
        finally:
            self.server.start()


if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
