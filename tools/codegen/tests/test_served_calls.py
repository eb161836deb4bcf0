"""The served-call table's emitter: one row per call of the routing tests' feature routing, with each
argument, result and token kind, the options and expected codes, and the index over the schemas."""

import os
import re
import tempfile
import unittest

from codegen.emitters import served_calls
from codegen.schema import SchemaError

SOURCE_DIR = os.environ.get("KLD_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", "..", ".."))
FEATURE = "network/routing/services/feature/schema/feature_routing.json"


class _Args:
    def __init__(self, root, paths, out, name="served_calls", depfile=None):
        self.source_root, self.schema, self.out_dir, self.name, self.depfile = root, paths, out, name, depfile
        self.include_dir = "tools/local_service/calls"


class ServedCallsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.out = self.dir.name

    def emit(self, schemas, **kwargs):
        return served_calls.emit(_Args(SOURCE_DIR, [os.path.join(SOURCE_DIR, s) for s in schemas], self.out, **kwargs))

    def rows(self, source):
        """Each row's fields as written, by call name."""
        rows = {}
        for body in re.findall(r"    \{\n(.*?)\n    \},", source, re.S):
            fields = [f.strip() for f in " ".join(body.split()).split(", ")]
            rows[fields[2].strip('"')] = fields
        return rows

    def test_each_kind_of_the_feature_routing_has_its_row(self):
        out = self.emit([FEATURE])
        source = out[os.path.join(self.out, "feature_routing_calls.cpp")]
        rows = self.rows(source)
        self.assertEqual(list(rows), ["GetMany", "GetOneByIds", "DeleteIds", "GetById", "ListById", "SetMany",
                                      "PostMany", "PostOne", "QueryMany", "DeleteWithBody", "RefreshOne", "Touch",
                                      "Ping", "GetAll", "GetBase", "GetSecret"])
        sample = "&world::kMessageClass<::Feature::Routing::SampleResponse>"
        request = "&world::kMessageClass<::Feature::Routing::SampleRequest>"
        cases = {
            # name: (method, path, argument, result, token, expected, options, request, response)
            "GetMany": ("GET", "/api/feature/getmany", "Ids", "Many", "Bearer", "{}", "kFeatureRoutingGetManyOptions",
                        "nullptr", sample),
            "DeleteIds": ("DELETE", "/api/feature/deleteids", "Ids", "Status", "Bearer",
                          "kFeatureRoutingDeleteIdsExpected", "{}", "nullptr", "nullptr"),
            "GetById": ("GET", "/api/feature/getbyid", "Id", "One", "Bearer", "{}", "kFeatureRoutingGetByIdOptions",
                        "nullptr", sample),
            "SetMany": ("PATCH", "/api/feature/setmany", "Requests", "Many", "Bearer", "{}", "{}", request, sample),
            "PostOne": ("POST", "/api/feature/postone", "Request", "One", "None", "{}", "{}", request, sample),
            "RefreshOne": ("POST", "/api/feature/refreshone", "Request", "One", "Refresh", "{}", "{}", request, sample),
            "Touch": ("POST", "/api/feature/touch", "None", "Status", "Bearer", "{}", "{}", "nullptr", "nullptr"),
            "GetBase": ("GET", "/api/feature/getbase", "None", "One", "Bearer", "{}", "{}", "nullptr",
                        "&world::kMessageClass<::network::core::message::NetworkResponse>"),
        }
        for name, (method, path, argument, result, token, expected, options, req, resp) in cases.items():
            with self.subTest(call=name):
                fields = rows[name]
                self.assertEqual(fields[:5], ['"FeatureRouting"', '"Feature"', f'"{name}"', f'"{method}"', f'"{path}"'])
                self.assertEqual(fields[5:], [f"ArgumentKind::{argument}", f"ResultKind::{result}",
                                              f"TokenKind::{token}", expected, options, req, resp])
        self.assertIn('constexpr OptionDesc kFeatureRoutingGetManyOptions[] = {{"includedetails", OptionType::Flag}, '
                      '{"withhistory", OptionType::Flag}, {"limit", OptionType::Integer}, '
                      '{"search", OptionType::Text}};', source)
        self.assertIn("constexpr RequestStatusCode kFeatureRoutingDeleteIdsExpected[] = {RequestStatusCode::HttpNotFound, "
                      "RequestStatusCode::HttpConflict, RequestStatusCode::OK};", source)
        self.assertIn('#include "network/routing/services/feature/feature_messages.h"', source)
        self.assertIn('#include "network/core/message/network_response.h"', source)

    def test_the_index_names_every_routing_and_the_header_declares_them(self):
        schemas = [FEATURE, "network/routing/services/schema/event_routing.json",
                   "network/routing/services/schema/team_routing.json"]
        out = self.emit(schemas, name="some_calls", depfile=os.path.join(self.out, "some.d"))
        header = out[os.path.join(self.out, "some_calls.h")]
        index = out[os.path.join(self.out, "some_calls.cpp")]
        self.assertIn("std::span<const ServedCall> SomeCalls();", header)
        for routing in ("FeatureRouting", "EventRouting", "TeamRouting"):
            self.assertIn(f"std::span<const ServedCall> {routing}Calls();", header)
            self.assertIn(f"for (const ServedCall& row : {routing}Calls()) all.push_back(row);", index)
        self.assertLess(index.index("FeatureRoutingCalls"), index.index("TeamRoutingCalls"))
        self.assertIn('#include "tools/local_service/calls/some_calls.h"', index)
        # A routing without calls has no rows, and its function answers none.
        event = out[os.path.join(self.out, "event_routing_calls.cpp")]
        self.assertNotIn("Rows[]", event)
        self.assertIn("std::span<const ServedCall> EventRoutingCalls() { return {}; }", event)
        # The depfile names the header first, then the other outputs, and the message schemas the
        # routings import.
        depfile = out[os.path.join(self.out, "some.d")]
        self.assertTrue(depfile.startswith(os.path.join(self.out, "some_calls.h") + " "))
        self.assertIn(os.path.join(self.out, "event_routing_calls.cpp"), depfile.split(":")[0])
        self.assertIn("network/messages/team/schema/team.json", depfile)

    def test_a_schema_without_routings_is_refused(self):
        with self.assertRaises(SchemaError) as caught:
            self.emit(["network/routing/services/feature/schema/feature_messages.json"])
        self.assertIn('no "routings" section', str(caught.exception))


if __name__ == "__main__":
    unittest.main()
