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


MESSAGES_PROJECT = """cmake_minimum_required(VERSION 3.25)
project(codegen_messages_build_test LANGUAGES CXX)
include(@SOURCE@/tools/codegen/codegen.cmake)
kld_generate_messages(generated SCHEMAS app/schema/a.json lib/schema/b.json)
add_custom_target(generate ALL DEPENDS ${generated})
"""


@unittest.skipUnless(CMAKE and shutil.which("ninja"), "needs cmake and ninja")
class MessagesBuildTest(unittest.TestCase):
    """A message schema is generated again when a schema it imports changes (the depfile)."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.src = os.path.join(cls.tmp.name, "src")
        cls.build = os.path.join(cls.tmp.name, "build")
        os.makedirs(cls.src)
        with open(os.path.join(cls.src, "CMakeLists.txt"), "w") as f:
            f.write(MESSAGES_PROJECT.replace("@SOURCE@", SOURCE_DIR))
        cls.write("lib/schema/b.json", {"namespace": "Lib", "classes": [
            {"name": "Base", "members": [{"name": "X", "key": "x", "type": "int32"}]}]})
        cls.write("app/schema/a.json", {"namespace": "App", "imports": ["lib/schema/b.json"],
                                        "classes": [{"name": "User", "base": "Base", "members": [
                                            {"name": "Y", "key": "y", "type": "int32"}]}]})
        subprocess.run([CMAKE, "-S", cls.src, "-B", cls.build, "-G", "Ninja"], check=True,
                       capture_output=True)
        cls.ninja()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    @classmethod
    def write(cls, rel, data):
        path = os.path.join(cls.src, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(data, f, indent=2)

    @classmethod
    def ninja(cls):
        done = subprocess.run(["ninja", "-C", cls.build], check=True, capture_output=True,
                              text=True)
        return [m.group(1) for m in re.finditer(r"^\[\d+/\d+\] (.*)$", done.stdout, re.M)
                if "Re-checking globbed" not in m.group(1)]

    def touch(self, rel):
        """A time stamp clearly after every file of both trees, whatever the file system's
        granularity."""
        latest = max(os.stat(os.path.join(d, f)).st_mtime_ns
                     for top in (self.src, self.build) for d, _, files in os.walk(top) for f in files)
        stamp = latest + 10**9
        os.utime(os.path.join(self.src, rel), ns=(stamp, stamp))

    def test_imports_are_dependencies(self):
        header = os.path.join(self.build, "generated", "app", "a.h")
        with open(header) as f:
            self.assertIn('#include "lib/b.h"', f.read())
        self.assertEqual(self.ninja(), [])
        self.touch("lib/schema/b.json")
        steps = self.ninja()
        self.assertTrue(any("app/a.h" in s for s in steps), steps)
        self.assertTrue(any("lib/b.h" in s for s in steps), steps)
        self.touch("app/schema/a.json")
        steps = self.ninja()
        self.assertTrue(any("app/a.h" in s for s in steps), steps)
        self.assertFalse(any("lib/b.h" in s for s in steps), steps)
        self.assertEqual(self.ninja(), [])


ROUTINGS_PROJECT = """cmake_minimum_required(VERSION 3.25)
project(codegen_routings_build_test LANGUAGES CXX)
include(@SOURCE@/tools/codegen/codegen.cmake)
kld_generate_routings(generated INDEX all_routings.h SCHEMAS svc/schema/shop_routing.json)
add_custom_target(generate ALL DEPENDS ${generated})
"""


@unittest.skipUnless(CMAKE and shutil.which("ninja"), "needs cmake and ninja")
class RoutingsBuildTest(MessagesBuildTest):
    """A routing schema is generated again when a message schema it imports or the status codes
    change (the depfile); the index follows its schemas."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.src = os.path.join(cls.tmp.name, "src")
        cls.build = os.path.join(cls.tmp.name, "build")
        os.makedirs(os.path.join(cls.src, "network", "core", "status"))
        with open(os.path.join(cls.src, "CMakeLists.txt"), "w") as f:
            f.write(ROUTINGS_PROJECT.replace("@SOURCE@", SOURCE_DIR))
        with open(os.path.join(cls.src, "network", "core", "status", "request_status_code.h"), "w") as f:
            f.write("enum class RequestStatusCode : std::int16_t {\n    HttpNotFound = 404,\n};\n")
        cls.write("lib/schema/b.json", {"namespace": "Lib", "classes": [
            {"name": "Item", "base": "NetworkResponse", "members": []}]})
        cls.write("svc/schema/shop_routing.json", {
            "namespace": "Network.Routing", "imports": ["lib/schema/b.json"], "routings": [
                {"class": "ShopRouting", "name": "Shop", "has_events": False, "calls": [
                    {"name": "GetItem", "method": "GET", "result": "one", "response": "Item",
                     "expected": ["HttpNotFound"]}]}]})
        subprocess.run([CMAKE, "-S", cls.src, "-B", cls.build, "-G", "Ninja"], check=True,
                       capture_output=True)
        cls.ninja()

    def test_imports_are_dependencies(self):
        with open(os.path.join(self.build, "generated", "svc", "shop_routing.h")) as f:
            self.assertIn('#include "lib/b.h"', f.read())
        self.assertTrue(os.path.exists(os.path.join(self.build, "generated", "svc", "all_routings.cpp")))
        self.assertEqual(self.ninja(), [])
        for rel in ("lib/schema/b.json", "network/core/status/request_status_code.h"):
            with self.subTest(changed=rel):
                self.touch(rel)
                steps = self.ninja()
                self.assertTrue(any("svc/shop_routing.h" in s for s in steps), steps)
                self.assertFalse(any("svc/all_routings.h" in s for s in steps), steps)
        self.touch("svc/schema/shop_routing.json")
        steps = self.ninja()
        self.assertTrue(any("svc/shop_routing.h" in s for s in steps), steps)
        self.assertTrue(any("svc/all_routings.h" in s for s in steps), steps)
        self.assertEqual(self.ninja(), [])
