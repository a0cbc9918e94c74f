#!/usr/bin/python3
"""The browser build's figures, measured in headless Chromium at 540x960 and set beside the
desktop program's in the same run:

- load to playable: navigation start to the game scene's being playable on a second load
  (consent given), less the desktop's headless boot with the same seed, whose time is the
  substitutes' configured latencies alone (headless time is game time);
- frame CPU time: the page's main-thread task time per animation frame while level 1 plays,
  beside the desktop program's CPU time per frame in its 540x960 window (under Xvfb, where
  the drawing itself is software and counts too);
- download: the WebAssembly module, the packaged data and the JavaScript as served, and
  gzip -9 of each, the size a compressing server would send;
- heap: the WebAssembly memory after 20 levels (debug key N), beside the desktop's peak
  resident size for the same 20 levels.

    /usr/bin/python3 bench/web/browser_bench.py --program build/default/wrapling --page build/web

Goals: load ≤ 1 s beyond the latencies, frame ≤ 8 ms, download ≤ 8 MB, heap ≤ 128 MB.
"""
import argparse
import gzip
import os
import re
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
repo = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, os.path.join(repo, "tests", "web"))
from browser_test import PLAYABLE, STARTED, Server, at  # noqa: E402
from phone import Phone, console_text  # noqa: E402

SEED = 7
MB = 1024 * 1024


def desktop_boot_seconds(program, assets):
    """The headless boot to playable of a second start with the same seed: game time, so the
    configured latencies and nothing else."""
    data = tempfile.mkdtemp(prefix="wrapling-bench-")
    run = [program, "--headless", "--seed", str(SEED), "--data-dir", data, "--assets", assets, "--frames", "900"]
    subprocess.run(run, capture_output=True, check=True)
    out = subprocess.run(run + ["--boot-trace"], capture_output=True, text=True, check=True).stdout
    # Headless frames are 1/60 of a game second each: the frame the game became playable at
    # is the latencies' sum (the wall time beside it is only how fast the frames ran).
    found = re.search(r"game scene playable after\s+[\d.]+ s \(frame\s+(\d+)\)", out)
    return int(found.group(1)) / 60 if found else None


def desktop_frame_cpu_ms(program, assets, frames=600):
    """CPU time per frame of the windowed desktop program at its 540x960 size, under a private
    Xvfb: the difference between a long and a short run, so the boot drops out."""
    def cpu(count):
        data = tempfile.mkdtemp(prefix="wrapling-bench-")
        result = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "/usr/bin/time", "-f", "%U %S",
                                 program, "--seed", str(SEED), "--data-dir", data, "--assets", assets,
                                 "--frames", str(count)], capture_output=True, text=True)
        user, system = result.stderr.strip().splitlines()[-1].split()
        return float(user) + float(system)
    return (cpu(300 + frames) - cpu(300)) * 1000 / frames


def desktop_peak_rss_mb(program, assets, levels=20):
    data = tempfile.mkdtemp(prefix="wrapling-bench-")
    result = subprocess.run(["/usr/bin/time", "-f", "%M", program, "--headless", "--seed", str(SEED), "--data-dir", data,
                             "--assets", assets, "--autoplay", str(levels)], capture_output=True, text=True)
    return int(result.stderr.strip().splitlines()[-1]) / 1024


def first_console_time(phone, needle, since, timeout=60):
    """The wall time (ms since the epoch) of the first console line holding `needle`."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for entry in phone.driver.get_log("browser"):
            text = console_text(entry["message"])
            phone.console.append(text)
            if needle in text and entry["timestamp"] >= since:
                return entry["timestamp"]
        time.sleep(0.05)
    raise AssertionError(f"no {needle!r} within {timeout} s")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=os.path.join(repo, "build/default/wrapling"))
    parser.add_argument("--page", default=os.path.join(repo, "build/web"))
    parser.add_argument("--assets", default=os.path.join(repo, "assets"))
    parser.add_argument("--out", default=os.path.join(repo, "build/web-bench"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    server = Server(args.program, args.page, args.assets, args.out)
    phone = Phone(args.out, 540, 960)
    figures = {}
    try:
        url = server.page("--seed", str(SEED))
        phone.load(url)
        first_console_time(phone, "shows its first layer", 0)
        time.sleep(0.6)
        phone.tap(*at(540, 1120, phone))
        first_console_time(phone, STARTED, 0)

        # Load to playable, second start.
        phone.reload()
        origin = phone.evaluate("return performance.timeOrigin")
        started = first_console_time(phone, PLAYABLE, origin)
        figures["load to playable, browser (s)"] = (started - origin) / 1000
        desktop = desktop_boot_seconds(args.program, args.assets)
        figures["configured latencies: desktop headless boot (s)"] = desktop
        if desktop is not None:
            figures["load to playable beyond the latencies (s)"] = (started - origin) / 1000 - desktop

        # Frame CPU time while the level plays.
        phone.cdp("Performance.enable", {})
        phone.evaluate("window.__frames = 0; (function count() { window.__frames++; requestAnimationFrame(count); })();")
        time.sleep(1)

        def sample():
            metrics = {m["name"]: m["value"] for m in phone.cdp("Performance.getMetrics", {})["metrics"]}
            return metrics["TaskDuration"], metrics["ScriptDuration"], phone.evaluate("return window.__frames")

        task0, script0, frames0 = sample()
        time.sleep(5)
        task1, script1, frames1 = sample()
        frames = max(1, frames1 - frames0)
        figures["frames counted"] = frames1 - frames0
        figures["frame CPU time, browser (ms)"] = (task1 - task0) * 1000 / frames
        figures["  of which running the program's code (ms)"] = (script1 - script0) * 1000 / frames
        figures["frame CPU time, desktop window under Xvfb (ms)"] = desktop_frame_cpu_ms(args.program, args.assets)

        # Download size.
        resources = phone.evaluate(
            "return performance.getEntriesByType('resource').map(r => [r.name, r.transferSize, r.encodedBodySize])")
        served = 0
        packed = 0
        for name, transfer, encoded in resources:
            file = name.split("?")[0].rsplit("/", 1)[-1]
            if not re.search(r"\.(wasm|data|js)$", file):
                continue
            served += encoded
            path = os.path.join(args.page, file)
            if os.path.exists(path):
                with open(path, "rb") as f:
                    packed += len(gzip.compress(f.read(), 9))
        figures["download as served (MB)"] = served / MB
        figures["download gzip -9 (MB)"] = packed / MB

        # Heap after 20 levels.
        for _ in range(20):
            phone.key("n", "KeyN", 78)
            time.sleep(0.6)
        figures["WebAssembly memory after 20 levels (MB)"] = phone.evaluate(
            "return (typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : HEAP8.length)") / MB
        figures["JavaScript heap after 20 levels (MB)"] = phone.evaluate("return performance.memory.usedJSHeapSize") / MB
        figures["desktop peak resident, 20 levels (MB)"] = desktop_peak_rss_mb(args.program, args.assets)
        phone.shot("after-20-levels")
    finally:
        phone.close()
        server.stop()
    for name, value in figures.items():
        print(f"{name:50} {value:10.3f}" if isinstance(value, float) else f"{name:50} {value}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
