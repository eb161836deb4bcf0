"""The message schema: names, types, and every way a schema is refused."""

import io
import json
import os
import tempfile
import unittest
from contextlib import redirect_stderr

from codegen import __main__ as cli
from codegen import naming, schema


class NamingTest(unittest.TestCase):
    def test_constant_names(self):
        cases = {
            "ColorStart": "COLOR_START_ID",
            "ABTags": "ABTAGS_ID",
            "leagueId": "LEAGUE_ID_ID",
            "EventPlayerDefinitionId": "EVENT_PLAYER_DEFINITION_ID_ID",
            "UserIds": "USER_IDS_ID",
            "UShort": "USHORT_ID",
            "Icon2D": "ICON2D_ID",
            "Min": "MIN_ID",
            "DefensiveFreekick_DefendersInDefenders": "DEFENSIVE_FREEKICK_DEFENDERS_IN_DEFENDERS_ID",
        }
        for name, constant in cases.items():
            with self.subTest(name=name):
                self.assertEqual(naming.constant_name(name), constant)

    def test_header_of_a_schema(self):
        self.assertEqual(naming.header_of("network/core/enums/schema/shared.json"),
                         "network/core/enums/shared.h")
        self.assertIsNone(naming.header_of("network/core/enums/shared.json"))
        self.assertIsNone(naming.header_of("schema/shared.json"))

    def test_types(self):
        self.assertEqual(schema.parse_type("int32"), "int32")
        self.assertEqual(schema.parse_type("array<list<Enum.Shared.X>>"),
                         ("array", ("list", "Enum.Shared.X")))
        self.assertEqual(schema.parse_type(" array< Outer.Inner > "), ("array", "Outer.Inner"))
        for bad in ("array<", "array<int32", "int32>", "list<>", "map<int32>", "a b", "", "9x"):
            with self.subTest(bad=bad):
                self.assertIsNone(schema.parse_type(bad))


def _cls(name="Thing", members=None, **fields):
    c = {"name": name, "members": members if members is not None else
         [{"name": "Value", "key": "value", "type": "int32"}]}
    c.update(fields)
    return c


def _m(name="Value", type_="int32", key=None, **fields):
    m = {"name": name, "key": key or name.lower(), "type": type_}
    m.update(fields)
    return m


def _doc(name="Thing", **fields):
    d = {"name": name, "service": "config"}
    d.update(fields)
    return d


def _doc_cls(name="ThingResponse", document="Thing", service="config", **fields):
    """A document response; fields other than the class's own go into "document"."""
    own = {k: fields.pop(k) for k in ("derived", "members") if k in fields}
    return _cls(name, config=True, base="NetworkConfigResponse",
                document=_doc(document, service=service, **fields), **own)


class SchemaErrorTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.addCleanup(self.root.cleanup)
        self.write("lib/schema/other.json", {"namespace": "Other", "classes": [
            _cls("Shared"), _cls("Twin")]})
        self.write("lib/schema/third.json", {"namespace": "Third", "classes": [_cls("Twin")]})

    def write(self, rel, data):
        path = os.path.join(self.root.name, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(data, f)
        return path

    def run_emitter(self, data, rel="app/schema/main.json"):
        path = self.write(rel, data)
        err = io.StringIO()
        out = os.path.join(self.root.name, "out")
        with redirect_stderr(err):
            code = cli.main(["messages", "--source-root", self.root.name, "--schema", path,
                             "--out-dir", out])
        return code, err.getvalue(), out

    def test_accepts_a_good_schema_and_resolves_names(self):
        code, err, out = self.run_emitter({
            "namespace": "App", "imports": ["lib/schema/other.json", "lib/schema/third.json"],
            "classes": [
                _cls("Twin"),  # the file's own name shadows the imported ones
                _cls("User", [_m("A", "Twin"), _m("B", "Other.Twin"), _m("C", "array<Shared>")]),
            ]})
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "main.h"), encoding="utf-8") as f:
            header = f.read()
        self.assertIn("std::shared_ptr<::App::Twin> A;", header)
        self.assertIn("std::shared_ptr<::Other::Twin> B;", header)
        self.assertIn("::common::reflection::Array<std::shared_ptr<::Other::Shared>> C;", header)

    def test_required_beside_a_count_rule_on_arrays_and_lists(self):
        code, err, out = self.run_emitter({"namespace": "App", "classes": [_cls("Counts", [
            _m("Items", "array<int32>", required=True, min="1"),
            _m("Names", "list<string>", required=True, range=["1", "3"], element_min="1")])]})
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "main.cpp"), encoding="utf-8") as f:
            source = f.read()
        # Absent: the count text, then the null text.
        self.assertIn("    if (!Items) {\n"
                      "        kld_msg::check::Fail(appendError, \"Counts: 'this.Items' is less than "
                      "minimum of 1, or is null\");\n"
                      "        return kld_msg::check::Fail(appendError, \"Counts: 'this.Items' is "
                      "null\");\n    }", source)

    def test_hand_written_types_with_their_own_cpp_names(self):
        code, err, out = self.run_emitter({"namespace": "App", "handwritten": [
            {"name": "Environment", "kind": "enum", "include": "common/settings/settings.h",
             "cpp": "::common::settings::SettingsEnvironment"},
            {"name": "Widget", "include": "lib/widget.h", "cpp": "::lib::ui::Widget"}],
            "classes": [_cls("Uses", [_m("Env", "Environment"), _m("W", "Widget"),
                                      _m("Ws", "array<App.Widget>")]),
                        _cls("Over", [_m("X")], base="Widget")]})
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "main.h"), encoding="utf-8") as f:
            header = f.read()
        self.assertIn("::common::settings::SettingsEnvironment Env{};", header)
        self.assertIn("std::shared_ptr<::lib::ui::Widget> W;", header)
        self.assertIn("::common::reflection::Array<std::shared_ptr<::lib::ui::Widget>> Ws;", header)
        self.assertIn("class Over : public ::lib::ui::Widget {", header)
        # Not declared ahead: the header includes the type's own header.
        self.assertIn('#include "common/settings/settings.h"', header)
        self.assertIn('#include "lib/widget.h"', header)
        self.assertNotIn("class Widget;", header)

    def test_a_chain_over_a_hand_written_class_spans_two_files(self):
        self.write("app/schema/root.json", {
            "namespace": "App", "imports": ["app/schema/main.json"], "classes": [
                _cls("RootBase", abstract=True, derived={"name": "Root", "include": "app/root.h"}),
                _cls("Holder", [_m("Leaf", "LeafBase")])]})
        code, err, out = self.run_emitter({
            "namespace": "App.Leaves", "imports": ["app/schema/root.json"], "classes": [
                _cls("LeafBase", [_m("X")], base="Root", abstract=True,
                     derived={"name": "Leaf", "include": "app/leaf.h"})]})
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "main.h"), encoding="utf-8") as f:
            self.assertIn('#include "app/root.h"', f.read())

    def test_secret_marks_reach_the_description(self):
        code, err, out = self.run_emitter({"namespace": "App", "classes": [_cls("Login", [
            _m("Password", "string", secret=True), _m("Codes", "list<string>", secret=True),
            _m("Salt", "bytes", secret=True), _m("Raw", "string", json_text=True, secret=True),
            _m("User", "string")])]})
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "main.cpp"), encoding="utf-8") as f:
            source = f.read()
        for member, options in (("Password", "kOmitDefaultSecret"), ("Codes", "kOmitDefaultSecret"),
                                ("Salt", "kOmitDefaultSecret"), ("Raw", "kOmitDefaultJsonTextSecret"),
                                ("User", "kOmitDefault")):
            with self.subTest(member=member):
                self.assertRegex(source, rf'\("{member}", [A-Z_]+, kld_msg::{options}\)')

    def read(self, out, name):
        with open(os.path.join(out, name), encoding="utf-8") as f:
            return f.read()

    def test_configuration_additions(self):
        rule = _m("Count", "int32", min="1")
        code, err, out = self.run_emitter({"namespace": "App", "classes": [
            _cls("Base", [_m("Flag", "bool")], config=True),
            _cls("Derived", [_m("Level")], config=True, base="Base",
                 key_constants={"ACTIONS_ID": "actions"}),
            _doc_cls("PlayConfigResponse", "PlayConfig", service="vkdaccount", public=True,
                     members=[rule, _m("Part", "Derived")]),
        ]})
        self.assertEqual((code, err), (0, ""))
        header, source = self.read(out, "main.h"), self.read(out, "main.cpp")
        self.assertIn('static constexpr std::string_view ACTIONS_ID = "actions";', header)
        self.assertIn("std::int32_t count_ = ::App::Base::SerializeJson(container);", source)
        self.assertIn("class PlayConfigRequest : public ::network::core::message::NetworkConfigRequest",
                      header)
        self.assertIn('"PlayConfigRequest: \'this.Count\' is less than minimum of 1, or is null"', source)
        self.assertIn('"PlayConfigResponse: \'this.Count\' is less than minimum of 1, or is null"', source)
        self.assertIn('ClassBuilder<PlayConfigRequest>("PlayConfigRequest")', source)
        self.assertLess(header.index("class PlayConfigResponse "), header.index("class PlayConfigRequest "))

        path = self.write("app/schema/main.json", {"namespace": "App", "classes": [
            _doc_cls("PlayConfigResponse", "PlayConfig", service="vkdaccount", public=True)]})
        (response, request) = schema.load(path, self.root.name).classes
        self.assertEqual(response.document, schema.DocumentDef("PlayConfig", "vkdaccount", True, True))
        self.assertEqual((request.name, request.base, request.text_name, request.document),
                         ("PlayConfigRequest", "NetworkConfigRequest", "PlayConfigRequest", None))
        self.assertEqual(request.members, response.members)

    def test_rejects_broken_schemas(self):
        ns = {"namespace": "App"}
        imports = {"imports": ["lib/schema/other.json", "lib/schema/third.json"]}
        req = "NetworkDatabaseRequest"
        cases = [
            ({**ns}, 'no "classes" section'),
            ({**ns, "classes": [_cls(members=[_m(type_="Nope")])]}, "unknown type Nope"),
            ({**ns, **imports, "classes": [_cls(members=[_m(type_="Twin")])]},
             "Twin is ambiguous (Other.Twin, Third.Twin); qualify it"),
            ({**ns, "imports": ["lib/schema/none.json"], "classes": [_cls()]},
             "lib/schema/none.json does not exist"),
            ({**ns, "classes": [_cls(members=[_m(type_="array<uint8>")])]}, 'is "bytes"'),
            ({**ns, "classes": [_cls(members=[_m(type_="bool", min="0")])]},
             '"min" and "range" are for numbers'),
            ({**ns, "classes": [_cls(members=[_m(required=True)])]}, '"required" is for texts'),
            ({**ns, "classes": [_cls(members=[_m(validate=True)])]}, '"validate" is for records'),
            ({**ns, "classes": [_cls(members=[_m(type_="array<int32>", required_elements=True)])]},
             '"required_elements" is for arrays and lists of texts'),
            ({**ns, "classes": [_cls("A"), _cls("B", [_m(type_="array<A>", element_min="1")])]},
             '"element_min" is for arrays and lists of numbers or texts'),
            ({**ns, "classes": [_cls(members=[_m(type_="string", required=True, min="1")])]},
             'members[0] (Value): "required" goes without saying beside a length rule'),
            ({**ns, "classes": [_cls(members=[_m(type_="bytes", required=True, range=["1", "2"])])]},
             "with a count rule it is for arrays and lists"),
            ({**ns, "classes": [_cls(members=[_m(required=True, min="0")])]},
             '(Value): "required" goes without saying'),
            ({**ns, "request_validation": "loose", "classes": [_cls()]},
             'request_validation: is "plain" or "patch"'),
            ({**ns, "classes": [_cls("A", derived={"name": "AByHand", "include": "app/a.h"}),
                                _cls("B", [_m("X")], base="AByHand")]},
             "class B: its base AByHand is written by hand over A of this file, so this file's "
             "header would include app/a.h, which includes this header again; declare B in a "
             "second schema file that imports this one"),
            ({**ns, "handwritten": [{"name": "H", "include": "app/h.h", "base": "A"}],
              "classes": [_cls("A"), _cls("B", [_m("X")], base="H")]},
             "class B: its base H is written by hand over A of this file"),
            ({**ns, "handwritten": [{"name": "E", "kind": "enum", "include": "e.h", "cpp": "common::E"}],
              "classes": [_cls()]}, '"cpp" \'common::E\' is no fully qualified C++ name'),
            ({**ns, "classes": [_cls(members=[_m(min="0", range=["0", "1"])])]},
             'either "min" or "range"'),
            ({**ns, "classes": [_cls(members=[_m(min="0.5")])]}, "is no integer"),
            ({**ns, "classes": [_cls(members=[_m(min="x")])]}, '"min" \'x\' is no number'),
            ({**ns, "classes": [_cls(members=[_m(type_="string", min="-1")])]}, "is not negative"),
            ({**ns, "classes": [_cls(members=[_m(range=["2", "1"])])]}, "from the lower bound"),
            ({**ns, "classes": [_cls(members=[_m(patch=False)])]}, '"patch" without a rule'),
            ({**ns, "classes": [_cls(members=[_m(type_="string", increment_min="1")])]},
             '"increment_min" is for numbers'),
            ({**ns, "classes": [_cls(members=[_m(type_="int32", json_text=True)])]},
             '"json_text" is for texts'),
            ({**ns, "classes": [_cls(members=[_m(secret=True)])]},
             'members[0] (Value): "secret" is for texts, bytes and arrays or lists of texts'),
            ({**ns, "classes": [_cls(members=[_m(type_="array<Thing>", secret=True)])]},
             '"secret" is for texts'),
            ({**ns, "classes": [_cls(validation="patch")]}, '"patch" validation is for requests'),
            ({**ns, "classes": [_cls(validation="loose")]}, '"validation" is "plain" or "patch"'),
            ({**ns, "classes": [_cls("B", [_m("X")], base="A"), _cls("A")]},
             "its base A is declared after it"),
            ({**ns, "classes": [_cls("A", [_m("X")], base="B"), _cls("B", base="A")]},
             "derives from itself"),
            ({**ns, "classes": [_cls("A", base="NotThere")]}, "unknown type NotThere"),
            ({**ns, "classes": [_cls("A.Inner"), _cls("A")]},
             "a nested class is declared after its outer class"),
            ({**ns, "classes": [_cls("Z.Inner")]}, "nested in a generated class of its file"),
            ({**ns, "classes": [_cls("B", [_m(type_="A.Inner")]), _cls("A"), _cls("A.Inner")]},
             "A.Inner is nested in a class declared later"),
            ({**ns, "classes": [_cls(members=[_m("Validate")])]}, "taken by the generated code"),
            ({**ns, "classes": [_cls(members=[_m("Identifier", "string")], base=req)]},
             "a base class has a member of this name"),
            ({**ns, "classes": [_cls(members=[_m("Ident", "string", key="id")], base=req)]},
             "a base class has the key 'id'"),
            ({**ns, "classes": [_cls("A"), _cls("B", [_m()], base="A")]},
             "a base class has a member of this name"),
            ({**ns, "classes": [_cls(members=[_m("A"), _m("B", key="a")])]}, "key 'a' declared twice"),
            ({**ns, "classes": [_cls(members=[_m("A"), _m("A", key="b")])]}, "member 'A' declared twice"),
            ({**ns, "classes": [_cls(members=[_m("Thing")])]}, "has the name of its class"),
            ({**ns, "classes": [_cls(pair=["Value", "Other"])]}, "pair: Other is no member"),
            ({**ns, "classes": [_cls(pair=["Value"])]}, '"pair" names two different members'),
            ({**ns, "classes": [_cls("A", [_m("X"), _m("Y")], pair=["X", "Y"]),
                                _cls("B", [_m("P"), _m("Q")], base="A", pair=["P", "Q"])]},
             "a base class has a pair of the same types"),
            ({**ns, "classes": [_cls(config=True, base="NetworkResponse")]},
             "a configuration class derives from NetworkMessageContent"),
            ({**ns, "classes": [_cls("A"), _cls("B", [_m("Z")], config=True, base="A")]},
             "derives only from configuration classes"),
            ({**ns, "classes": [_cls(config=True, validation="patch")]}, "validate plainly"),
            ({**ns, "classes": [_cls(members=[_m(increment_min="1")], config=True)]},
             "configuration classes have no patch check"),
            ({**ns, "classes": [_cls("ThingResponse", document=_doc("Thing"), base="NetworkConfigResponse")]},
             '"document" is for a configuration class whose base is NetworkConfigResponse'),
            ({**ns, "classes": [_cls("ThingResponse", document=_doc("Thing"), config=True)]},
             '"document" is for a configuration class whose base is NetworkConfigResponse'),
            ({**ns, "classes": [_cls("ThingRequest", document=_doc("Thing"), config=True,
                                     base="NetworkConfigRequest")]},
             '"document" is for a configuration class whose base is NetworkConfigResponse'),
            ({**ns, "classes": [_doc_cls("ThingConfig", "ThingConfig")]},
             'the class of a "document" has a name ending in "Response"'),
            ({**ns, "classes": [_doc_cls("OtherResponse", "Thing")]},
             '"document" \'Thing\': the class is named after the document'),
            ({**ns, "classes": [_doc_cls(service="player")]}, '"service" is "config" or "vkdaccount"'),
            ({**ns, "classes": [_doc_cls(public=1)]}, '"public" has the wrong type'),
            ({**ns, "classes": [_doc_cls(path="x")]}, 'document: unknown key(s) "path"'),
            ({**ns, "classes": [_doc_cls(derived={"name": "Extra", "include": "extra.h"})]},
             "has no hand-written derived class"),
            ({**ns, "classes": [_doc_cls(), _cls("ThingRequest")]}, "names declared twice: ThingRequest"),
            ({**ns, "classes": [_cls(key_constants={"STRAY": "stray"})]}, "upper case words ending in _ID"),
            ({**ns, "classes": [_cls(key_constants={"STRAY_ID": ""})]}, "STRAY_ID: a key is a non-empty"),
            ({**ns, "classes": [_cls(key_constants={"STRAY_ID": 1})]}, "STRAY_ID: a key is a non-empty"),
            ({**ns, "classes": [_cls(key_constants={"VALUE_ID": "other"})]},
             "key constant VALUE_ID is a member's constant"),
            ({**ns, "classes": [_cls(key_constants={"OLD_ID": "value"})]},
             "key constant OLD_ID: a member has the key 'value'"),
            ({**ns, "classes": [_cls(members=[_m(default="3")])]}, "does not fit int32"),
            ({**ns, "classes": [_cls(members=[_m(type_="uint8", default=256)])]}, "does not fit uint8"),
            ({**ns, "classes": [_cls(members=[_m(type_="bool", default=1)])]}, "does not fit bool"),
            ({**ns, "classes": [_cls(members=[_m(default=None)])]}, "can be absent"),
            ({**ns, "classes": [_cls("A", abstract=True), _cls("B", [_m("X", "A", default="new")])]},
             "A is abstract and has no derived class"),
            ({**ns, "classes": [_cls("A", derived={"name": "A2", "include": "a2.h"}), _cls("A2")]},
             "declared twice"),
            ({**ns, "classes": [_cls("NetworkResponse")]}, "is the name of a network base class"),
            ({**ns, "classes": [_cls(members=[_m(key='a"b')])]}, "a key is a non-empty text"),
            ({**ns, "classes": [_cls(members=[_m(constant="VALUE")])]}, "ending in _ID"),
            ({**ns, "classes": [_cls(members=[_m(rules={"min": "0"})])]}, 'unknown key(s) "rules"'),
            ({**ns, "handwritten": [{"name": "E", "kind": "enum", "include": "e.h", "base": "X"}],
              "classes": [_cls()]}, "an enumeration has no base"),
            ({**ns, "enums": [{"name": "E", "members": {"A": 0}}], "classes": [_cls()]},
             "enumerations have schema files of their own"),
        ]
        for data, message in cases:
            with self.subTest(message=message):
                code, err, _ = self.run_emitter(data)
                self.assertEqual(code, 1, err)
                self.assertIn(message, err)
                self.assertTrue(err.startswith("codegen: error: app/schema/main.json"), err)

    def prefill_file(self, members, element_members=None, **element):
        """A configuration element class over the enumeration Kind (A 0, B 2, C 5) and a table
        class with `members`."""
        self.write("lib/schema/kinds.json", {"namespace": "Enum.Lib", "enums": [
            {"name": "Kind", "members": {"A": 0, "B": 2, "C": 5}}]})
        return {"namespace": "App", "imports": ["lib/schema/kinds.json"],
                "handwritten": [{"name": "Hand", "kind": "enum", "include": "app/hand.h"}],
                "classes": [
                    _cls("KeyBase", [_m("Kind", "Kind"), _m("Manual", "Hand")], config=True),
                    _cls("Entry", element_members or [_m("Weight", "double")], config=True,
                         base="KeyBase", **element),
                    _cls("Tables", members, config=True)]}

    def test_prefilled_tables(self):
        code, err, out = self.run_emitter(self.prefill_file([
            _m("All", "array<Entry>", prefill={"key": "Kind", "values": "all"}),
            _m("Listed", "list<Entry>", prefill={"key": "Kind", "values": ["C", "C"], "refill_keys": True}),
            _m("Counted", "array<Entry>", prefill={"count": 12})]))
        self.assertEqual((code, err), (0, ""))
        source = self.read(out, "main.cpp")
        self.assertIn("constexpr ::Enum::Lib::Kind kld_keys_Tables_All[] = {\n"
                      "    ::Enum::Lib::Kind::A,\n    ::Enum::Lib::Kind::B,\n    ::Enum::Lib::Kind::C,\n};",
                      source)
        self.assertIn("    ::Enum::Lib::Kind::C,\n    ::Enum::Lib::Kind::C,\n};", source)
        make = "kld_msg::Prefilled<::App::Entry>(&::App::Entry::Kind, kld_keys_Tables_{})"
        self.assertIn(f"    All = {make.format('All')};", source)
        self.assertIn("    Counted = kld_msg::Prefilled<::App::Entry>(12);", source)
        assert_no_null = source[source.index("void Tables::AssertNoNull()"):]
        self.assertIn("// As the services refill it: key 0 in every slot, unlike the constructor.\n"
                      "    if (!All)\n        All = kld_msg::Prefilled<::App::Entry>(3);", assert_no_null)
        self.assertIn(f"    if (!Listed)\n        Listed = {make.format('Listed')};", assert_no_null)
        self.assertIn("        Counted = kld_msg::Prefilled<::App::Entry>(12);", assert_no_null)
        self.assertIn("void Entry::AssertNoNull() {\n    ::App::KeyBase::AssertNoNull();", source,
                      "a derived class completes its base first")

    def test_configuration_records_validate_their_children_by_default(self):
        rule = [_m("Weight", "double", min="0")]
        code, err, out = self.run_emitter({"namespace": "App", "classes": [
            _cls("Ruled", rule, config=True), _cls("Plain", [_m("Weight", "double")], config=True),
            _cls("Message", rule),
            _cls("Holder", [_m("One", "Ruled"), _m("Many", "array<Ruled>"),
                            _m("Off", "Ruled", validate=False), _m("Nothing", "array<Plain>")],
                 config=True),
            _cls("Sent", [_m("One", "Message")])]})
        self.assertEqual((code, err), (0, ""))
        source = self.read(out, "main.cpp")
        self.assertIn("bool Holder::ValidateOne(", source)
        self.assertIn("bool Holder::ValidateMany(", source)
        self.assertNotIn("ValidateOff", source)
        self.assertNotIn("ValidateNothing", source, "a child class without rules costs no code")
        self.assertNotIn("Sent::Validate", source, "message classes keep the explicit key")

    def test_members_with_underscores(self):
        for name, ok in (("A_B2", True), ("a_1_b", True), ("A__B", False), ("A_", False),
                         ("_A", False)):
            with self.subTest(name=name):
                code, err, _ = self.run_emitter({"namespace": "App", "classes": [
                    _cls(members=[_m(name, key="k")])]})
                self.assertEqual(code, 0 if ok else 1, err)

    def test_rejects_broken_prefills(self):
        keyed = {"key": "Kind", "values": ["A"]}
        cases = [
            ([_m("V", "array<int32>", prefill={"count": 1})],
             "member V: \"prefill\" is for arrays and lists of configuration classes"),
            ([_m("V", "Entry", prefill={"count": 1})], "is for arrays and lists of configuration"),
            ([_m("V", "array<Entry>", prefill={"key": "Weight", "values": ["A"]})],
             '"prefill": Weight is no enumeration member of Entry'),
            ([_m("V", "array<Entry>", prefill={"key": "Nope", "values": ["A"]})],
             '"prefill": Nope is no enumeration member of Entry'),
            ([_m("V", "array<Entry>", prefill={"key": "Manual", "values": ["A"]})],
             "the members of Hand, written by hand, are unknown"),
            ([_m("V", "array<Entry>", prefill={"key": "Kind", "values": ["A", "D"]})],
             '"prefill": D is no member of Kind'),
            ([_m("V", "array<Entry>", prefill={"key": "Kind", "values": []})],
             "members[0] (V): \"prefill\": the list of values is empty"),
            ([_m("V", "array<Entry>", prefill={"key": "Kind", "values": "every"})],
             '"values" is a list of members or "all"'),
            ([_m("V", "array<Entry>", prefill={"count": 0})], "(V): \"prefill\": count 0 is below 1"),
            ([_m("V", "array<Entry>", prefill={"count": 2, **keyed})],
             '(V): a "prefill" has either "count" or "key" and "values"'),
            ([_m("V", "array<Entry>", prefill={"key": "Kind"})], 'a "prefill" has "count", or'),
            ([_m("V", "array<Entry>", prefill=keyed, default=None)],
             '(V): either "prefill" or "default"'),
            ([_m("V", "array<Entry>", prefill={"count": 2}, default="empty")],
             '(V): either "prefill" or "default"'),
        ]
        for members, message in cases:
            with self.subTest(message=message):
                code, err, _ = self.run_emitter(self.prefill_file(members))
                self.assertEqual(code, 1, err)
                self.assertIn(message, err)
                self.assertTrue(err.startswith("codegen: error: app/schema/main.json"), err)
        code, err, _ = self.run_emitter(self.prefill_file(
            [_m("V", "array<Entry>", prefill={"count": 2})], abstract=True))
        self.assertIn("\"prefill\": Entry is abstract", err)
        data = self.prefill_file([])
        data["classes"].append(_cls("Sent", [_m("V", "array<Entry>", prefill={"count": 2})]))
        code, err, _ = self.run_emitter(data)
        self.assertIn("member V: \"prefill\" is for members of configuration classes", err)

    def test_a_message_schema_lives_in_a_schema_folder(self):
        code, err, _ = self.run_emitter({"namespace": "App", "classes": [_cls()]},
                                        rel="app/main.json")
        self.assertEqual(code, 1)
        self.assertIn('lives in a folder named "schema"', err)


if __name__ == "__main__":
    unittest.main()
