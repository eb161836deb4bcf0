import glob
import io
import json
import os
import tempfile
import unittest
from contextlib import redirect_stderr

from codegen import __main__ as cli
from codegen import schema

SOURCE_DIR = os.environ.get("KLD_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", "..", ".."))


def _enum(**fields):
    e = {"name": "Colour", "members": {"RED": 0, "GREEN": 1}}
    e.update(fields)
    return e


class SchemaTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def write(self, text, name="paint.json"):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text if isinstance(text, str) else json.dumps(text))
        return path

    def test_loads_members_in_order_with_display_texts(self):
        path = self.write({"namespace": "Enum.Services.Paint", "doc": "Paints.", "enums": [
            _enum(members={"RED": 0, "DARK_GREEN": 10, "USA": 11}, display={"USA": "USA"})]})
        f = schema.load(path, self.dir.name)
        self.assertEqual((f.source, f.stem, f.cpp_namespace), ("paint.json", "paint",
                                                                "Enum::Services::Paint"))
        (e,) = f.enums
        self.assertEqual(e.cpp_name, "::Enum::Services::Paint::Colour")
        self.assertEqual([(m.name, m.value, m.display) for m in e.members],
                         [("RED", 0, "Red"), ("DARK_GREEN", 10, "DarkGreen"), ("USA", 11, "USA")])

    def test_an_own_cpp_namespace_replaces_the_one_made_from_the_namespace(self):
        path = self.write({"namespace": "Game.Shell", "cpp_namespace": "game::shell::scene_type",
                           "enums": [_enum()]})
        f = schema.load(path, self.dir.name)
        self.assertEqual(f.cpp_namespace, "game::shell::scene_type")
        (e,) = f.enums
        self.assertEqual((e.qualified, e.cpp_name),
                         ("Game.Shell.Colour", "::game::shell::scene_type::Colour"))

    def test_rejects_broken_schemas(self):
        ns = {"namespace": "Enum.Paint"}
        cases = [
            ('{"namespace": "Enum.Paint", "namespace": "X"}', 'key "namespace" appears twice'),
            ('{"namespace": "Enum.Paint", "enums": [}', "line 1 column"),
            ({}, 'missing "namespace"'),
            ({"namespace": "enum.paint"}, "no dotted PascalCase name"),
            ({**ns, "enum": []}, 'unknown key(s) "enum"'),
            ({**ns, "enums": {}}, '"enums" has the wrong type'),
            ({**ns, "enums": [_enum(colour=1)]}, 'enum Colour: unknown key(s) "colour"'),
            ({**ns, "enums": [_enum(name="colour")]}, "PascalCase"),
            ({**ns, "enums": [_enum(), _enum()]}, "enum Colour: declared twice"),
            ({**ns, "enums": [_enum(members={})]}, "has no members"),
            ({**ns, "enums": [_enum(members={"red": 0})]}, "member red: names are upper case"),
            ({**ns, "enums": [_enum(members={"A__B": 0})]}, "member A__B"),
            ({**ns, "enums": [_enum(members={"A": 1, "B": 0})]}, "values must ascend (0 after 1)"),
            ({**ns, "enums": [_enum(members={"A": 1, "B": 1})]}, "values must ascend (1 after 1)"),
            ({**ns, "enums": [_enum(members={"A": 2**31})]}, "outside 32 bits"),
            ({**ns, "enums": [_enum(members={"A": True})]}, "member A: the value is no integer"),
            ({**ns, "enums": [_enum(members={"A": 1.5})]}, "member A: the value is no integer"),
            ({**ns, "enums": [_enum(display={"BLUE": "Blue!"})]}, "BLUE, which is no member"),
            ({**ns, "enums": [_enum(display={"RED": "Red"})]}, "what the rule gives anyway"),
            ({**ns, "enums": [_enum(display={"RED": ""})]}, "non-empty text"),
            ('{"namespace": "Enum.Paint", "enums": [{"name": "C", "members": {"A": 0, "A": 1}}]}',
             'key "A" appears twice'),
            ({**ns, "cpp_namespace": "Game::Paint", "enums": [_enum()]}, "no C++ namespace"),
            ({**ns, "cpp_namespace": "game::", "enums": [_enum()]}, "no C++ namespace"),
            ({**ns, "cpp_namespace": "game", "classes": []}, "for files of enumerations only"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                path = self.write(text)
                with self.assertRaises(schema.SchemaError) as caught:
                    schema.load(path, self.dir.name)
                self.assertIn(message, str(caught.exception))
                self.assertTrue(str(caught.exception).startswith("paint.json"))

    def test_command_line_reports_the_file_and_writes_nothing(self):
        path = self.write({"namespace": "Enum.Paint", "enums": [_enum(members={"A": 1, "B": 0})]})
        out = os.path.join(self.dir.name, "out")
        err = io.StringIO()
        with redirect_stderr(err):
            code = cli.main(["enums", "--source-root", self.dir.name, "--out-dir", out,
                             "--include-dir", "paint", "--schema", path])
        self.assertEqual(code, 1)
        self.assertIn("paint.json: enum Colour: member B: values must ascend", err.getvalue())
        self.assertFalse(os.path.exists(out))

    def test_repository_schemas_load(self):
        paths = glob.glob(os.path.join(SOURCE_DIR, "network", "core", "enums", "schema", "*.json"))
        files = [schema.load(p, SOURCE_DIR) for p in paths]
        enums = [e for f in files for e in f.enums]
        self.assertEqual(len(enums), 118)
        self.assertEqual(sum(len(e.members) for e in enums), 999)


if __name__ == "__main__":
    unittest.main()
