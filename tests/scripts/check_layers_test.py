"""Runs scripts/check-layers on small trees planted in a temp dir."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")

# A tree whose includes all point down the order, with a header in each layer.
CLEAN_TREE = {
    "engine/core/World.h": "#pragma once\n#include <vector>\n",
    "engine/core/World.cpp": '#include "engine/core/World.h"\n#include "Helper.h"\n',
    "engine/core/Helper.h": "#pragma once\n",
    "sdk/core/outside/IAdSource.h": '#pragma once\n#include "engine/core/World.h"\n',
    "sdk/core/runtime/Dispatcher.h": '#pragma once\n#include "engine/core/World.h"\n',
    "sdk/core/runtime/AdIds.cpp": '#include "sdk/core/outside/IAdSource.h"\n#include "sdk/core/runtime/Dispatcher.h"\n',
    "sdk/core/foundation/Singleton.h": '#pragma once\n#include "engine/core/World.h"\n',
    "sdk/core/lifecycle/Module.h": '#pragma once\n#include "sdk/core/runtime/Dispatcher.h"\n#include "sdk/core/foundation/Singleton.h"\n',
    "sdk/ads/outside/IMediation.h": "#pragma once\n",
    "sdk/ads/Ads.h": '#pragma once\n#include "sdk/core/runtime/Dispatcher.h"\n#include "sdk/ads/outside/IMediation.h"\n'
                     '#include "sdk/analytics/Tallio.h"\n',
    "sdk/analytics/Tallio.h": '#pragma once\n#include "sdk/core/runtime/Dispatcher.h"\n',
    "tests/sdk/ads/AdsTest.cpp": '#include "sdk/ads/Ads.h"\n#include "sdk/analytics/Tallio.h"\n',
    "outside/adjust/Source.cpp": '#include "sdk/core/outside/IAdSource.h"\n#include "engine/core/World.h"\n',
    "game/Level.h": '#pragma once\n#include "sdk/ads/Ads.h"\n',
    "game/level/GameManager.h": '#pragma once\n#include "game/Level.h"\n#include "game/ui/Panel.h"\n',
    "game/ui/Panel.h": '#pragma once\n#include "game/level/GameManager.h"\n',
    "game/hooks/Events.cpp": '#include "game/level/GameManager.h"\n',
    "tests/game/hooks/EventsTest.cpp": '#include "game/hooks/Events.cpp"\n#include "game/ui/Panel.h"\n',
    "tools/Check.cpp": '#include "game/Level.h"\n',
    "app/Main.cpp": '#include "outside/adjust/Source.cpp"\n#include "game/Level.h"\n',
    "engine/backend/sdl/Window.cpp": "#include <SDL2/SDL.h>\n",
    "tests/support/TempDir.h": '#pragma once\n#include "engine/core/World.h"\n',
    "tests/game/Fixture.h": '#pragma once\n#include "support/TempDir.h"\n#include "game/Level.h"\n',
    "tests/game/LevelTest.cpp": '#include "game/Fixture.h"\n',
    "bench/Bench.cpp": '#include "app/Main.cpp"\n',
    "build/default/generated.cpp": '#include "app/Main.cpp"\n',
}


def run_checker(files):
    with tempfile.TemporaryDirectory() as root:
        for relpath, text in files.items():
            path = os.path.join(root, relpath)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayersTest(unittest.TestCase):
    def test_includes_down_the_order_pass(self):
        code, out = run_checker(CLEAN_TREE)
        self.assertEqual(out, "")
        self.assertEqual(code, 0)

    def test_each_planted_crossing_fails_with_its_file_line_and_layers(self):
        cases = [
            ("engine/core/World.cpp", '#include "game/Level.h"', "engine includes game (game/Level.h)"),
            ("outside/adjust/Source.cpp", '#include "sdk/core/runtime/Dispatcher.h"',
             "outside includes sdk/core (sdk/core/runtime/Dispatcher.h)"),
            ("sdk/core/outside/IAdSource.h", '#include "sdk/core/runtime/Dispatcher.h"',
             "interface:core includes sdk/core (sdk/core/runtime/Dispatcher.h)"),
            ("sdk/core/runtime/AdIds.cpp", '#include "sdk/ads/Ads.h"', "sdk/core includes sdk (sdk/ads/Ads.h)"),
            ("sdk/core/runtime/AdIds.cpp", '#include "sdk/core/lifecycle/Module.h"',
             "sdk/core/runtime includes sdk/core/lifecycle (sdk/core/lifecycle/Module.h)"),
            ("sdk/core/foundation/Singleton.h", '#include "sdk/core/runtime/Dispatcher.h"',
             "sdk/core/foundation includes sdk/core/runtime (sdk/core/runtime/Dispatcher.h)"),
            ("sdk/core/runtime/AdIds.cpp", '#include "sdk/ads/outside/IMediation.h"',
             "sdk/core includes interface:ads (sdk/ads/outside/IMediation.h)"),
            ("game/Level.h", '#include "outside/adjust/Source.cpp"', "game includes outside (outside/adjust/Source.cpp)"),
            ("tools/Check.cpp", '#include "app/Main.cpp"', "tools includes app (app/Main.cpp)"),
            ("tests/game/Fixture.h", '#include "app/Main.cpp"', "game includes app (app/Main.cpp)"),
            ("tests/support/TempDir.h", '#include "game/Fixture.h"', "engine includes game (game/Fixture.h)"),
            ("game/Level.h", "#include <SDL2/SDL.h>", "game includes SDL (SDL2/SDL.h)"),
        ]
        for relpath, include, message in cases:
            with self.subTest(relpath=relpath, include=include):
                files = dict(CLEAN_TREE)
                files[relpath] = files[relpath] + textwrap.dedent(f"""\
                    // planted
                    {include}
                    """)
                line = files[relpath].count("\n")
                code, out = run_checker(files)
                self.assertEqual(code, 1)
                self.assertIn(f"{relpath}:{line}: {message}", out)
                self.assertEqual(len(out.splitlines()), 1, out)

    def test_sdk_areas_include_only_their_listed_neighbours_and_no_cycle(self):
        # analytics may not include ads, and with ads -> analytics it closes a cycle. Subfolders
        # are their area: between them includes are free, out of them the table holds.
        files = dict(CLEAN_TREE)
        files["sdk/analytics/Tallio.h"] += '#include "sdk/ads/Ads.h"\n'
        files["sdk/rating/Prompt.h"] = "#pragma once\n"
        files["sdk/ads/units/Unit.h"] = '#pragma once\n#include "sdk/ads/Ads.h"\n'
        files["sdk/ads/module/Module.h"] = '#pragma once\n#include "sdk/ads/units/Unit.h"\n#include "sdk/rating/Prompt.h"\n'
        code, out = run_checker(files)
        self.assertEqual(code, 1)
        self.assertIn("sdk/analytics/Tallio.h:3: sdk/analytics includes sdk/ads (sdk/ads/Ads.h); it may include remoteconfig",
                      out)
        self.assertIn("sdk areas include each other in a cycle: ads -> analytics -> ads", out)
        self.assertIn("sdk/ads/module/Module.h:3: sdk/ads includes sdk/rating (sdk/rating/Prompt.h); "
                      "it may include analytics, remoteconfig", out)
        self.assertEqual(len(out.splitlines()), 3, out)

        # An area the table does not know is told to be listed.
        files = dict(CLEAN_TREE)
        files["sdk/vault/Vault.h"] = '#pragma once\n#include "sdk/analytics/Tallio.h"\n'
        code, out = run_checker(files)
        self.assertEqual(code, 1)
        self.assertIn("sdk/vault/Vault.h:2: sdk/vault is not in SDK_AREAS", out)

    def test_game_folders_include_only_their_listed_neighbours(self):
        # The hooks see only the level's side; their tests build whole scenes and may include any folder.
        files = dict(CLEAN_TREE)
        files["game/hooks/Events.cpp"] += '#include "game/ui/Panel.h"\n'
        code, out = run_checker(files)
        self.assertEqual(code, 1)
        self.assertEqual(out, "game/hooks/Events.cpp:2: game/hooks includes game/ui (game/ui/Panel.h); "
                              "it may include level\n")

        files = dict(CLEAN_TREE)
        files["game/shop/Shop.h"] = '#pragma once\n#include "game/level/GameManager.h"\n'
        code, out = run_checker(files)
        self.assertEqual(code, 1)
        self.assertIn("game/shop/Shop.h:2: game/shop is not in GAME_FOLDERS", out)

    def test_sources_in_an_interface_folder_fail(self):
        files = dict(CLEAN_TREE)
        files["sdk/core/outside/AdSource.cpp"] = '#include "sdk/core/outside/IAdSource.h"\n'
        code, out = run_checker(files)
        self.assertEqual(code, 1)
        self.assertIn("sdk/core/outside/AdSource.cpp:1: sdk outside/ folders hold interface headers only", out)


if __name__ == "__main__":
    unittest.main()
