"""The generator inside a real CMake + Ninja build: what reruns when a schema changes, and the guard
against macros named like members."""

import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.environ.get("KLD_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", "..", ".."))
CMAKE = os.environ.get("CMAKE_COMMAND") or shutil.which("cmake")
CXX = os.environ.get("CXX") or shutil.which("c++")

PROJECT = """cmake_minimum_required(VERSION 3.25)
project(codegen_build_test LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
include(@SOURCE@/tools/codegen/codegen.cmake)
kld_generate_enums(generated DIR demo INDEX all.h SCHEMAS schema/a.json schema/b.json)
add_library(demo STATIC ${generated})
target_include_directories(demo PUBLIC @SOURCE@ ${PROJECT_BINARY_DIR}/generated)
add_executable(use use.cpp)
target_link_libraries(use demo)
"""

USE = """#include "demo/a.h"
int main() { return static_cast<int>(Demo::A::Colour::GREEN) == 1 ? 0 : 1; }
"""


def _schema(namespace, name, members):
    return {"namespace": namespace, "enums": [{"name": name, "members": members}]}


@unittest.skipUnless(CMAKE and CXX and shutil.which("ninja"), "needs cmake, ninja and a compiler")
class BuildTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.src = os.path.join(cls.tmp.name, "src")
        cls.build = os.path.join(cls.tmp.name, "build")
        os.makedirs(os.path.join(cls.src, "schema"))
        with open(os.path.join(cls.src, "CMakeLists.txt"), "w") as f:
            f.write(PROJECT.replace("@SOURCE@", SOURCE_DIR))
        with open(os.path.join(cls.src, "use.cpp"), "w") as f:
            f.write(USE)
        cls.write_schema("a", _schema("Demo.A", "Colour", {"RED": 0, "GREEN": 1}))
        cls.write_schema("b", _schema("Demo.B", "Shape", {"ROUND": 0, "DEBUG": 1, "ERROR": 2}))
        subprocess.run([CMAKE, "-S", cls.src, "-B", cls.build, "-G", "Ninja",
                        f"-DCMAKE_CXX_COMPILER={CXX}"], check=True, capture_output=True)
        cls.ninja()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    @classmethod
    def write_schema(cls, stem, data):
        with open(os.path.join(cls.src, "schema", stem + ".json"), "w") as f:
            json.dump(data, f, indent=2)

    @classmethod
    def ninja(cls):
        """Builds and returns the steps that ran ("Generating ...", "Building CXX object ...")."""
        done = subprocess.run(["ninja", "-C", cls.build], check=True, capture_output=True,
                              text=True)
        return [m.group(1) for m in re.finditer(r"^\[\d+/\d+\] (.*)$", done.stdout, re.M)
                if "Re-checking globbed" not in m.group(1)]

    def test_rebuilds_only_what_depends_on_a_changed_schema(self):
        self.assertEqual(self.ninja(), [], "a second build does nothing")

        # Same content, newer file: the generator reruns, but nothing is compiled.
        os.utime(os.path.join(self.src, "schema", "a.json"))
        steps = self.ninja()
        self.assertTrue(steps and all(s.startswith("Generating") for s in steps), steps)
        self.assertTrue(any("demo/a.h" in s for s in steps), steps)
        self.assertFalse(any("demo/b.h" in s for s in steps), steps)
        self.assertEqual(self.ninja(), [], "and afterwards the build is clean again")

        # A new member: a.cpp and what includes a.h are compiled again, b.cpp is not.
        self.write_schema("a", _schema("Demo.A", "Colour", {"RED": 0, "GREEN": 1, "BLUE": 2}))
        steps = self.ninja()
        compiled = [s for s in steps if s.startswith("Building")]
        self.assertTrue(any(s.endswith("a.cpp.o") for s in compiled), steps)
        self.assertTrue(any(s.endswith("use.cpp.o") for s in compiled), steps)
        self.assertFalse(any(s.endswith("b.cpp.o") for s in compiled), steps)
        self.assertFalse(any("demo/b.h" in s for s in steps), steps)
        self.assertEqual(self.ninja(), [])

    def test_a_macro_named_like_a_member_stops_the_compilation(self):
        unit = os.path.join(self.build, "macro.cpp")
        with open(unit, "w") as f:
            f.write('#include "demo/b.h"\n')
        flags = [CXX, "-std=c++20", "-fsyntax-only", f"-I{SOURCE_DIR}",
                 f"-I{os.path.join(self.build, 'generated')}", unit]
        subprocess.run(flags, check=True, capture_output=True)
        for macro in ("-DDEBUG", "-DERROR=4"):
            with self.subTest(macro=macro):
                done = subprocess.run(flags + [macro], capture_output=True, text=True)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn("A macro has the name of an enumeration member", done.stderr)


if __name__ == "__main__":
    unittest.main()
