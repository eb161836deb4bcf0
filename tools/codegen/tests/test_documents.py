"""The document emitter: what the accessor of a document declares, and the schemas it refuses."""

import json
import os
import tempfile
import unittest

from codegen import schema
from codegen.emitters import documents


class _Args:
    def __init__(self, root, path, out):
        self.source_root, self.schema, self.out_dir, self.depfile = root, path, out, None


def _response(name="Thing", members=None, **document):
    return {"name": f"{name}Response", "config": True, "base": "NetworkConfigResponse",
            "document": {"name": name, "service": "config", **document},
            "members": members if members is not None else [
                {"name": "Main", "key": "main", "type": "ThingValues", "required": True},
                {"name": "Days", "key": "days", "type": "array<uint32>"},
                {"name": "Rate", "key": "rate", "type": "double"}]}


class DocumentEmitterTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.root = self.dir.name
        os.makedirs(os.path.join(self.root, "cfg", "schema"))

    def emit(self, *classes):
        path = os.path.join(self.root, "cfg", "schema", "things.json")
        section = {"name": "ThingValues", "config": True, "members": [
            {"name": "Limit", "key": "limit", "type": "int32"}]}
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"namespace": "Config", "classes": [section, *classes]}, f)
        out = documents.emit(_Args(self.root, path, os.path.join(self.root, "out")))
        return {os.path.basename(p): text for p, text in out.items()}

    def test_a_pair_of_the_response_is_not_the_accessor_value_s(self):
        paired = _response(members=[
            {"name": "ThingValues", "key": "values", "type": "ThingValues"},
            {"name": "Rate", "key": "rate", "type": "double"}])
        paired["pair"] = ["Rate", "ThingValues"]
        header = self.emit(paired)["things_document.h"]
        self.assertIn("std::shared_ptr<::Config::ThingValues> ThingValues;", header)
        self.assertNotIn("Pair", header)

    def test_the_accessor_of_a_document(self):
        files = self.emit(_response())
        self.assertEqual(sorted(files), ["things_document.cpp", "things_document.h"])
        header, source = files["things_document.h"], files["things_document.cpp"]
        for line in [
            '#include "cfg/things.h"',
            "class Thing final : public ::network::config::framework::ConfigDocument<::Config::Thing, "
            "::Config::ThingRequest, ::Config::ThingResponse> {",
            'static constexpr std::string_view DOCUMENT_NAME = "Thing";',
            'static constexpr std::string_view CACHE_NAME = "Config.Thing";',
            'static constexpr std::string_view TIMING_SCOPE = "GetThingResponse";',
            'static constexpr std::string_view PATH = "/getconfig/Thing";',
            "static constexpr ::network::config::framework::ConfigService SERVICE = "
            "::network::config::framework::ConfigService::Config;",
            "static constexpr bool IS_PUBLIC = false;",
            "static constexpr bool LOG_RESPONSE_CONTENT = true;",
            "std::shared_ptr<::Config::ThingValues> Main;",
            "::common::reflection::Array<std::uint32_t> Days;",
            "double Rate = 0;",
            "class ThingExtensions {",
            "static Document Thing(const ::common::swizzle::Swizzle<Ts...>& values) {",
            "requires ::network::config::framework::HeldOnce<Document, Ts...>",
            "static Document Thing(Document value) { return value; }",
            "extern template class ::network::config::framework::ConfigDocument<::Config::Thing, "
            "::Config::ThingRequest, ::Config::ThingResponse>;",
        ]:
            with self.subTest(line=line):
                self.assertIn(line, header)
        # The members in order, after the three of every document.
        order = [header.index(n) for n in (" Identifier =", " ABTags;", " Timestamp =", " Main;",
                                           " Days;", " Rate =")]
        self.assertEqual(order, sorted(order))
        self.assertIn('#include "cfg/things_document.h"', source)
        self.assertIn("template class ::network::config::framework::ConfigDocument<", source)
        for name in ("Identifier", "ABTags", "Timestamp", "Main", "Days", "Rate"):
            with self.subTest(copied=name):
                self.assertIn(f"value->{name} = response.{name};", source)
                self.assertIn(f"response->{name} = {name};", source)

    def test_the_account_service_and_the_flags(self):
        header = self.emit(_response(service="vkdaccount", public=True, log_content=False))[
            "things_document.h"]
        self.assertIn('CACHE_NAME = "VKDAccount.Thing";', header)
        self.assertIn("ConfigService::VKDAccount;", header)
        self.assertIn("IS_PUBLIC = true;", header)
        self.assertIn("LOG_RESPONSE_CONTENT = false;", header)

    def test_refuses_names_the_accessor_declares(self):
        for name in ("Get", "Request", "Value", "Clear", "FromResponse", "PATH", "Thing"):
            with self.subTest(name=name):
                with self.assertRaisesRegex(schema.SchemaError,
                                            f"member {name}: the accessor Thing declares this name"):
                    self.emit(_response(members=[{"name": name, "key": "x", "type": "int32"}]))

    def test_a_schema_without_documents_is_refused(self):
        with self.assertRaisesRegex(schema.SchemaError, 'no class with a "document"'):
            self.emit()


if __name__ == "__main__":
    unittest.main()
