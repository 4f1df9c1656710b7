#!/usr/bin/python3
"""The browser front end's figures, each beside a floor from the same run, as rows of the bench table.

    bench/web/web_bench.py build-web/site-test [ROUNDS]

- code sent to the browser: parzella.wasm + parzella.js, gzip -9, without art and cues (goal 64 KB);
- first frame after a cold load (empty cache, no service worker), beside a floor page that draws the
  same first canvas from a PNG;
- a right press on the field (a turn) to the next frame after the changed pixels were put, beside a
  floor page that answers a press by putting the same 60 x 60 square;
- a full redraw of the field in wasm, beside copying the canvas's bytes in JS.
Input is real (WebDriver pointer actions); times are the page's performance.now().
"""
import base64
import gzip
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser_suite import Server  # noqa: E402
from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def row(figure, values, unit, floor_values, goal, limit):
    med = statistics.median(values)
    floor = statistics.median(floor_values)
    ratio = med / floor if floor else float("nan")
    spread = f"{min(values):.3g}–{max(values):.3g} {unit} ({len(values)})"
    verdict = "met" if ratio <= limit else "NOT met"
    print(f"| {figure} | {med:.3g} {unit} | {spread} | {floor:.3g} {unit} | {ratio:.3g} | {goal}: {verdict} |")


def main():
    site = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    size = sum(len(gzip.compress(open(os.path.join(site, f), "rb").read(), 9)) for f in ("parzella.wasm", "parzella.js"))
    print(f"| code sent to the browser (wasm + js, gzip -9) | {size / 1024:.1f} KB | — | 64 KB (the budget) | "
          f"{size / 65536:.3g} | ≤ 64 KB: {'met' if size <= 65536 else 'NOT met'} |")

    work = tempfile.mkdtemp(prefix="parzella-webbench.")
    root = os.path.join(work, "site")
    shutil.copytree(site, root)
    for f in ("floor_first.html", "floor_click.html"):
        shutil.copy(os.path.join(HERE, f), root)
    server = Server(root)
    server.start()
    profile = tempfile.mkdtemp(prefix="parzella-webbench-profile.")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for a in ("--headless=new", "--no-sandbox", "--window-size=800,700", f"--user-data-dir={profile}"):
        options.add_argument(a)
    d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    d.set_script_timeout(60)
    try:
        d.execute_cdp_cmd("Network.enable", {})
        d.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})

        def wait(cond):
            end = time.time() + 30
            while time.time() < end:
                v = d.execute_script(cond)
                if v:
                    return v
                time.sleep(0.01)
            raise RuntimeError("timed out: " + cond)

        # The floor's PNG is the game's own first canvas.
        d.get(server.url("?seed=12345"))
        wait("return window.parzellaTest && parzellaTest.ready()")
        png = d.execute_script("return document.getElementById('box').toDataURL('image/png')")
        with open(os.path.join(root, "first.png"), "wb") as f:
            f.write(base64.b64decode(png.split(",", 1)[1]))

        game, floor = [], []
        for _ in range(rounds):
            for url, cond, out in ((server.url("?seed=12345"), "return window.parzellaTest && parzellaTest.firstFrameAt", game),
                                   (server.url("floor_first.html"), "return window.firstFrameAt", floor)):
                d.get("about:blank")
                d.execute_cdp_cmd("Network.clearBrowserCache", {})
                d.get(url)
                out.append(wait(cond))
        row("first frame after a cold load", game, "ms", floor, "≤ 1.5 × floor", 1.5)

        def press_times(url, ready, count):
            if url:
                d.get(url)
            wait(ready)
            box = d.find_element(By.ID, "box")
            times = []
            for _ in range(count):
                d.execute_script("window.lastFlushAt = 0; if (window.parzellaTest) parzellaTest.lastFlushAt = 0;"
                                 "window.pressAt = 0; document.getElementById('box').addEventListener('pointerdown',"
                                 " e => { window.pressAt = e.timeStamp; }, { once: true, capture: true });")
                ActionChains(d).move_to_element(box).context_click().perform()
                # From the press's time stamp to the first frame after the pixels were put.
                took = d.execute_async_script("""
                    const done = arguments[0];
                    const look = () => {
                      const put = window.parzellaTest ? parzellaTest.lastFlushAt : window.lastFlushAt;
                      if (put && window.pressAt) requestAnimationFrame(t => done(t - window.pressAt));
                      else setTimeout(look, 1);
                    };
                    look();""")
                times.append(took)
                time.sleep(0.15)
            return times

        def start_game():
            d.get(server.url("?seed=12345"))
            wait("return window.parzellaTest && parzellaTest.ready() && parzellaTest.dialog() === 'freeware'")
            d.find_element(By.CSS_SELECTOR, "#freeware button").click()
            wait("return parzellaTest.dialog() === null && parzellaTest.model().state === 1")

        start_game()
        n = 10 * rounds
        game = press_times(None, "return parzellaTest.model().state === 1", n)
        floor = press_times(server.url("floor_click.html"), "return true", n)
        row("a right press (turn) to the next frame with the changed pixels", game, "ms", floor, "≤ 1.5 × floor", 1.5)

        start_game()
        d.find_element(By.ID, "PauseBtn").click()
        wait("return parzellaTest.model().state === 3")
        redraw = [d.execute_async_script("parzellaTest.timeRedraw(200).then(arguments[0])") for _ in range(rounds)]
        copy = [d.execute_script("""
            const src = new Uint8Array(520 * 360 * 4), dst = new Uint8Array(520 * 360 * 4);
            const t0 = performance.now();
            for (let i = 0; i < 200; ++i) { src[i] = i; dst.set(src); }
            return (performance.now() - t0) / 200;""") for _ in range(rounds)]
        row("full redraw of the field in wasm", [v * 1000 for v in redraw], "µs", [v * 1000 for v in copy],
            "≤ 8 × floor", 8)
    finally:
        d.quit()
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
