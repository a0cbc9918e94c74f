"""Builds a small test page from some of the project's sources with Debian's emscripten: the
sources' page halves are linked in as the browser build links them, and index.html starts the
program with the page's own origin as its one argument."""
import os
import shutil
import subprocess

repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

PAGE = """<!doctype html><html><body><div id="status"></div><script>
var Module = { arguments: [location.origin], print: function (t) { console.log(t); },
               printErr: function (t) { console.warn(t); } };
</script><script src="page.js"></script></body></html>"""


def build(folder, sources, libraries, flags=()):
    env = dict(os.environ)
    if not env.get("EM_CACHE"):
        env["EM_CACHE"] = os.path.join(folder, "emcache")
        if not os.path.isdir(env["EM_CACHE"]):
            shutil.copytree("/usr/share/emscripten/cache", env["EM_CACHE"])
    env.setdefault("NODE_PATH", "/usr/share/nodejs:/usr/lib/nodejs")
    command = ["em++", "-std=c++20", "-O1", "-I" + repo] + list(flags) + [os.path.join(repo, s) for s in sources]
    for library in libraries:
        command += ["--js-library", os.path.join(repo, library)]
    command += ["-Wl,-u,wrapling_string_resize", "-sALLOW_MEMORY_GROWTH", "-sEXPORTED_FUNCTIONS=_main,_malloc,_free",
                "-o", os.path.join(folder, "page.js")]
    subprocess.run(command, check=True, env=env)
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write(PAGE)
