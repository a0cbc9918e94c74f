"""A phone's browser for tests: Debian's headless Chromium through chromium-driver, a
portrait phone viewport with touch, every gesture a CDP touch event, and a record of what the
page asked of the browser (permission prompts, notifications, new tabs, vibrations).

Run with Debian's own /usr/bin/python3, the one python3-selenium is installed for.
"""
import base64
import json
import os
import re
import struct
import tempfile
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.options import Options

# Installed before any page script runs. The permission prompt waits for the test, which answers
# as the player would; the browser's own answer follows from the permission the test grants.
RECORDER = r"""
(() => {
  const record = { asks: 0, answer: null, notifications: [], shown: 0, opened: [], vibrations: [] };
  window.__phone = record;
  if (typeof Notification !== "undefined") {
    const Real = Notification;
    const ask = Real.requestPermission.bind(Real);
    Real.requestPermission = function () {
      record.asks += 1;
      return new Promise((resolve) => {
        const poll = () => (record.answer === null ? setTimeout(poll, 20) : ask().then(resolve));
        poll();
      });
    };
    class Recorded extends Real {
      constructor(title, options) {
        super(title, options);
        record.notifications.push({ title: title, body: (options && options.body) || "" });
        this.addEventListener("show", () => { record.shown += 1; });
      }
    }
    window.Notification = Recorded;
  }
  const open = window.open.bind(window);
  window.open = function (url, target, features) {
    record.opened.push(String(url));
    return open(url, target, features);
  };
  if (navigator.vibrate) {
    const vibrate = navigator.vibrate.bind(navigator);
    navigator.vibrate = function (pattern) {
      record.vibrations.push(pattern);
      return vibrate(pattern);
    };
  }
})();
"""


class Phone:
    """One browser with one phone-sized tab open; more tabs come from open_tab()."""

    def __init__(self, out_dir, width=540, height=960, dpr=1.0, language="en-US"):
        self.out_dir = out_dir
        os.makedirs(out_dir, exist_ok=True)
        options = Options()
        for arg in ["--headless=new", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--no-first-run", "--lang=" + language, "--autoplay-policy=no-user-gesture-required",
                    # Only the loopback server is reached: any other host (a store page the game
                    # opens, say) fails to resolve without a lookup.
                    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1, EXCLUDE localhost",
                    "--user-data-dir=" + tempfile.mkdtemp(prefix="wrapling-phone-"),
                    f"--window-size={width},{height}"]:
            options.add_argument(arg)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(options=options)
        self.console = []
        self._console_file = open(os.path.join(out_dir, "console.log"), "w")
        self._finger = None
        self.size = (width, height)
        self.dpr = dpr
        self._prepare_tab()

    def close(self):
        self.read_console()
        self._console_file.close()
        self.driver.quit()

    # Tabs

    def _prepare_tab(self):
        self.cdp("Page.enable", {})
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": RECORDER})
        self.resize(*self.size)
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    def open_tab(self, url):
        """Opens `url` in a new tab of the same browser (the same origin's storage) and makes it
        the current one; returns the previous tab's handle."""
        previous = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self._prepare_tab()
        self.driver.get(url)
        return previous

    def switch_to(self, handle):
        self.driver.switch_to.window(handle)

    def tabs(self):
        return list(self.driver.window_handles)

    def cdp(self, command, params):
        return self.driver.execute_cdp_cmd(command, params)

    def load(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def resize(self, width, height):
        """The viewport as a phone held that way (portrait or landscape)."""
        self.size = (width, height)
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": self.dpr, "mobile": True,
                  "screenOrientation": {"type": "portraitPrimary" if height >= width else "landscapePrimary",
                                        "angle": 0 if height >= width else 90}})

    # Touch

    def _touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
        self._finger = None if kind == "touchEnd" else (x, y)

    def down(self, x, y):
        self._touch("touchStart", x, y)

    def move(self, x, y, seconds=0.3, steps=15):
        x0, y0 = self._finger
        for i in range(1, steps + 1):
            self._touch("touchMove", x0 + (x - x0) * i / steps, y0 + (y - y0) * i / steps)
            time.sleep(seconds / steps)

    def up(self):
        self._touch("touchEnd")

    def tap(self, x, y, hold=0.08):
        self.down(x, y)
        time.sleep(hold)
        self.up()

    def drag(self, x0, y0, x1, y1, seconds=0.5, settle=0.0):
        """Finger down at (x0, y0), along to (x1, y1), held `settle` seconds, lifted."""
        self.down(x0, y0)
        time.sleep(0.05)
        self.move(x1, y1, seconds)
        time.sleep(settle)
        self.up()

    def key(self, key, code, keycode):
        """A key press, as a keyboard attached to the phone gives it (testers' debug keys)."""
        for kind in ("keyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": keycode})

    # What the page did

    def recorded(self):
        return self.driver.execute_script("return window.__phone || null")

    def answer_permission(self, granted):
        """The player's answer to the page's permission prompt."""
        origin = self.driver.execute_script("return location.origin")
        if granted:
            self.cdp("Browser.grantPermissions", {"origin": origin, "permissions": ["notifications"]})
        self.driver.execute_script("window.__phone.answer = arguments[0]", bool(granted))

    def evaluate(self, script, *args):
        return self.driver.execute_script(script, *args)

    def read_console(self):
        """The page's console lines since the last call (the game's log among them)."""
        try:
            entries = self.driver.get_log("browser")
        except Exception:  # the tab went away
            return []
        lines = []
        for entry in entries:
            text = console_text(entry["message"])
            lines.append(text)
            self._console_file.write(f"{entry['level']} {text}\n")
        self._console_file.flush()
        self.console.extend(lines)
        return lines

    def wait_for_console(self, needle, timeout=30.0, since=0):
        """Waits until a console line from index `since` on holds `needle`; returns its index."""
        deadline = time.monotonic() + timeout
        while True:
            self.read_console()
            for index in range(since, len(self.console)):
                if needle in self.console[index]:
                    return index
            if time.monotonic() > deadline:
                raise AssertionError(f"no console line with {needle!r} within {timeout} s")
            time.sleep(0.1)

    def wait_for(self, script, timeout=30.0, what=None):
        """Waits until `script` returns something true; returns it."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.driver.execute_script(script)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what or script}")
            time.sleep(0.1)

    def wait_for_pixel(self, point, test, timeout=30.0, what=None):
        """Waits until the colour at `point` (CSS pixels) passes `test`; returns it."""
        deadline = time.monotonic() + timeout
        while True:
            colour = pixel(self, *point)
            if test(colour):
                return colour
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what or point} (colour {colour})")
            time.sleep(0.1)

    def shot(self, name):
        path = os.path.join(self.out_dir, name + ".png")
        self.driver.save_screenshot(path)
        return path

    def canvas_box(self):
        """The game canvas's rectangle in CSS pixels, and its backing store's size."""
        return self.driver.execute_script(
            "const c = document.querySelector('canvas'); if (!c) return null;"
            "const r = c.getBoundingClientRect();"
            "return {x: r.left, y: r.top, width: r.width, height: r.height, pixelWidth: c.width, pixelHeight: c.height};")


def console_text(message):
    """The text the page logged: Chromium gives a logged string as its source address and
    position followed by the string in JSON quotes."""
    found = re.match(r'^\S+ \d+:\d+ (".*")$', message, re.S)
    if found:
        try:
            return json.loads(found.group(1))
        except ValueError:
            pass
    return message


class Picture:
    """A screenshot's pixels (8-bit RGB or RGBA PNG, as Chromium writes them)."""

    def __init__(self, png):
        assert png[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
        at, chunks = 8, []
        while at < len(png):
            length, kind = struct.unpack(">I4s", png[at:at + 8])
            data = png[at + 8:at + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", data)
                assert depth == 8 and colour in (2, 6) and not interlace, "an unexpected PNG layout"
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                chunks.append(data)
            at += 12 + length
        raw = zlib.decompress(b"".join(chunks))
        stride = self.width * self.channels
        rows, previous = [], bytearray(stride)
        for y in range(self.height):
            kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for i in range(stride):
                left = line[i - self.channels] if i >= self.channels else 0
                up = previous[i]
                corner = previous[i - self.channels] if i >= self.channels else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 255
                elif kind == 2:
                    line[i] = (line[i] + up) & 255
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 255
                elif kind == 4:
                    guess = left + up - corner
                    near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                    line[i] = (line[i] + near[2]) & 255
            rows.append(line)
            previous = line
        self.rows = rows

    def at(self, x, y):
        row = self.rows[y]
        return tuple(row[x * self.channels:x * self.channels + 3])


def picture(phone):
    """What the viewport shows now."""
    shot = phone.cdp("Page.captureScreenshot", {"format": "png"})
    return Picture(base64.b64decode(shot["data"]))


def pixel(phone, x, y):
    """The colour the viewport shows at CSS pixel (x, y)."""
    shot = phone.cdp("Page.captureScreenshot",
                     {"format": "png", "clip": {"x": int(x), "y": int(y), "width": 1, "height": 1, "scale": 1}})
    return Picture(base64.b64decode(shot["data"])).at(0, 0)


def dump(value):
    return json.dumps(value, indent=1, sort_keys=True)
