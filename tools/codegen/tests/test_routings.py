"""The routings section and its emitter: errors that name file and place, derived routes and
paths, and what the generated class declares."""

import glob
import json
import os
import tempfile
import unittest

from codegen import schema
from codegen.emitters import routings

SOURCE_DIR = os.environ.get("KLD_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", "..", ".."))


def _routing(**fields):
    r = {"class": "ShopRouting", "name": "Shop", "has_events": False, "calls": [
        {"name": "GetItem", "method": "GET", "argument": "id", "result": "one", "response": "Item"}]}
    r.update(fields)
    return r


class _Args:
    def __init__(self, root, paths, out, index=None):
        self.source_root, self.schema, self.out_dir, self.depfile, self.index = \
            root, paths, out, None, index


class RoutingSchemaTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.root = self.dir.name
        os.makedirs(os.path.join(self.root, "svc", "schema"))
        status = os.path.join(self.root, "network", "core", "status")
        os.makedirs(status)
        with open(os.path.join(status, "request_status_code.h"), "w") as f:
            f.write("enum class RequestStatusCode : std::int16_t {\n    HttpOK = 200,\n"
                    "    HttpNotFound = 404,  // note\n    NotFound = 704,\n};\n")
        self.write("svc/schema/messages.json", {"namespace": "Message.Shop", "classes": [
            {"name": "Item", "base": "NetworkResponse", "members": []},
            {"name": "ItemRequest", "base": "NetworkRequest", "members": []}]})

    def write(self, rel, data):
        path = os.path.join(self.root, rel)
        with open(path, "w", encoding="utf-8") as f:
            f.write(data if isinstance(data, str) else json.dumps(data))
        return path

    def routing_file(self, *items, imports=("svc/schema/messages.json",)):
        return self.write("svc/schema/shop_routing.json", {
            "namespace": "Network.Routing", "imports": list(imports), "routings": list(items)})

    def emit(self, path, index=None):
        return routings.emit(_Args(self.root, [path], os.path.join(self.root, "out"), index))

    def test_loader_errors_name_file_and_place(self):
        call = {"name": "GetItem", "method": "GET"}
        cases = [
            (_routing(colour=1), 'routing ShopRouting: unknown key(s) "colour"'),
            (_routing(calls=[{**call, "colour": 1}]), 'calls[0] (GetItem): unknown key(s) "colour"'),
            (_routing(calls=[call, call]), "calls[1] (GetItem): a duplicate call"),
            (_routing(calls=[{**call, "options": [{"name": "n", "key": "n", "type": "float"}]}]),
             "options[0] (n): unknown option type 'float'"),
            (_routing(calls=[{**call, "method": "PUT"}]), "unknown method 'PUT'"),
            (_routing(calls=[{**call, "argument": "list"}]), "unknown argument kind 'list'"),
            (_routing(calls=[{**call, "token": "basic"}]), "unknown token kind 'basic'"),
            (_routing(calls=[{**call, "result": "one"}]), '"response" names R'),
            (_routing(calls=[{**call, "argument": "request"}]), '"request" names the type'),
            (_routing(calls=[{**call, "log_request": False}]), '"log_request" without a body'),
            (_routing(calls=[{**call, "validate_version": False}]), '"validate_version" without'),
            (_routing(calls=[{**call, "options": [{"name": "n", "key": "n", "type": "bool",
                                                   "default": 1}]}]), "does not fit the type bool"),
            (_routing(**{"class": "Shop"}), 'ends in "Routing"'),
            (_routing(holders=[{"name": "Item", "constants": {"owned": "x"}}]),
             "holder Item: constant owned"),
        ]
        for item, message in cases:
            with self.subTest(message=message):
                path = self.routing_file(item)
                with self.assertRaises(schema.SchemaError) as caught:
                    schema.load(path, self.root)
                self.assertIn(message, str(caught.exception))
                self.assertTrue(str(caught.exception).startswith("svc/schema/shop_routing.json: "))

    def test_resolution_errors_name_file_and_place(self):
        cases = [
            (_routing(calls=[{"name": "GetItem", "method": "GET", "result": "one",
                              "response": "Missing"}]), "GetItem): response: unknown type Missing"),
            (_routing(calls=[{"name": "Put", "method": "POST", "argument": "request",
                              "request": "Nope"}]), "Put): request: unknown type Nope"),
            (_routing(calls=[{"name": "Del", "method": "DELETE", "expected": ["NoSuchCode"]}]),
             "Del): unknown RequestStatusCode name NoSuchCode"),
        ]
        for item, message in cases:
            with self.subTest(message=message):
                path = self.routing_file(item)
                with self.assertRaises(schema.SchemaError) as caught:
                    self.emit(path)
                self.assertIn(message, str(caught.exception))
                self.assertTrue(str(caught.exception).startswith("svc/schema/shop_routing.json: "))

    def test_route_paths_and_generated_members(self):
        path = self.routing_file(_routing(
            holders=[{"name": "Item", "constants": {"OWNED_TYPE": "Ab1-"}}, {"name": "Tag", "constants": {}}],
            calls=[{"name": "GetItem", "method": "GET", "argument": "ids", "result": "many",
                    "response": "Item", "expected": ["HttpNotFound", "NotFound"],
                    "options": [{"name": "withPrice", "key": "withprice", "type": "bool",
                                 "default": False}]},
                   {"name": "Buy", "method": "POST", "argument": "request", "request": "ItemRequest",
                    "token": "none", "log_request": False},
                   {"name": "Ping", "method": "GET"}]))
        (r,) = schema.load(path, self.root).section("routings")
        self.assertEqual(r.route, "api/shop")
        self.assertEqual([c.path for c in r.calls], ["/getitem/", "/buy", "/ping"])
        out = self.emit(path)
        header = out[os.path.join(self.root, "out", "shop_routing.h")]
        source = out[os.path.join(self.root, "out", "shop_routing.cpp")]
        self.assertIn('static constexpr std::string_view kRoute = "api/shop";', header)
        self.assertIn('static constexpr std::string_view OWNED_TYPE = "Ab1-";', header)
        self.assertIn("struct Tag {};", header)
        self.assertIn('"GetItem", "Buy", "Ping"', header)
        self.assertIn("bool withPrice = false", header)
        self.assertIn("template <engine::CollectionOf<std::optional<std::string>> C>", header)
        self.assertIn("static std::string SerializeGetItemOptions(bool withPrice);", header)
        self.assertNotIn("SerializeBuyOptions", header)
        self.assertIn("{RequestStatusCode::HttpNotFound, RequestStatusCode::NotFound}", source)
        self.assertIn('{"Buy", "POST", "/buy", TokenKind::None, {}, false, true, true}', source)

    def test_hand_written_and_builtin_classes_resolve(self):
        path = self.write("svc/schema/shop_routing.json", {
            "namespace": "Network.Routing",
            "handwritten": [{"name": "Wire", "include": "svc/wire.h", "base": "NetworkResponse"}],
            "routings": [_routing(calls=[
                {"name": "GetWire", "method": "GET", "result": "one", "response": "Wire"},
                {"name": "GetBase", "method": "GET", "result": "many",
                 "response": "NetworkDatabaseResponse"}])]})
        header = self.emit(path)[os.path.join(self.root, "out", "shop_routing.h")]
        self.assertIn('#include "svc/wire.h"', header)
        self.assertIn("engine::One<::Network::Routing::Wire>", header)
        self.assertIn("engine::Many<::network::core::message::NetworkDatabaseResponse>", header)

    def test_index_registers_every_class(self):
        path = self.routing_file(_routing())
        out = self.emit(path, index="all_routings.h")
        source = out[os.path.join(self.root, "out", "all_routings.cpp")]
        self.assertIn('#include "svc/all_routings.h"', source)
        self.assertIn("RoutingServices::Register(ShopRouting::kName", source)

    def test_repository_routing_schemas_load(self):
        paths = glob.glob(os.path.join(SOURCE_DIR, "network", "routing", "services", "schema", "*.json"))
        names = sorted(r.service for p in paths for r in schema.load(p, SOURCE_DIR).section("routings"))
        self.assertEqual(len(names), 22)
        self.assertEqual(len(set(names)), 22)


if __name__ == "__main__":
    unittest.main()
