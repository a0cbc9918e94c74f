#!/usr/bin/python3
"""What the browser build asks of the browser besides web requests, in headless Chromium: the
notification permission through the browser's prompt (answered here as the player would), a
notification shown once it is granted, a vibration for a haptic preset, and an opened address
as a new tab. BrowserServicesPage.cpp is compiled with those sources alone.

    /usr/bin/python3 tests/web/browser_services_test.py [--keep DIR]

Ends with "N passed, N failed".
"""
import argparse
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
from phone import Phone  # noqa: E402
from wasm_page import build  # noqa: E402

SOURCES = ["tests/web/BrowserServicesPage.cpp", "outside/notifications/browser/BrowserNotifications.cpp",
           "engine/haptics/Haptics.cpp", "engine/haptics/HapticPreset.cpp", "engine/haptics/VibrationHapticDevice.cpp",
           "engine/platform/Application.cpp", "engine/platform/Browser.cpp", "engine/platform/PlatformLog.cpp",
           "engine/platform/ConsoleText.cpp"]
LIBRARIES = ["outside/notifications/browser/BrowserNotifications.js", "engine/platform/Browser.js"]


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keep", help="build and log into this folder and keep it")
    args = parser.parse_args()
    folder = args.keep or tempfile.mkdtemp(prefix="wrapling-services-test-")
    os.makedirs(folder, exist_ok=True)
    # fmt, header-only, from the Debian package, without the rest of the host's headers.
    include = os.path.join(folder, "include")
    if not os.path.isdir(include):
        os.makedirs(include)
        os.symlink("/usr/include/fmt", os.path.join(include, "fmt"))
    build(folder, SOURCES, LIBRARIES, ["-DFMT_HEADER_ONLY", "-isystem", include, "-DWRAPLING_APP_IDENTIFIER=\"test\"",
                                       "-DWRAPLING_APP_VERSION=\"0\""])
    with open(os.path.join(folder, "promo.html"), "w") as f:
        f.write("<!doctype html><title>The promoted game</title>")

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = f"http://127.0.0.1:{server.server_address[1]}"
    phone = Phone(os.path.join(folder, "out"))
    results = []
    try:
        phone.load(origin + "/index.html")
        phone.wait_for_console("permission before NotRequested", timeout=20)
        phone.wait_for("return window.__phone.asks > 0", timeout=10, what="the permission prompt")
        results.append(("the browser's prompt asks for the permission", True))
        phone.tap(270, 480)  # the player's tap that answers it, as a gesture the page may use
        phone.answer_permission(True)
        phone.wait_for_console("permission answered yes, now Allowed", timeout=10)
        results.append(("the granted permission is read back", True))
        shown = phone.wait_for("return window.__phone.shown > 0 && window.__phone.notifications", timeout=10,
                               what="a notification shown")
        results.append(("a notification is shown once granted",
                        shown[0] == {"title": "Wrapling", "body": "Your creature misses you"}))
        record = phone.recorded()
        results.append(("a haptic preset vibrates the phone", record["vibrations"] == [[30, 60, 40]]))
        phone.wait_for_console("tab opened yes", timeout=10)
        deadline = time.monotonic() + 10
        while len(phone.tabs()) < 2 and time.monotonic() < deadline:
            time.sleep(0.1)
        opened = phone.recorded()["opened"]
        results.append(("an opened address is a new tab", opened == [origin + "/promo.html"] and len(phone.tabs()) == 2))
    except AssertionError as failure:
        results.append((str(failure), False))
    finally:
        phone.close()
        server.shutdown()
    failed = 0
    for name, ok in results:
        failed += not ok
        print(f"{'PASS' if ok else 'FAIL'} {name}")
    print(f"{len(results) - failed} passed, {failed} failed")
    if not args.keep:
        shutil.rmtree(folder, ignore_errors=True)
    return 1 if failed or len(results) < 5 else 0


if __name__ == "__main__":
    sys.exit(main())
