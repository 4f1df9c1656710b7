#!/usr/bin/python3
"""The browser front end's figures, each beside a floor from the same run, as rows of the bench table.

    bench/web/web_bench.py build-web/site-test [ROUNDS]

- code sent to the browser: the module (parzella.wasm) and its glue (parzella.js, which the build puts
  into the page), gzip -9, without art and cues (goal 64 KB);
- first frame after a cold load (empty cache, no service worker) of the player's site as it is sent
  (build-web/site, beside the test site: the moment its field first gets pixels), beside a floor
  page that draws the same first canvas from a PNG;
- a right press on the field (a turn) to the start of the first frame the browser makes after the
  changed pixels were put (the frame asked for by the press itself, before the page's handler),
  beside a floor page that answers a press by putting the same 60 x 60 square: once for the first
  press of a page (which also makes the audio context and fetches the cues), and over many presses,
  at random moments, on a page that has settled (the cues fetched by an earlier press, as in play),
  the two pages taking turns in blocks so that a change in the machine's load falls on both;
- a full redraw of the field in wasm, beside copying the canvas's bytes in JS;
- on a phone (emulated: 390 x 844 CSS pixels, three device pixels each, a touch screen, fingers
  through the DevTools protocol): a finger's slide by one cell to the start of the first frame after
  the moved outline's pixels were put, beside a floor page that puts a square on a finger's move;
  the first frame after a cold load, beside the same floor page as above; and aiming: 200 touches
  put 10 px (at most, each way) beside the point that aims at an intended cell, each followed by
  the slide a player makes on seeing the outline, counting the pieces that land on their cell.
Input is real (WebDriver pointer actions); times are the page's performance.now(). The pages are
served by a threaded HTTP/1.1 server with keep-alive (bench/web/static_server.py), as a real static
server would serve them; Python's own `http.server` answers HTTP/1.0, one connection per file.
"""
import base64
import gzip
import os
import random
import shutil
import statistics
import sys
import tempfile
import time

from static_server import Server  # noqa: E402
from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# The steps of a cold load, from the page's navigation and resource timing.
STEP_NAMES = ("page received", "module received", "art received", "first frame")
STEPS = """
const end = name => {
  const e = performance.getEntriesByType('resource').find(r => r.name.endsWith('/' + name));
  return e ? e.responseEnd : NaN;
};
const nav = performance.getEntriesByType('navigation')[0];
return { 'page received': nav.responseEnd, 'module received': end('parzella.wasm'),
  'art received': Math.max(end('art/cells.rgba'), ...[...Array(12).keys()].map(i => end(`art/back-${i}.rgba`)).filter(t => t === t)),
  'first frame': window.firstPutAt };
"""


def row(figure, values, unit, floor_values, goal, limit):
    med = statistics.median(values)
    floor = statistics.median(floor_values)
    ratio = med / floor if floor else float("nan")
    spread = f"{min(values):.3g}–{max(values):.3g} {unit} ({len(values)})"
    verdict = "" if limit is None else ": met" if ratio <= limit else ": NOT met"
    print(f"| {figure} | {med:.3g} {unit} | {spread} | {floor:.3g} {unit} | {ratio:.3g} | {goal}{verdict} |", flush=True)


def watch_next_frame(d, event, took):
    """Arms the page to time the next `event` on the field until the first frame the browser makes
    after the changed pixels were put (another is asked for should they not be put yet); the time
    lands in window[took], on the page's clock."""
    d.execute_script("""
        const [event, took] = arguments;
        window.lastFlushAt = 0; if (window.parzellaTest) parzellaTest.lastFlushAt = 0;
        window[took] = 0;
        document.getElementById('box').addEventListener(event, e => {
          const frame = () => {
            const put = window.parzellaTest ? parzellaTest.lastFlushAt : window.lastFlushAt;
            if (put) window[took] = performance.now() - e.timeStamp;
            else requestAnimationFrame(frame);
          };
          requestAnimationFrame(frame);
        }, { once: true, capture: true });""", event, took)


def cold_loads(d, server, wait, rounds):
    """The player's site and the floor page loaded cold by turns: the moments of their first frames,
    and the steps of each of the game's loads."""
    game, floor, steps = [], [], []
    for _ in range(rounds):
        for url, cond, out in ((server.url("player/"), "return window.firstPutAt", game),
                               (server.url("floor_first.html"), "return window.firstFrameAt", floor)):
            d.get("about:blank")
            d.execute_cdp_cmd("Network.clearBrowserCache", {})
            forget_kept(d, server)
            d.get(url)
            out.append(wait(cond))
            if out is game:
                steps.append(d.execute_script(STEPS))
    return game, floor, steps


def forget_kept(d, server):
    """A page left keeps its game, and the next load would bring it back paused: every load here
    starts a new game, as the figures assume. Called with no page of the site open."""
    d.execute_cdp_cmd("Storage.clearDataForOrigin",
                      {"origin": server.url("").rstrip("/"), "storageTypes": "local_storage"})


def main():
    random.seed(12345)
    site = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    # The glue is put into the page when the site is built; it stands beside the sites in the build.
    code = (os.path.join(site, "parzella.wasm"), os.path.join(os.path.dirname(site), "parzella.js"))
    size = sum(len(gzip.compress(open(f, "rb").read(), 9)) for f in code)
    print(f"| code sent to the browser (wasm + js, gzip -9) | {size / 1024:.1f} KB | — | 64 KB (the budget) | "
          f"{size / 65536:.3g} | ≤ 64 KB: {'met' if size <= 65536 else 'NOT met'} |")

    work = tempfile.mkdtemp(prefix="parzella-webbench.")
    root = os.path.join(work, "site")
    shutil.copytree(site, root)
    # The player's site, beside the test site: its first frame is timed as it is sent, without the
    # test view, which the test site parses before its first frame.
    shutil.copytree(os.path.join(os.path.dirname(site), "site"), os.path.join(root, "player"))
    for f in ("floor_first.html", "floor_click.html", "floor_touch.html"):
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
        # The moment the field's canvas first gets pixels, on every page from its start.
        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            const put = CanvasRenderingContext2D.prototype.putImageData;
            CanvasRenderingContext2D.prototype.putImageData = function (...args) {
              if (!window.firstPutAt && this.canvas.id === 'box') window.firstPutAt = performance.now();
              return put.apply(this, args);
            };"""})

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

        game, floor, steps = cold_loads(d, server, wait, rounds)
        row("first frame after a cold load", game, "ms", floor, "≤ 1.5 × floor", 1.5)
        # Where the game's first frame waits: the median of each step over the cold loads.
        print("  game's cold loads, medians in ms from the navigation's start: "
              + ", ".join(f"{k} {statistics.median(s[k] for s in steps):.0f}" for k in STEP_NAMES), flush=True)

        def press_times(count):
            box = d.find_element(By.ID, "box")
            times = []
            for _ in range(count):
                # The frame is asked for by the press itself, before the page's own handler runs: the
                # first frame the browser makes after the changed pixels were put (another is asked
                # for should they not be put yet). Its start is read on the page's clock.
                watch_next_frame(d, "pointerdown", "pressTook")
                ActionChains(d).move_to_element(box).context_click().perform()
                took = wait("return window.pressTook")
                times.append(took)
                # At a random moment of the game's 100 ms beat and of the display's frame, as a
                # player's presses come: a fixed pause would meet both at the same moment each time.
                time.sleep(random.uniform(0.1, 0.2))
            return times

        def start_game():
            d.get("about:blank")
            forget_kept(d, server)
            d.get(server.url("?seed=12345"))
            wait("return window.parzellaTest && parzellaTest.ready() && parzellaTest.dialog() === 'freeware'")
            d.find_element(By.CSS_SELECTOR, "#freeware button").click()
            wait("return parzellaTest.dialog() === null && parzellaTest.model().state === 1")

        def start_floor():
            d.get(server.url("floor_click.html"))
            wait("return document.readyState === 'complete'")

        def settle():
            # The first press made the audio context and asked for the six cues: wait for them to
            # arrive and be decoded, and for the effects of that press to end.
            wait("return performance.getEntriesByType('resource').filter(e => e.name.includes('/sounds/')"
                 " && e.responseEnd > 0).length === 6")
            time.sleep(0.5)

        first, first_floor, game, floor = [], [], [], []
        blocks, per_block = 4, 20
        for b in range(blocks):
            start_game()
            first += press_times(1)
            settle()
            game += press_times(per_block)
            start_floor()
            first_floor += press_times(1)
            time.sleep(0.5)
            floor += press_times(per_block)
        row("the first right press (turn) of a page to the next frame with the changed pixels", first, "ms",
            first_floor, "no goal: it also makes the audio context and asks for the cues", None)
        row("a right press (turn) to the next frame with the changed pixels, page settled", game, "ms", floor,
            "≤ 1.5 × floor", 1.5)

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
        phone_rows(d, server, wait, rounds)
    finally:
        d.quit()
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(profile, ignore_errors=True)


def phone_rows(d, server, wait, rounds):
    """The rows of the game on a phone: a slide, the first frame, and aiming."""
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def touch(kind, points):
        d.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})

    def field_at(fx, fy):
        r = d.execute_script("const r = document.getElementById('box').getBoundingClientRect();"
                             " return [r.left, r.top, r.width, r.height]")
        return r[0] + fx * r[2] / 520, r[1] + fy * r[3] / 360

    def finger_for(c, r):
        """Where a finger aims at board cell (c, r): the page's aim stands above the finger."""
        cell = d.execute_script("return document.getElementById('box').getBoundingClientRect().width") / 26
        x, y = field_at(20 * c + 10, 20 * r + 30)
        return x, y + 30 * cell / 20 + 24

    def start_game(seed=12345):
        d.get("about:blank")
        forget_kept(d, server)
        d.get(server.url(f"?seed={seed}"))
        wait("return window.parzellaTest && parzellaTest.ready() && parzellaTest.dialog() === 'freeware'")
        d.find_element(By.CSS_SELECTOR, "#freeware button").click()
        wait("return parzellaTest.dialog() === null && parzellaTest.model().state === 1")

    def aim():
        return d.execute_script("return parzellaTest.aim()")

    def wait_aim(cell):
        end = time.time() + 5
        while time.time() < end:
            if aim() == list(cell):
                return True
            time.sleep(0.005)
        return False

    # A slide by one cell, then back, ...: from the move's time stamp to the first frame after the
    # moved outline (or the floor's square) was put.
    def slide_times(count, cells):
        times = []
        at = 0
        for _ in range(count):
            at ^= 1
            watch_next_frame(d, "pointermove", "slideTook")
            touch("touchMove", [cells[at]])
            times.append(wait("return window.slideTook"))
            time.sleep(random.uniform(0.1, 0.2))
        return times

    game, floor = [], []
    for _ in range(4):
        start_game()
        cells = [finger_for(5, 8), finger_for(6, 8)]
        touch("touchStart", [cells[0]])
        wait_aim((5, 8))
        time.sleep(0.3)
        game += slide_times(20, cells)
        touch("touchMove", [(5, cells[0][1])])  # off the board's side: nothing drops
        touch("touchEnd", [])
        d.get(server.url("floor_touch.html"))
        wait("return document.readyState === 'complete'")
        r = d.execute_script("const r = document.getElementById('box').getBoundingClientRect(); return [r.left, r.top]")
        cells = [(r[0] + 105, r[1] + 160), (r[0] + 120, r[1] + 160)]
        touch("touchStart", [cells[0]])
        time.sleep(0.3)
        floor += slide_times(20, cells)
        touch("touchEnd", [])
    row("a finger's slide by a cell to the next frame with the moved outline (phone)", game, "ms", floor,
        "≤ 1.5 × floor", 1.5)

    game, floor, _ = cold_loads(d, server, wait, rounds)
    row("first frame after a cold load (phone)", game, "ms", floor, "≤ 1.5 × floor", 1.5)

    # Aiming: the intended cells are cells where the piece fits; a game is played until the board
    # offers none or 25 pieces were placed, then the next seed's game starts.
    def fits(m, c, r):
        stones = [(k // 3 - 1, k % 3 - 1) for k in range(9) if m["piece"][k]]
        return all(1 <= c + x <= 20 and 1 <= r + y <= 15 and m["board"][r + y - 1][c + x - 1] == "." for x, y in stones)

    landed, first_right, slides = 0, 0, []
    touches, seed, placed = 0, 1, 25
    while touches < 200:
        if placed >= 25:
            seed += 1
            start_game(seed)
            placed = 0
        m = d.execute_script("return parzellaTest.model()")
        spots = [(c, r) for c in range(1, 21) for r in range(1, 16) if fits(m, c, r)]
        if not spots or m["state"] != 1:
            placed = 25
            continue
        c, r = random.choice(spots)
        x, y = finger_for(c, r)
        x += random.uniform(-10, 10)
        y += random.uniform(-10, 10)
        touch("touchStart", [(x, y)])
        d.execute_async_script("parzellaTest.idle().then(arguments[0])")
        time.sleep(0.03)
        shown = aim()
        first_right += shown == [c, r]
        # The player sees the outline and slides the finger by the cells it is off, again while it
        # is still off (a finger that stopped by a cell's edge); with no outline at all (the finger
        # just off the board's side) the finger goes to where it meant to be.
        n = 0
        cell = d.execute_script("return document.getElementById('box').getBoundingClientRect().width") / 26
        while aim() != [c, r] and n < 4:
            n += 1
            shown = aim()
            if shown == [0, 0]:
                tx, ty = finger_for(c, r)
            else:
                tx, ty = x + (c - shown[0]) * cell, y + (r - shown[1]) * cell
            for i in range(1, 5):
                touch("touchMove", [(x + (tx - x) * i / 4, y + (ty - y) * i / 4)])
            x, y = tx, ty
            wait_aim((c, r))
        slides.append(n)
        time.sleep(0.03)  # the outline's frame
        before = m["board"]
        touch("touchEnd", [])
        d.execute_async_script("parzellaTest.idle().then(arguments[0])")
        after = d.execute_script("return parzellaTest.model()")
        want = {(c + x0, r + y0) for x0, y0 in ((k // 3 - 1, k % 3 - 1) for k in range(9) if m["piece"][k])}
        got = {(cc, rr) for rr in range(1, 16) for cc in range(1, 21)
               if after["board"][rr - 1][cc - 1] == "X" and before[rr - 1][cc - 1] == "."}
        landed += got == want
        if got != want and os.environ.get("PARZELLA_BENCH_VERBOSE"):
            print(f"  missed: meant {(c, r)}, shown {aim()}, slides {n}", flush=True)
        touches += 1
        placed += 1
        while d.execute_script("return parzellaTest.dialog()"):
            d.execute_script("const b = document.querySelector('dialog[open] .yes:not([hidden]), dialog[open] .ok:not([hidden]), dialog[open] button[value=\"1\"]'); if (b) b.click();")
            d.execute_async_script("parzellaTest.idle().then(arguments[0])")
            placed = 25
    print(f"| aiming: 200 touches 10 px around intended cells, each followed by the player's slide | "
          f"{landed} of {touches} landed on their cell | the outline on the cell at the touch: {first_right}, "
          f"after one slide: {slides.count(1)}, two or more: {sum(n >= 2 for n in slides)} | — | — | "
          f"every piece on its cell: {'met' if landed == touches else 'NOT met'} |", flush=True)
    d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
    d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


if __name__ == "__main__":
    main()
