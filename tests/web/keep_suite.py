#!/usr/bin/python3
"""The game kept while the player is away, the buzz of a refusal and a level end, and what a home
screen installs. The page is hidden for real (another tab comes to the front), frozen as a phone
freezes a page in the background (DevTools' Page.setWebLifecycleState), and reloaded as a phone
reloads a tab it threw away. The helpers and the one browser are the browser suite's.

    tests/web/keep_suite.py build-web/site-test [test names...]
"""
import contextlib
import json
import os
import sys
import time
import unittest

import browser_suite
from browser_suite import OVER, PAUSED, RUNNING, BrowserCase, piece_cells
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

KEPT = "game"  # the kept game's item in the page's storage
REFUSAL, LEVEL_END = 40, [80, 50, 80]  # what the page asks the device to vibrate

# Records every vibration the page asks for, in place of the device's.
BUZZ_RECORDER = """
window.parzellaBuzz = [];
Object.defineProperty(Navigator.prototype, 'vibrate', { configurable: true,
  value(pattern) { window.parzellaBuzz.push(pattern); return true; } });
"""


class KeepSuite(BrowserCase):
    # ---- helpers ----
    def as_phone(self):
        """From now on the tab is a phone of 390 x 844 CSS pixels at three device pixels each, with a
        touch screen."""
        self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        self.d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.addCleanup(self.d.execute_cdp_cmd, "Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.addCleanup(self.d.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})

    @contextlib.contextmanager
    def away(self):
        """Another tab in front: this page is hidden, as when the player turns to another app, until
        the tab is closed again."""
        other = self.d.execute_cdp_cmd("Target.createTarget", {"url": "about:blank"})["targetId"]
        try:
            self.wait_for(lambda: self.js("return document.hidden"), "the page hidden")
            yield
        finally:
            self.d.execute_cdp_cmd("Target.closeTarget", {"targetId": other})
            self.d.execute_cdp_cmd("Page.bringToFront", {})
        self.wait_for(lambda: not self.js("return document.hidden"), "the page in sight again")

    def kept(self):
        return self.js("return localStorage.getItem(arguments[0])", KEPT)

    def load_with_kept(self, seed, text):
        """Loads the page with `text` in the kept game's place, put there before the page's own
        scripts run and after the page before it has left (keeping its own game)."""
        self.d.get("about:blank")
        script = self.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": f"localStorage.setItem({json.dumps(KEPT)}, {json.dumps(text)});"})
        try:
            self.load(seed, clear=False)
        finally:
            self.d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})

    def fitting_cell(self):
        """The first cell, column by column, where the piece in hand fits."""
        m = self.model()
        stones = piece_cells(m["piece"])
        for c in range(1, 21):
            for r in range(1, 16):
                if all(1 <= c + x <= 20 and 1 <= r + y <= 15 and m["board"][r + y - 1][c + x - 1] == "."
                       for x, y in stones):
                    return c, r
        self.fail("the piece fits nowhere")

    def play(self, drops):
        """Drops pieces with the mouse, each on the first cell it fits; the pieces dealt, in order."""
        dealt = []
        for _ in range(drops):
            self.press_cell(*self.fitting_cell())
            dealt.append(self.model()["piece"])
        return dealt

    def drop_by_keys(self):
        """Drops the piece where the keyboard's target first shows, the board's centre."""
        self.key(Keys.ARROW_DOWN)
        self.key(Keys.ENTER)

    def to_next_level(self):
        self.key(Keys.F10)
        self.wait_dialog("message")
        self.dialog_button("#message .yes")
        self.idle()

    def reload_to_greeting(self):
        self.d.refresh()
        self.wait_for(lambda: self.js("return !!(window.parzellaTest && parzellaTest.ready())"), "first frame")
        self.wait_dialog("freeware")

    def close_greeting(self):
        self.d.find_element(By.CSS_SELECTOR, "#freeware .ok").click()
        self.wait_for(lambda: self.dialog() is None, "the greeting closed")
        self.idle()

    def pause_text_shown(self):
        return self.d.find_element(By.ID, "Pausentext").is_displayed()

    def board_pixels(self):
        return self.pixels(20, 40, 400, 300)

    def game_of(self, m):
        # The background pattern is a setting of its own, kept as before, and comes back with the game.
        return {k: m[k] for k in ("level", "score", "timeLeft", "timeTotal", "piece", "board", "back")}

    # ---- leaving and coming back ----
    def test_leaving_pauses_on_a_touch_screen_and_not_on_a_desktop(self):
        for device in ("desktop", "phone"):  # the phone last: its emulation stays to the test's end
            with self.subTest(device):
                if device == "phone":
                    self.as_phone()
                self.start()
                self.drop_by_keys()
                with self.away():
                    left = self.model()["timeLeft"]
                    time.sleep(1.0)
                    m = self.model()
                    self.assertIsNotNone(self.kept(), "nothing kept as the page was hidden")
                    if device == "desktop":
                        # As the desktop's minimised window: the clock runs on.
                        self.assertEqual(m["state"], RUNNING)
                        self.assertGreaterEqual(left - m["timeLeft"], 5, "the hidden tab's clock stood")
                    else:
                        self.assertEqual(m["state"], PAUSED)
                        self.assertEqual(m["timeLeft"], left, "the clock ran while the phone was away")
                        self.assertTrue(self.pause_text_shown())
                m = self.model()
                if device == "phone":
                    # Back, the game waits for a tap; the tap goes on and drops nothing.
                    self.assertEqual((m["state"], m["timeLeft"]), (PAUSED, left))
                    board = m["board"]
                    self.tap_cell(3, 3)
                    self.wait_for(lambda: self.model()["state"] == RUNNING, "the game going on")
                    self.assertEqual(self.model()["board"], board)
                    self.assertFalse(self.pause_text_shown())
                else:
                    self.assertEqual(m["state"], RUNNING)

    def test_a_frozen_phone_page_comes_back_paused_without_catching_up(self):
        # A phone freezes a page it has hidden: its timers stand, and once it runs again a hidden
        # page's clock would make up every tick it missed. Paused as it was hidden, it makes up none.
        self.as_phone()
        self.start()
        left = self.model()["timeLeft"]
        self.d.execute_cdp_cmd("Page.setWebLifecycleState", {"state": "frozen"})
        time.sleep(2.5)
        self.d.execute_cdp_cmd("Page.setWebLifecycleState", {"state": "active"})
        time.sleep(0.5)  # room for the ticks a clock that ran on would make up, the page still hidden
        self.idle()
        m = self.model()
        self.assertEqual(m["state"], PAUSED)
        self.assertLessEqual(left - m["timeLeft"], 1, "the frozen page's clock caught up")
        # Running again, the page stays hidden until another tab has come and gone.
        with self.away():
            pass

    def test_a_reload_brings_the_game_back_and_it_deals_on_as_without_one(self):
        seed = 4711
        self.start(seed)
        self.play(6)
        self.key("b")
        self.key("p")  # the clock stands, so the time left is the same after the reload
        before = self.model()
        self.assertEqual(before["state"], PAUSED)
        self.reload_to_greeting()
        m = self.model()
        self.assertEqual(m["state"], PAUSED, "the reload started a new game")
        self.assertEqual(self.game_of(m), self.game_of(before))
        self.close_greeting()
        self.assertTrue(self.pause_text_shown())
        time.sleep(0.3)
        self.assertEqual(self.model()["timeLeft"], before["timeLeft"], "the clock ran on after the greeting")
        self.press_cell(3, 3)  # goes on, and drops nothing
        self.assertEqual(self.model()["state"], RUNNING)
        self.assertEqual(self.game_of(self.model())["board"], before["board"])
        shown = self.board_pixels()
        label = self.d.find_element(By.ID, "ScoreLabel").text
        after = self.play(8)

        # The same game without the reload: the same board on the screen, the same pieces next.
        self.start(seed)
        self.play(6)
        self.assertEqual(self.board_pixels(), shown, "the board came back drawn otherwise")
        self.assertEqual(self.d.find_element(By.ID, "ScoreLabel").text, label)
        self.assertEqual(self.play(8), after, "the pieces dealt after the reload differ")

    def test_left_between_two_levels_the_game_comes_back_on_the_next_one(self):
        # Left while the message between the levels is up: the game comes back as it goes on once
        # that message is closed, never on the level given up with its time and its swept cells.
        seed = 4711

        def give_up_to_the_message():
            self.start(seed)
            self.play(6)
            self.key(Keys.F10)  # gives the level up: the sweep, then the message
            self.wait_dialog("message")
            self.assertEqual(self.js("return document.getElementById('message').dataset.kind"), "nextLevel")

        give_up_to_the_message()
        swept = self.model()
        opened = sum(row.count(".") for row in swept["board"])
        with self.away():
            self.assertIsNotNone(self.kept())
        self.reload_to_greeting()
        m = self.model()
        self.assertEqual((m["state"], m["level"], m["timeLeft"], m["timeTotal"]),
                         (PAUSED, swept["level"] + 1, 6 * opened + 10, 6 * opened + 10))
        self.assertEqual(m["board"], swept["board"], "the swept cells came back")
        self.close_greeting()
        self.press_cell(3, 3)  # goes on, and drops nothing
        back = self.game_of(self.model())
        after = self.play(4)

        # The same game with the message closed: the same level, piece and board, the same deal next.
        give_up_to_the_message()
        self.dialog_button("#message .yes")
        self.wait_for(lambda: self.model()["state"] == RUNNING, "the next level")
        m = self.game_of(self.model())
        for key in ("level", "score", "timeTotal", "piece", "board"):
            self.assertEqual(back[key], m[key], key)
        self.assertEqual(self.play(4), after, "the pieces dealt after the reload differ")

    def test_a_phone_tab_thrown_away_while_hidden_comes_back_where_it_was(self):
        self.as_phone()
        self.start()
        self.drop_by_keys()
        with self.away():
            before = self.model()
            self.d.refresh()  # as a phone reloads a tab it threw away, when it is shown again
            self.wait_for(lambda: self.js("return !!(window.parzellaTest && parzellaTest.ready())"), "first frame")
        self.wait_dialog("freeware")
        self.assertEqual(self.game_of(self.model()), self.game_of(before))
        self.close_greeting()
        self.assertEqual(self.model()["state"], PAUSED)
        self.assertTrue(self.pause_text_shown())

    def test_a_damaged_or_foreign_kept_game_is_dropped_and_a_new_game_starts(self):
        seed = 99
        self.start(seed)
        first_piece = self.model()["piece"]
        self.play(2)
        self.key("p")
        with self.away():
            text = self.kept()
        self.assertTrue(text.startswith("Parzella game 1\n"), text)
        score = f"score {self.model()['score']}\n"
        for why, damaged in (("a changed score", text.replace(score, "score 999\n")),
                             ("cut short", text[:len(text) // 2]),
                             ("another version", text.replace("Parzella game 1", "Parzella game 2")),
                             ("another program's", "[common]\nsound=1\n")):
            with self.subTest(why):
                self.load_with_kept(seed, damaged)
                self.assertIsNone(self.kept(), "the damaged text was left in storage")
                self.wait_dialog("freeware")
                self.close_greeting()
                m = self.model()
                self.assertEqual((m["state"], m["level"], m["score"], m["timeTotal"]), (RUNNING, 1, 0, 1850))
                self.assertEqual(m["board"], ["." * 20] * 15)
                self.assertEqual(m["piece"], first_piece, "not the seed's new game")

    def test_a_game_that_ended_or_was_given_up_leaves_nothing_to_come_back_to(self):
        # Each time the page is left while the command that ends the game still waits for the player
        # (in its dialog), the game is over already: nothing is kept.
        for how in ("game over", "quit", "new game"):
            with self.subTest(how):
                self.start()
                if how == "game over":
                    # A level with a drop, then one without: the game is over.
                    self.play(1)
                    self.to_next_level()
                    self.key(Keys.F10)
                    self.wait_dialog("message")
                    self.assertEqual(self.model()["state"], OVER)
                    with self.away():
                        self.assertIsNone(self.kept())
                    self.dialog_button("#message .ok")
                    self.wait_dialog("highscores")
                    self.dialog_button("#hsOK")
                elif how == "quit":
                    # No points: the question, then the farewell, with nothing offered to the list.
                    self.click("ExitBtn")
                    self.wait_dialog("message")
                    self.dialog_button("#message .yes")
                    self.wait_dialog("freeware")
                    with self.away():
                        self.assertIsNone(self.kept())
                    self.dialog_button("#freeware .ok")
                else:
                    self.play(1)
                    self.click("NewBtn")
                    self.wait_dialog("message")
                    self.dialog_button("#message .yes")
                    self.wait_dialog("highscores")  # the score of the game given up
                    with self.away():
                        self.assertIsNone(self.kept())
                    self.dialog_button("#hsOK")
                self.idle()
                self.reload_to_greeting()
                self.close_greeting()
                m = self.model()
                # A new game, or after New the new game kept (paused) in place of the one given up.
                self.assertEqual((m["state"], m["level"], m["score"]),
                                 (PAUSED if how == "new game" else RUNNING, 1, 0))
                self.assertEqual(m["board"], ["." * 20] * 15)

    # ---- feel ----
    def test_a_refusal_and_a_level_end_vibrate_unless_the_sound_is_off(self):
        script = self.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": BUZZ_RECORDER})
        self.addCleanup(self.d.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": script["identifier"]})
        buzz = lambda: self.js("return window.parzellaBuzz")
        self.start()
        self.play(1)
        self.assertEqual(buzz(), [], "a drop that fits vibrated")
        self.press_cell(*self.refusing_cell())
        self.assertEqual(buzz(), [REFUSAL])
        self.to_next_level()
        self.assertEqual(buzz(), [REFUSAL, LEVEL_END])
        self.key("m")
        self.assertEqual(self.d.find_element(By.ID, "soundbtn").get_attribute("aria-pressed"), "false")
        self.press_cell(*self.refusing_cell())
        self.play(1)
        self.to_next_level()
        self.assertEqual(self.model()["level"], 3)
        self.assertEqual(buzz(), [REFUSAL, LEVEL_END], "sound off, yet the device vibrated")

    # ---- installing ----
    def test_the_manifest_and_the_page_give_a_home_screen_its_icons(self):
        self.load()
        got = self.d.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(got["errors"], [])
        manifest = json.loads(got["data"])
        self.assertEqual(manifest["id"], "/parzella")
        self.assertEqual(self.d.execute_cdp_cmd("Page.getAppId", {}).get("appId"), self.server.url("parzella"))
        icons = manifest["icons"]
        purposes = {(i["sizes"], i.get("purpose", "any")) for i in icons}
        for wanted in (("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")):
            self.assertIn(wanted, purposes)
        meta = self.js("const m = document.querySelector('meta[name=theme-color]'); return m && m.content")
        self.assertEqual(meta, manifest["theme_color"])
        touch = self.js("const l = document.querySelector('link[rel=apple-touch-icon]'); return l && l.href")
        self.assertIsNotNone(touch)
        # Each picture is there at the size it is announced at, also from the offline copy.
        self.d.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
        pictures = [(i["src"], i["sizes"]) for i in icons if i["type"] == "image/png"] + [(touch, "180x180")]
        for src, sizes in pictures:
            with self.subTest(src):
                size = self.d.execute_async_script("""
                    const [src, done] = arguments;
                    const url = new URL(src, location.href).href;
                    caches.match(url).then(kept => {
                      const img = new Image();
                      img.onload = () => done({ size: `${img.naturalWidth}x${img.naturalHeight}`, kept: !!kept });
                      img.onerror = () => done({ size: null, kept: !!kept });
                      img.src = url;
                    });""", src)
                self.assertEqual(size, {"size": sizes, "kept": True})


if __name__ == "__main__":
    browser_suite.SITE = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
