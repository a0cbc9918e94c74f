"""Runs scripts/check-function-length on small files planted in a temp dir; the cases call
its measure directly, one run goes through the command line."""
import importlib.machinery
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-function-length")
_loader = importlib.machinery.SourceFileLoader("check_function_length", CHECKER)
_spec = importlib.util.spec_from_loader(_loader.name, _loader)
checker = importlib.util.module_from_spec(_spec)
_loader.exec_module(checker)


def body(lines):
    return "".join(f"    int v{n} = {n};\n" for n in range(lines))


def run_checker(text, limit=5):
    with tempfile.TemporaryDirectory() as root:
        with open(os.path.join(root, "Planted.cpp"), "w", encoding="utf-8") as out:
            out.write(text)
        done = subprocess.run([sys.executable, CHECKER, "--max", str(limit), root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckFunctionLengthTest(unittest.TestCase):
    def test_each_kind_of_function_is_measured_from_its_signature_to_its_brace(self):
        cases = {
            "free function": "int F(int a) {\n" + body(4) + "}\n",
            "template in a namespace": "namespace n {\ntemplate <class V>\nvoid F(V& v) {\n" + body(3) + "}\n}\n",
            "member defined in its class": "class C {\npublic:\n    void F() const {\n" + body(4) + "}\n};\n",
            "constructor with brace initialisers": "C::C(int a) : a_(a), b_{a} {\n" + body(4) + "}\n",
            "lambda at namespace scope": "auto f = [](int x) {\n" + body(4) + "};\n",
            "braces inside the body": "void F() {\n    if (x) {\n" + body(1) + "    }\n    auto g = [] { return 1; };\n}\n",
        }
        for name, text in cases.items():
            with self.subTest(name):
                found = checker.long_functions(text, 5)
                self.assertEqual([lines for _, _, lines in found], [6], found)
                self.assertEqual(checker.long_functions(text, 6), [])
        code, out = run_checker(cases["free function"])
        self.assertEqual(code, 1, out)
        self.assertRegex(out, r"Planted.cpp:1: int F\(int a\) \(6 lines, at most 5\)")

    def test_containers_initialisers_comments_and_strings_are_no_functions(self):
        text = ("// void F() {\n#include <x>\nnamespace n {\nstruct S {\n" + body(8) + "};\n"
                "constexpr int kTable[] = {\n" + "1,\n" * 8 + "};\n"
                'const char* kText = "f() { not code";\n'
                "/* int G() {\n" + body(8) + "} */\n"
                "enum class E { A, B };\n}\n")
        self.assertEqual(checker.long_functions(text, 5), [])


if __name__ == "__main__":
    unittest.main()
