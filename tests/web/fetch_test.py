#!/usr/bin/python3
"""The browser build's web requests in a real browser: FetchWorkerPage.cpp is compiled with
Debian's emscripten together with engine/net's browser sources, served beside a loopback
server whose routes are the desktop tests', and run in headless Chromium. Each case must end
as the desktop layer ends it: the same errors, statuses, headers and limits.

    /usr/bin/python3 tests/web/fetch_test.py [--keep DIR]

EM_CACHE must be a writable emscripten cache (scripts/web-deps makes one); without it a copy
of the shipped one is made in a temporary folder. Ends with "N passed, N failed".
"""
import argparse
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
repo = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, here)
from phone import Phone  # noqa: E402
from wasm_page import build  # noqa: E402

SOURCES = ["tests/web/FetchWorkerPage.cpp", "engine/net/browser/FetchWorker.cpp", "engine/net/BrowserUrl.cpp",
           "engine/net/WebTarget.cpp", "engine/net/ConfinedFolder.cpp", "engine/net/WebResponse.cpp",
           "engine/platform/Browser.cpp", "engine/io/FileText.cpp"]
LIBRARIES = ["engine/net/browser/FetchWorker.js", "engine/platform/Browser.js"]

# name: (error, http status, body bytes, X-Sandbox header, words the message holds)
EXPECTED = {
    "hello": ("None", 200, 5, "yes", ""),
    "missing": ("Http", 404, 12, "", "HTTP 404"),
    "slow": ("Timeout", 0, 0, "", "timed out"),
    "big": ("TooLarge", 200, 0, "", "larger than 1000 bytes"),
    "big-unannounced": ("TooLarge", 200, 0, "", "larger than 1000 bytes"),
    "closed-port": ("Network", 0, 0, "", "127.0.0.1:9"),
}

class Routes(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/hello":
            return self.answer(200, b"hello", [("X-Sandbox", "yes")])
        if path == "/missing":
            return self.answer(404, b"no such page")
        if path == "/slow":
            time.sleep(2)
            return self.answer(200, b"late")
        if path == "/big":
            return self.answer(200, b"x" * 4096)
        if path == "/big-unannounced":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for _ in range(8):
                self.wfile.write(b"200\r\n" + b"y" * 512 + b"\r\n")
                self.wfile.flush()
            self.wfile.write(b"0\r\n\r\n")
            return
        return super().do_GET()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keep", help="build and log into this folder and keep it")
    args = parser.parse_args()
    folder = args.keep or tempfile.mkdtemp(prefix="wrapling-fetch-test-")
    os.makedirs(folder, exist_ok=True)
    build(folder, SOURCES, LIBRARIES)

    handler = lambda *a, **k: Routes(*a, directory=folder, **k)  # noqa: E731
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    phone = Phone(os.path.join(folder, "out"))
    try:
        phone.load(f"http://127.0.0.1:{server.server_address[1]}/index.html")
        phone.wait_for_console("all answered", timeout=30)
        seen = {}
        for line in phone.console:
            text = line.split('"', 1)[-1].rstrip('"')
            if text.startswith("case "):
                name, rest = text[5:].split(" ", 1)
                seen[name] = dict(part.split("=", 1) for part in rest.split(" message=")[0].split(" "))
                seen[name]["message"] = rest.split(" message=", 1)[1]
    finally:
        phone.close()
        server.shutdown()
    failed = 0
    for name, (error, status, size, header, words) in EXPECTED.items():
        got = seen.get(name)
        ok = (got is not None and got["error"] == error and int(got["http"]) == status and int(got["bytes"]) == size
              and got["header"] == header and words in got["message"])
        failed += not ok
        print(f"{'PASS' if ok else 'FAIL'} {name}: {got}")
    print(f"{len(EXPECTED) - failed} passed, {failed} failed")
    if not args.keep:
        shutil.rmtree(folder, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
