"""The wire sections and their emitter: errors that name file and place, and what the generated
classes and call structs declare."""

import json
import os
import tempfile
import unittest

from codegen import schema
from codegen.emitters import wire


class _Args:
    def __init__(self, root, path, out):
        self.source_root, self.schema, self.out_dir, self.depfile = root, path, out, None


def _cls(name="Thing", fields=None, **more):
    c = {"name": name, "id": 1, "tag": "1000",
         "fields": fields if fields is not None else [{"name": "Value", "type": "int32"}]}
    c.update(more)
    return c


class WireSchemaTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.root = self.dir.name
        os.makedirs(os.path.join(self.root, "lm", "schema"))
        self.write("lm/schema/codes.json", {"namespace": "Proto.Shared", "enums": [
            {"name": "Code", "members": {"OK": 0, "NO": 1}}]})
        self.write("lm/schema/shared.json", {
            "namespace": "Proto.Shared", "imports": ["lm/schema/codes.json"],
            "wire_classes": [_cls("Base", [], id=2, tag="2000"),
                             _cls("Point", [{"name": "X", "type": "float"}], id=3, tag="3000")]})

    def write(self, rel, data):
        path = os.path.join(self.root, rel)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(data, f)
        return path

    def emit(self, classes=(), calls=(), **more):
        data = {"namespace": "Proto.In",
                "imports": ["lm/schema/shared.json", "lm/schema/codes.json"],
                "wire_classes": list(classes), "wire_calls": list(calls)}
        data.update(more)
        path = self.write("lm/schema/inbound.json", data)
        return wire.emit(_Args(self.root, path, os.path.join(self.root, "out")))

    def header(self, *args, **kwargs):
        out = self.emit(*args, **kwargs)
        return out[os.path.join(self.root, "out", "inbound.h")], \
            out[os.path.join(self.root, "out", "inbound.cpp")]

    def test_errors_name_file_and_place(self):
        cases = [
            ([_cls(colour=1)], 'wire class Thing: unknown key(s) "colour"'),
            ([_cls(id=2**24)], '"id" is a 24-bit number'),
            ([_cls(tag="abc")], '"tag" has four characters'),
            ([_cls(channel="FAST")], '"channel" is RELIABLE or UNRELIABLE'),
            ([_cls(fields=[{"name": "value", "type": "int32"}])], "field names are PascalCase"),
            ([_cls(fields=[{"name": "TypeId", "type": "int32"}])], "the name of an operation"),
            ([_cls(fields=[{"name": "A", "type": "int32"}, {"name": "A", "type": "bool"}])],
             "field A: declared twice"),
            ([_cls(fields=[{"name": "A", "type": "list<int32>"}])], "a list holds wire classes"),
            ([_cls(fields=[{"name": "A", "type": "list<list<Point>>"}])], "is no wire type"),
            ([_cls(fields=[{"name": "A", "type": "array<Point>"}])], "is no wire type"),
            ([_cls(fields=[{"name": "A", "type": "Nothing"}])], "unknown type Nothing"),
            ([_cls(base="Nothing")], "Nothing is no wire class"),
            ([_cls("Outer.Inner")], "its holder Outer must be declared before it"),
            ([_cls("Derived", base="Later"), _cls("Later", id=5, tag="5000")],
             "its base Later must be declared before it"),
            ([_cls(fields=[{"name": "Self", "type": "Thing"}])], "cannot hold itself inline"),
            ([_cls(), _cls("Other", id=1)], "class Other has the id of class Thing"),
        ]
        for classes, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(schema.SchemaError) as caught:
                    self.emit(classes)
                self.assertIn("lm/schema/inbound.json", str(caught.exception))
                self.assertIn(message, str(caught.exception))

    def test_a_wire_schema_has_no_other_sections(self):
        with self.assertRaises(schema.SchemaError) as caught:
            self.emit([_cls()], enums=[{"name": "E", "members": {"A": 0}}])
        self.assertIn('a wire schema has no "enums" section', str(caught.exception))

    def test_classes_fields_and_accessors(self):
        header, source = self.header([
            _cls("Request", [{"name": "Points", "type": "list<Point>", "doc": "The points."},
                             {"name": "Ids", "type": "list<guid>"},
                             {"name": "Verdict", "type": "Code"},
                             {"name": "Text", "type": "string"}],
                 base="Base", channel="UNRELIABLE"),
            _cls("Holder", [{"name": "Inner", "type": "Holder.Slot"}], id=7, tag="7000"),
            _cls("Holder.Slot", [{"name": "On", "type": "bool"}], id=8, tag="8000"),
        ])
        self.assertIn("class Request : public ::Proto::Shared::Base {", header)
        self.assertIn("CHANNEL = ::network::link::packet::Channel::UNRELIABLE;", header)
        self.assertIn("::Proto::Shared::Base::Fields(),", header)
        self.assertIn('wire::Field{"points", &Request::points_}', header)
        self.assertIn("// The points.", header)
        for accessor in ("EnumeratePoints() const", "GetPoints(std::size_t index) const",
                         "void AddPoints(std::shared_ptr<::Proto::Shared::Point> value)",
                         "void RemovePoints(std::size_t index)", "std::size_t NumPoints() const",
                         "void AddIds(::KLDMatchProtocol::Guid value)",
                         "::Proto::Shared::Code GetVerdict() const",
                         "void SetText(std::string value)"):
            self.assertIn(accessor, header)
        self.assertIn('#include "lm/shared.h"', header)
        self.assertIn('#include "lm/codes.h"', header)
        # A nested class is declared inside its holder and defined after it.
        self.assertIn("    class Slot;", header)
        self.assertIn("class Holder::Slot : public ::KLDMatchProtocol::MessageBase {", header)
        self.assertLess(header.index("class Holder :"), header.index("class Holder::Slot :"))
        self.assertIn("static_assert(IsIdentifierTag(Holder::Slot::ID, Holder::Slot::ID_STR),",
                      header)
        # Nested records are made by the constructor; every class walks its fields.
        self.assertIn("Holder::Holder()\n    : inner_(std::make_shared<Holder::Slot>()) {}", source)
        self.assertIn("bool Holder::Slot::Serialize(::network::link::serialization::Stream& stream) {",
                      source)
        self.assertEqual(source.count("wire::SerializeFields(*this, stream)"), 3)

    def test_calls(self):
        header, _ = self.header(
            [_cls("Ask", [], base="Base")],
            [{"name": "AskRpc", "request_id": 10, "request_tag": "A000", "request": "Ask",
              "response_id": 11, "response_tag": "B000", "response": "Point"},
             {"name": "TellRpc", "request_id": 12, "request_tag": "C000", "request": "Point"}])
        self.assertIn("struct AskRpc {", header)
        self.assertIn("static constexpr std::uint32_t RESPONSE_ID = 11;", header)
        self.assertIn("using Response = ::Proto::Shared::Point;", header)
        tell = header[header.index("struct TellRpc {"):]
        self.assertIn("static constexpr std::uint32_t REQUEST_ID = 12;", tell)
        self.assertNotIn("RESPONSE_ID", tell.split("};")[0])
        with self.assertRaises(schema.SchemaError) as caught:
            self.emit([], [{"name": "X", "request_id": 1, "request_tag": "1000", "request": "Ask"}])
        self.assertIn("Ask is no wire class", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
