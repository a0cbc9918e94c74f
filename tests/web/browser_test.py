#!/usr/bin/python3
"""The browser build played as a phone plays it: headless Chromium, a 540x960 portrait viewport,
every gesture a CDP touch event, against the loopback server `wrapling sandbox serve --page`.

    /usr/bin/python3 tests/web/browser_test.py --program build/default/wrapling --page build/web [--out DIR]

Each check is one step of a player's session, in order (later ones build on the state the
earlier ones leave). What the game did is read where it ends up: the game's log on the page's
console, its preferences file in the browser's persistent storage, and what the page asked of
the browser (prompts, notifications, tabs). Screenshots go to --out. Ends with
"N passed, N failed".
"""
import argparse
import base64
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from phone import Phone, picture, pixel  # noqa: E402

WIDTH, HEIGHT = 540, 960
REFERENCE = (1080, 1920)  # the game's portrait canvas
# The game's analytics events, as the Firebase substitute logs them (each level's start and
# completion are sent once per install).
STARTED = '"LevelState":"Start"'
COMPLETED = '"LevelState":"Complete"'
# The boot trace the page prints once the game scene is playable (--boot-trace), at every start.
PLAYABLE = "game scene playable after"



def at(x, y, phone):
    """A point of the game's 1080x1920 screen (y down) in the viewport's CSS pixels, through
    the letterbox the page fits it in."""
    box = phone.canvas_box()
    scale = min(box["width"] / REFERENCE[0], box["height"] / REFERENCE[1])
    left = box["x"] + (box["width"] - REFERENCE[0] * scale) / 2
    top = box["y"] + (box["height"] - REFERENCE[1] * scale) / 2
    return left + x * scale, top + y * scale


# A notification due as soon as it is planned, so one is shown while the test watches.
DUE_NOW = [{"id": 7, "notificationId": 1, "desc": "the browser test's", "ts": 0, "repeatTS": 0}]


class Server:
    """`wrapling sandbox serve` over a copy of the packaged sandbox, the page at /; its remote
    config plans a notification due at once and lets the first interstitial show at once."""

    def __init__(self, program, page, assets, out_dir):
        self.root = tempfile.mkdtemp(prefix="wrapling-sandbox-")
        shutil.copytree(os.path.join(assets, "Sandbox"), self.root, dirs_exist_ok=True)
        config_file = os.path.join(self.root, "remote-config.json")
        with open(config_file) as f:
            config = json.load(f)
        config["parameters"]["NotificationSchedules"] = {"defaultValue": {"value": json.dumps(DUE_NOW)},
                                                         "valueType": "JSON"}
        # The first session's interstitials come without the usual wait, so level 1's shows.
        config["parameters"]["firstInterstitialShowCap"] = {"defaultValue": {"value": "0"}, "valueType": "NUMBER"}
        self.config, self.config_file = config, config_file
        self._write_config()
        self.log = open(os.path.join(out_dir, "server.log"), "w")
        self.process = subprocess.Popen([program, "sandbox", "serve", "--port", "0", "--root", self.root, "--page", page],
                                        stdout=subprocess.PIPE, stderr=self.log, text=True)
        self.url = None
        deadline = time.monotonic() + 20
        while self.url is None and time.monotonic() < deadline:
            line = self.process.stdout.readline()
            if not line:
                break
            self.log.write(line)
            found = re.search(r"Play in a browser: (http://127\.0\.0\.1:\d+)/", line)
            if found:
                self.url = found.group(1)
        if not self.url:
            self.stop()
            raise RuntimeError("the sandbox server did not say where it serves the page (see server.log)")

    def _write_config(self):
        with open(self.config_file, "w") as f:
            json.dump(self.config, f)

    def set_parameter(self, name, value, kind):
        """A remote config parameter the next fetch answers."""
        self.config["parameters"][name] = {"defaultValue": {"value": value}, "valueType": kind}
        self._write_config()

    def page(self, *args):
        query = "&".join("arg=" + a for a in ("--verbose", "--boot-trace") + args)
        return f"{self.url}/?{query}"

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.log.close()


def stored_prefs(phone, scratch):
    """The preferences file as the browser keeps it (IndexedDB under the data folder), read with
    SQLite: {key: value as text}."""
    files = phone.driver.execute_async_script(r"""
      const done = arguments[arguments.length - 1];
      const open = indexedDB.open("/data");
      open.onerror = () => done({});
      open.onsuccess = () => {
        const db = open.result, found = {};
        if (!db.objectStoreNames.contains("FILE_DATA")) return done({});
        const cursor = db.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
        cursor.onsuccess = (e) => {
          const c = e.target.result;
          if (!c) return done(found);
          if (c.value && c.value.contents && /prefs\.sqlite/.test(c.key)) {
            let text = ""; const bytes = new Uint8Array(c.value.contents);
            for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            found[c.key.split("/").pop()] = btoa(text);
          }
          c.continue();
        };
      };""")
    if "prefs.sqlite" not in files:
        return {}
    folder = tempfile.mkdtemp(dir=scratch)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(base64.b64decode(data))
    with sqlite3.connect(os.path.join(folder, "prefs.sqlite")) as db:
        return {key: str(value) for key, _, value in db.execute("SELECT key, type, value FROM prefs")}


def wait_for_pref(phone, scratch, key, value, timeout=10.0):
    """Waits until the stored preferences hold `key` = `value` (the page writes them back to
    the browser's storage after the frame that changed them)."""
    deadline = time.monotonic() + timeout
    while stored_prefs(phone, scratch).get(key) != value:
        if time.monotonic() > deadline:
            raise AssertionError(f"{key} is {stored_prefs(phone, scratch).get(key)} in storage, not {value}")
        time.sleep(0.1)


class Session:
    def __init__(self, args):
        self.args = args
        self.results = []
        self.phone = None
        self.server = None
        self.shots = []

    def check(self, name, step):
        started = time.monotonic()
        try:
            step()
            self.results.append((name, True, ""))
            print(f"PASS {name} ({time.monotonic() - started:.1f} s)", flush=True)
        except Exception as failure:  # one failed step is reported and the session goes on
            self.results.append((name, False, str(failure)))
            print(f"FAIL {name}: {failure}", flush=True)
            traceback.print_exc()
            try:
                self.shot("failed-" + re.sub(r"\W+", "-", name))
            except Exception:
                pass

    def shot(self, name):
        path = self.phone.shot(name)
        self.shots.append(path)
        return path

    def since(self):
        self.phone.read_console()
        return len(self.phone.console)

    # The steps

    def load_and_accept_consent(self):
        mark = self.since()
        self.phone.load(self.server.page())
        self.phone.wait_for("return document.querySelector('canvas') !== null", what="the canvas")
        time.sleep(0.4)
        self.shot("loading-bar")
        self.phone.wait_for_console("shows its first layer", since=mark, timeout=60)
        time.sleep(0.6)  # its pop-up animation
        self.shot("consent-layer")
        mark = self.since()
        self.phone.tap(*at(540, 1120, self.phone))  # "Accept"
        self.phone.wait_for_console("the player closed its first layer", since=mark)
        self.phone.wait_for_console(STARTED, since=mark, timeout=60)
        time.sleep(1.0)
        self.shot("level-1")

    def play_level_one(self):
        """The body moves while the finger moves on the joystick and stops when it rests, so the
        finger steers up in short strokes, resting and lifting after each: the lift that finds
        the body on the item delivers it. The joystick's direction is the finger's offset from
        its centre, which the banner's clearance moves up once the banner shows: the finger goes
        down where the circle is either way, then far above it (the direction straight up)."""
        mark = self.since()
        down = at(540, 1700, self.phone)
        up = at(540, 1400, self.phone)
        for _ in range(60):
            self.phone.down(*down)
            self.phone.move(*up, seconds=0.05, steps=3)
            for wiggle in range(4):
                self.phone.move(up[0] + (wiggle % 2), up[1], seconds=0.016, steps=1)
            time.sleep(0.15)  # resting: the body stops
            self.phone.up()
            time.sleep(0.2)
            self.phone.read_console()
            if any(COMPLETED in line for line in self.phone.console[mark:]):
                return
        raise AssertionError("the level was not completed by dragging up to the item")

    def close_interstitial(self):
        """Waits for the shown interstitial's close button (it comes when the ad has run its
        time) and taps it."""
        button = at(988, 90, self.phone)
        self.phone.wait_for_pixel(button, lambda colour: min(colour) > 200, timeout=20, what="the ad's close button")
        self.phone.tap(*button)

    def win_panel(self):
        # An interstitial follows the results; closing it uncovers the win panel.
        self.phone.wait_for_console("asked to show interstitial", timeout=10)
        time.sleep(0.8)
        self.shot("interstitial")
        self.close_interstitial()
        time.sleep(1.0)
        self.shot("win-panel")
        prefs = stored_prefs(self.phone, self.scratch)
        assert prefs.get("CurrentLevelID") == "2", f"the shown level stored after the win: {prefs.get('CurrentLevelID')}"

    def reload_keeps_progress(self):
        self.phone.reload()
        self.phone.console.clear()
        self.phone.wait_for_console(PLAYABLE, timeout=60)
        self.phone.wait_for_console('"LevelID":"2","LevelState":"Start"', timeout=10)
        prefs = stored_prefs(self.phone, self.scratch)
        assert prefs.get("CurrentLevelID") == "2", f"the shown level after the reload: {prefs.get('CurrentLevelID')}"
        assert not any("shows its first layer" in line for line in self.phone.console), "consent asked again"

    def sound_toggle_kept(self):
        """Toggles sound in the settings panel; after a reload both the stored preference and
        the toggle the panel shows are as the player left them."""
        settings, toggle, ok = at(970, 130, self.phone), at(740, 810, self.phone), at(540, 1360, self.phone)
        before = stored_prefs(self.phone, self.scratch).get("GameSound", "ON")
        expected = "OFF" if before == "ON" else "ON"
        self.phone.tap(*settings)
        time.sleep(0.8)
        self.shot("settings-panel")
        shown_before = pixel(self.phone, *toggle)
        self.phone.tap(*toggle)
        wait_for_pref(self.phone, self.scratch, "GameSound", expected)
        time.sleep(0.5)  # the knob's slide
        shown_after = pixel(self.phone, *toggle)
        assert shown_after != shown_before, f"the toggle still shows {shown_before}"
        self.phone.reload()
        self.phone.console.clear()
        self.phone.wait_for_console(PLAYABLE, timeout=60)
        assert stored_prefs(self.phone, self.scratch).get("GameSound") == expected, "the toggle did not survive the reload"
        time.sleep(0.5)
        self.phone.tap(*settings)
        time.sleep(0.8)
        self.shot("settings-after-reload")
        assert pixel(self.phone, *toggle) == shown_after, "the panel shows the sound toggle as it was before"
        self.phone.tap(*ok)
        time.sleep(0.5)

    def second_tab_refused(self):
        first = self.phone.open_tab(self.server.page())
        status = self.phone.wait_for("const s = document.getElementById('status');"
                                     "return s && s.className === 'failed' ? s.textContent : null",
                                     timeout=10, what="the refusal")
        assert "already open in another tab" in status, status
        self.shot("second-tab")
        self.phone.driver.close()
        self.phone.switch_to(first)

    def notification(self):
        record = self.phone.recorded()
        assert record["asks"] >= 1, f"no permission prompt: {record}"
        self.phone.answer_permission(True)
        self.phone.wait_for("return window.__phone.shown > 0", timeout=30, what="a notification shown")
        shown = self.phone.recorded()["notifications"]
        assert shown and shown[0]["title"], shown

    def cross_promotion_opens_tab(self):
        # The catalogue promotes a game after level 2: the tester's key W completes it, the
        # interstitial after it is closed, and the promotion's panel comes up.
        mark = self.since()
        self.phone.key("w", "KeyW", 87)
        self.phone.wait_for_console(COMPLETED, since=mark, timeout=20)
        time.sleep(1.5)
        if any("asked to show interstitial" in line for line in self.phone.console[mark:]):
            self.close_interstitial()
            time.sleep(1.5)
        self.shot("cross-promotion")
        tabs = len(self.phone.tabs())
        self.phone.tap(*at(540, 900, self.phone))  # the promotion's media, mid-screen
        self.phone.wait_for("return window.__phone.opened.length > 0", timeout=10, what="window.open")
        deadline = time.monotonic() + 10
        while len(self.phone.tabs()) <= tabs and time.monotonic() < deadline:
            time.sleep(0.1)
        assert len(self.phone.tabs()) > tabs, "no new tab"
        # Back to the game's tab for what follows.
        self.phone.switch_to(self.phone.tabs()[0])

    def rotation_keeps_letterbox(self):
        def shown():
            box = self.phone.canvas_box()
            assert abs(box["width"] - self.phone.size[0]) < 1 and abs(box["height"] - self.phone.size[1]) < 1, box
            assert box["pixelWidth"] == round(self.phone.size[0] * self.phone.dpr), f"crisp at the pixel ratio: {box}"
            return picture(self.phone)

        def expect_bars(view, bar):
            """The bars left and right of the portrait screen are as wide as its aspect leaves."""
            rows = [view.height * k // 8 for k in range(1, 8)]

            def edge(columns):
                return next((x for x in columns if any(view.at(x, y) != bar for y in rows)), None)
            left = edge(range(view.width))
            right = view.width - 1 - edge(range(view.width - 1, -1, -1))
            expected = (view.width - view.height * REFERENCE[0] / REFERENCE[1]) / 2
            assert abs(left - expected) <= 3 and abs(right - expected) <= 3, \
                f"bars of {left} and {right} px at {view.width}x{view.height}, not {expected:.0f}"

        portrait = shown()
        self.phone.resize(HEIGHT, WIDTH)
        time.sleep(0.8)
        self.shot("landscape")
        landscape = shown()
        bar = landscape.at(0, landscape.height // 2)
        expect_bars(landscape, bar)
        self.phone.resize(WIDTH, HEIGHT)
        time.sleep(0.8)
        self.shot("portrait-again")
        expect_bars(portrait, bar)
        expect_bars(shown(), bar)

    def tester_debug_panel(self):
        """A tester's device (its advertising id among the remote config's test devices) opens
        the debug panel with F12 once its modules have added their entries."""
        device = stored_prefs(self.phone, self.scratch).get("DevAttribution.AdvertisingId")
        assert device, "no advertising id stored"
        self.server.set_parameter("adsTestDevices", json.dumps([device]), "JSON")
        mark = self.since()
        self.phone.reload()
        self.phone.wait_for_console(PLAYABLE, since=mark, timeout=60)
        self.phone.wait_for_console("Tester", since=mark, timeout=10)
        time.sleep(7)  # the modules add their entries a few seconds after the boot
        title, blue = (100, 27), (97, 122, 157)  # the panel's title bar, top left, and its colour
        self.phone.key("F12", "F12", 123)
        colour = self.phone.wait_for_pixel(title, lambda c: max(abs(a - b) for a, b in zip(c, blue)) <= 12, timeout=5,
                                           what="the panel's title bar")
        self.shot("debug-panel")
        self.phone.key("F12", "F12", 123)
        self.phone.wait_for_pixel(title, lambda c: c != colour, timeout=5, what="the panel closed")

    def run(self):
        self.scratch = tempfile.mkdtemp(prefix="wrapling-browser-test-")
        self.server = Server(self.args.program, self.args.page, self.args.assets, self.args.out)
        self.phone = Phone(self.args.out, WIDTH, HEIGHT)
        # Notifications are delivered between 07:00 and 22:00 local time: the phone is where it is midday.
        hour = time.gmtime().tm_hour
        self.phone.cdp("Emulation.setTimezoneOverride", {"timezoneId": "Etc/GMT%+d" % (hour - 12) if hour != 12 else "UTC"})
        try:
            steps = [("loads the page and accepts the consent layer with a tap", self.load_and_accept_consent),
                     ("plays level 1 by dragging the joystick to the item and lifting", self.play_level_one),
                     ("sees the win panel", self.win_panel),
                     ("a reload right after the win keeps the progress", self.reload_keeps_progress),
                     ("the sound toggle is kept after a reload", self.sound_toggle_kept),
                     ("a second tab on the same origin is refused", self.second_tab_refused),
                     ("a notification asks for the permission and is shown when granted", self.notification),
                     ("a tap on the cross-promotion media opens a new tab", self.cross_promotion_opens_tab),
                     ("portrait to landscape and back keeps the letterbox", self.rotation_keeps_letterbox),
                     ("a tester opens the debug panel", self.tester_debug_panel)]
            for name, step in steps[:self.args.first]:
                self.check(name, step)
        finally:
            self.phone.close()
            self.server.stop()
        failed = sum(1 for _, ok, _ in self.results if not ok)
        print("screenshots: " + ", ".join(self.shots))
        print(f"{len(self.results) - failed} passed, {failed} failed")
        return 1 if failed else 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=os.path.join(repo, "build/default/wrapling"),
                        help="the desktop program, whose sandbox server serves the page")
    parser.add_argument("--page", default=os.path.join(repo, "build/web"), help="the browser build's folder")
    parser.add_argument("--assets", default=os.path.join(repo, "assets"))
    parser.add_argument("--out", default=os.path.join(repo, "build/web-test"), help="screenshots and logs")
    parser.add_argument("--first", type=int, default=None, metavar="N",
                        help="run only the first N steps (while mending one of them)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    return Session(args).run()


if __name__ == "__main__":
    sys.exit(main())
