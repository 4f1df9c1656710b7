#!/usr/bin/python3
"""Walks the running game's accessibility tree over AT-SPI, as a screen reader does, and drives it
with xdotool as a player would. screen_reader.sh runs "greeting", reads the piece off the screen,
then runs "play", which goes through the other phases in order; each may also run alone:

  greeting            the info dialog at start: names, and where Tab and Shift+Tab go
  play PIECE WX WY    all that follows; WX WY is the main window's client area on the screen
  german PIECE        the main window in German; PIECE is the preview read off a screenshot
  english PIECE       the same after English was chosen with the language button
  highscore           the list of best scores offered a new entry: the table, the name field, Tab
  dialog NAME         where Tab and Shift+Tab go in one of the small dialogs (see DIALOGS)

PIECE has nine characters in stored order (column by column, top to bottom), X for a stone."""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

FAILURES = []


def check(ok, what):
    if not ok:
        FAILURES.append(what)
        print("FAIL: " + what, file=sys.stderr)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), check=True)


def answer(title, *keys):
    """Keys to the game's window of that title, made active first, as e2e_answer does."""
    wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title)],
                         capture_output=True, text=True).stdout.split()
    check(bool(wid), "no window %r on the screen" % title)
    if wid:
        subprocess.run(["xdotool", "windowactivate", "--sync", wid[-1], "key", "--delay", "60"] + list(keys))


def settle(probe, want, limit=5.0):
    """What probe() gives once it gives want, or after limit seconds: the game answers a key in its
    own time."""
    end = time.time() + limit
    while True:
        got = probe()
        if got == want or time.time() > end:
            return got
        time.sleep(0.05)


def the_game(limit=20):
    end = time.time() + limit
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and "parzella" in (app.name or "").lower():
                # Read what the game says now, never what an earlier call saw.
                Atspi.Accessible.set_cache_mask(app, Atspi.Cache.NONE)
                app.clear_cache()
                return app
        time.sleep(0.2)
    sys.exit("FAIL: the game never showed up on the accessibility bus")


def walk(node, depth=0):
    """Every node below, depth first, in the order a screen reader visits them."""
    yield node
    if depth > 30:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def role(node):
    return node.getRoleName()


def states(node):
    return node.getState()


def showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def window_named(app, name, limit=10):
    end = time.time() + limit
    while time.time() < end:
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name == name and showing(w):
                return w
        time.sleep(0.2)
    names = [(role(app.getChildAtIndex(i)), app.getChildAtIndex(i).name) for i in range(app.childCount)]
    sys.exit("FAIL: no window named %r; the game's windows: %r" % (name, names))


def find(window, role_name, name=None):
    for node in walk(window):
        if role(node) == role_name and (name is None or node.name == name) and showing(node):
            return node
    return None


def focused(window):
    for node in walk(window):
        if states(node).contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def focus_name(window):
    node = focused(window)
    return (role(node), node.name) if node is not None else None


def tab_cycle(window, expected):
    """Tab goes through `expected` (role, name) in order, from the first back to it; Shift+Tab
    goes the same way backwards."""
    got = settle(lambda: focus_name(window), expected[0])
    check(got == expected[0], "focus at start is %r, not %r" % (got, expected[0]))
    for want in expected[1:] + expected[:1]:
        key("Tab")
        got = settle(lambda: focus_name(window), want)
        check(got == want, "Tab went to %r, not %r" % (got, want))
    for want in list(reversed(expected)):
        key("shift+Tab")
        got = settle(lambda: focus_name(window), want)
        check(got == want, "Shift+Tab went to %r, not %r" % (got, want))


# The main window's buttons: (German name, English name).
BUTTONS = [
    ("Neues Spiel", "New game"),
    ("Spiel anhalten", "Pause the game"),
    ("Anderer Hintergrund", "Next background"),
    ("Bestenliste", "Best scores"),
    ("Beenden", "Quit"),
    ("Spielregeln", "Rules"),
    ("Über Parzella", "About Parzella"),
    ("Sprache wählen", "Choose the language"),
    ("Links drehen", "Turn left"),
    ("Rechts drehen", "Turn right"),
    ("Links und rechts tauschen", "Mirror left to right"),
    ("Oben und unten tauschen", "Mirror top to bottom"),
    ("Figur wegwerfen", "Throw the piece away"),
    ("Stufe aufgeben", "Give up the level"),
]
SOUND = ("Ton", "Sound")

PLACES = [  # (x, y, German, English), row by row
    (-1, -1, "oben links", "top left"), (0, -1, "oben", "top"), (1, -1, "oben rechts", "top right"),
    (-1, 0, "links", "left"), (0, 0, "Mitte", "centre"), (1, 0, "rechts", "right"),
    (-1, 1, "unten links", "bottom left"), (0, 1, "unten", "bottom"), (1, 1, "unten rechts", "bottom right"),
]

TEXTS = {
    "de": {"field": "Spielfeld", "level": "Stufe 1", "score": "Punkte 0", "no target": "kein Ziel",
           "target": "Ziel Spalte 10, Zeile 8", "time": "Restzeit", "piece": "Figur",
           "stones": lambda n: "1 Stein" if n == 1 else "%d Steine" % n,
           "seconds": r"^(\d+) von 185 Sekunden$",
           "pause": "Spiel angehalten! Linke Maustaste zum weitermachen."},
    "en": {"field": "Playing field", "level": "Level 1", "score": "score 0", "no target": "no target",
           "target": "target column 10, row 8", "time": "Time left", "piece": "Piece",
           "stones": lambda n: "1 stone" if n == 1 else "%d stones" % n,
           "seconds": r"^(\d+) of 185 seconds$",
           "pause": "Game paused! Left click to go on."},
}


def piece_words(piece, lang):
    where = []
    for x, y, de, en in PLACES:
        if piece[3 * (x + 1) + (y + 1)] == "X":
            where.append(de if lang == "de" else en)
    return TEXTS[lang]["stones"](len(where)) + ": " + ", ".join(where)


def turned_right(piece):
    """The piece after a quarter turn clockwise, in the same notation: new[x][y] = old[y][-x]."""
    return "".join(piece[3 * (y + 1) + (-x + 1)] for x in (-1, 0, 1) for y in (-1, 0, 1))


def main_window(lang, piece):
    t = TEXTS[lang]
    col = 0 if lang == "de" else 1
    app = the_game()
    main = window_named(app, "Parzella V2.4 - Freeware")
    check(role(main) == "frame", "the main window is a %r, not a frame" % role(main))

    # The sound switch is a check box (checked: sound on); the others are push buttons.
    toolbar = find(main, "tool bar", ("Werkzeugleiste", "Toolbar")[col])
    check(toolbar is not None, "no tool bar named %r" % ("Werkzeugleiste", "Toolbar")[col])

    buttons = [n for n in walk(main) if role(n) in ("push button", "check box", "toggle button")]
    names = [b.name for b in buttons]
    for pair in BUTTONS:
        check(pair[col] in names, "no button named %r; the buttons: %r" % (pair[col], names))
    for b in buttons:
        # The tool tips are for the eye; none of them is a name.
        check(b.name not in ("I try it again.", "Ich probier's nochmal.", "D/E", "I have enough!"),
              "a button is still named by its tool tip: %r" % b.name)

    # The sound switch: checked means sound on, and a press of M turns it off and on again.
    sound = [b for b in buttons if b.name == SOUND[col]]
    check(len(sound) == 1, "no single sound switch named %r" % SOUND[col])
    if sound:
        s = sound[0]
        check(role(s) in ("check box", "toggle button") or states(s).contains(pyatspi.STATE_CHECKABLE),
              "the sound switch is a %r that cannot be checked" % role(s))
        check(states(s).contains(pyatspi.STATE_CHECKED), "the sound switch is not checked while sound is on")
        checked = lambda: states(s).contains(pyatspi.STATE_CHECKED)
        key("m")
        check(not settle(checked, False), "the sound switch stays checked with sound off")
        key("m")
        check(settle(checked, True), "the sound switch is not checked with sound on again")

    field = find(main, "canvas", t["field"])
    check(field is not None, "no canvas named %r" % t["field"])
    if field is None:
        return
    desc = field.description
    for part in (t["level"], t["score"], t["no target"]):
        check(part in desc, "the field's description %r lacks %r" % (desc, part))
    key("Right")  # the first arrow shows the target at the board's centre
    desc = settle(lambda: t["target"] in field.description, True) and field.description
    check(t["target"] in desc, "after an arrow key the field's description %r lacks %r" % (desc, t["target"]))

    bar = find(field, "progress bar", t["time"])
    check(bar is not None, "no progress bar named %r in the field" % t["time"])
    if bar is not None:
        value = bar.queryValue()
        check(value.maximumValue == 185.0, "the time bar's maximum is %r, not 185 seconds" % value.maximumValue)
        first = value.currentValue
        check(0 < first <= 185.0, "the time bar's value %r is not within 0..185" % first)
        time.sleep(1.2)
        second = value.currentValue
        check(0.5 <= first - second <= 3.0, "the time bar went from %r to %r in 1.2 s" % (first, second))
        m = re.match(t["seconds"], bar.description)
        check(m is not None, "the time bar's description %r is not in seconds" % bar.description)

    preview = find(field, "image", t["piece"])
    check(preview is not None, "no picture named %r in the field" % t["piece"])
    if preview is not None:
        want = piece_words(piece, lang)
        check(preview.description == want,
              "the preview is described as %r, the screen shows %r" % (preview.description, want))
        # Turned a quarter clockwise (F6) and back (F5): most pieces show then whether the places
        # are read row by row.
        turned = turned_right(piece)
        key("F6")
        got = settle(lambda: preview.description, piece_words(turned, lang))
        check(got == piece_words(turned, lang), "the turned piece is described as %r, not %r"
              % (got, piece_words(turned, lang)))
        key("F5")
        settle(lambda: preview.description, want)

    # The pause text, shown while paused, in the language chosen.
    key("p")
    label = settle(lambda: find(main, "label", t["pause"]) is not None, True) and find(main, "label", t["pause"])
    check(label is not None, "no pause text %r while paused; the labels: %r"
          % (t["pause"], [n.name for n in walk(main) if role(n) == "label" and showing(n)]))
    check("Spiel angehalten" in field.description or "game paused" in field.description,
          "the field's description %r does not say the game is paused" % field.description)
    key("p")
    settle(lambda: find(main, "label", t["pause"]) is None, True)


def greeting():
    app = the_game()
    dlg = window_named(app, "Tamorin - Freeware-Info")
    check(role(dlg) == "dialog", "the greeting is a %r, not a dialog" % role(dlg))
    links = [n for n in walk(dlg) if role(n) == "link"]
    check(len(links) == 2 and all(l.name for l in links), "the greeting has links %r" % [l.name for l in links])
    if len(links) != 2:
        return
    tab_cycle(dlg, [("push button", "OK"), ("link", links[0].name), ("link", links[1].name),
                    ("text", "Nutzungsbedingungen")])


def highscore():
    app = the_game()
    dlg = window_named(app, "Parzella - Highscore")
    table = find(dlg, "table")
    check(table is not None, "no table in the list of best scores")
    if table is not None:
        check(table.name == "The ten best scores", "the table is named %r" % table.name)
        t = table.queryTable()
        check((t.nRows, t.nColumns) == (10, 3), "the table has %d rows of %d" % (t.nRows, t.nColumns))
        check([t.getColumnDescription(c) for c in range(3)] == ["Rank", "Name", "Score"],
              "the columns are %r" % [t.getColumnDescription(c) for c in range(3)])
        headers = [n.name for n in walk(table) if role(n) in ("column header", "table column header")]
        check(headers == ["Rank", "Name", "Score"], "the column headers are %r" % headers)
        rows = [[t.getAccessibleAt(r, c).name for c in range(3)] for r in range(10)]
        check([r[0] for r in rows] == [str(i) for i in range(1, 11)], "the ranks are %r" % [r[0] for r in rows])
        # The new score heads the list; the nine empty entries keep their name and 0.
        check(rows[0][2].isdigit() and int(rows[0][2]) > 0, "the first row is %r" % rows[0])
        check(all(r[1:] == ["Mr. Brain", "0"] for r in rows[1:]), "the other rows are %r" % rows[1:])
        check(not [n for n in walk(table) if role(n) == "label"], "the table still holds loose labels")
    loose = [n.name for n in walk(dlg) if role(n) == "label" and n.name in ("Mr. Brain", "1.   ")]
    check(not loose, "loose labels beside the table: %r" % loose)
    name = find(dlg, "text", "Your name")
    check(name is not None, "no text field named 'Your name'")
    tab_cycle(dlg, [("text", "Your name"), ("check box", "Clear all entries."), ("push button", "OK")])


# The small dialogs: their window's name and their controls in Tab order, the first focused at start.
DIALOGS = {
    "rules": ("Parzella", [("push button", "OK"), ("text", "Spielregeln")]),
    "language": ("Parzella V2.4", [("push button", "I speak english."), ("push button", "Ich spreche deutsch.")]),
    "give-up": ("Parzella", [("push button", "Yes"), ("push button", "No")]),
}


def dialog(which):
    title, controls = DIALOGS[which]
    dlg = window_named(the_game(), title)
    check(role(dlg) == "dialog", "%r is a %r, not a dialog" % (title, role(dlg)))
    tab_cycle(dlg, controls)


def gone(title):
    app = the_game()
    check(settle(lambda: any(w is not None and w.name == title and showing(w) for w in app), False) is False,
          "the window %r did not close" % title)


def play(piece, wx, wy):
    """The rest of the walk, in one go: the main window in German, the rules, English chosen with
    the language button, a point scored and a new game asked for, the list of best scores."""
    main_window("de", piece)
    key("F1")
    dialog("rules")
    answer("Parzella", "Return")
    gone("Parzella")
    subprocess.run(["xdotool", "mousemove", "--sync", str(wx + 447), str(wy + 15), "click", "1"], check=True)
    dialog("language")
    answer("Parzella V2.4", "Return")
    gone("Parzella V2.4")
    main_window("en", piece)
    key("Right", "Return")  # a piece dropped at the board's centre: a point to offer the list
    time.sleep(0.3)
    key("ctrl+n")
    dialog("give-up")
    answer("Parzella", "Return")
    highscore()
    answer("Parzella - Highscore", "Return")
    gone("Parzella - Highscore")


def main():
    phase = sys.argv[1]
    if phase == "greeting":
        greeting()
    elif phase == "play":
        play(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif phase == "dialog":
        dialog(sys.argv[2])
    elif phase in ("german", "english"):
        main_window("de" if phase == "german" else "en", sys.argv[2])
    elif phase == "highscore":
        highscore()
    else:
        sys.exit("unknown phase " + phase)
    if FAILURES:
        sys.exit(1)
    print("screen reader, %s: ok" % phase)


main()
