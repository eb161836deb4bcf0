"""Configuration document accessors: per message schema with "document" classes one header and one
source, <stem>_document.h and <stem>_document.cpp beside the message files (and a depfile).

For every class of the file's "classes" section that carries a "document" (schema.parse_classes),
named <Document>Response with its request twin <Document>Request, the header declares in the
class's namespace:
    the accessor value class <Document>, final, deriving from
        network::config::framework::ConfigDocument<<Document>, <Document>Request,
        <Document>Response>, which gives the static operations (Get, Request, Reload,
        ReloadRequest, Clear, the variant table, GetMethod and SetMethod);
    its document constants: DOCUMENT_NAME; CACHE_NAME, "Config." or "VKDAccount." followed by the
        document name; TIMING_SCOPE, "Get" + name + "Response"; PATH, "/getconfig/" + name;
        SERVICE; IS_PUBLIC; LOG_RESPONSE_CONTENT;
    its members Identifier (an empty text), ABTags (absent) and Timestamp (the UTC time the value
        was made), then the response's own members in its order, all absent or zero in a fresh
        value;
    FromResponse(response) and ToResponse(), which copy every member by reference, so a value
        and the response it was made from share their sections;
    the picker class <Document>Extensions with the function template <Document>(record): the
        document out of a Swizzle holding exactly one std::shared_ptr<const <Document>>, or a bare
        value given back (a record holding two does not compile);
and, at global scope, the template's explicit instantiation declaration; the source holds the
instantiation, so the template's code is compiled once per document. The header includes the
message header; the library that compiles these files depends on network_config_framework, so
document accessors live above the message classes.
"""

import os

from .. import cpp, model
from ..schema import SchemaError

_FRAMEWORK = "::network::config::framework"
_SERVICES = {"config": ("Config", "Config."), "vkdaccount": ("VKDAccount", "VKDAccount.")}
# Names the accessor value class declares or inherits; a document member may not take them.
_TAKEN = frozenset({
    "Identifier", "ABTags", "Timestamp", "FromResponse", "ToResponse", "Get", "Request", "Reload",
    "ReloadRequest", "Clear", "GetResponseFromValue", "GetValueFromResponse",
    "GetTimestampFromValue", "GetMethod", "SetMethod", "Value", "Variants", "GetConfigAsync",
    "VariantCache", "ValuePtr", "Result", "ResponseResult", "Tags", "GetConfigResponse",
    "SetConfigRequest", "DocumentRequest", "NameResult", "RequestStatus", "DOCUMENT_NAME",
    "CACHE_NAME", "TIMING_SCOPE", "PATH", "SERVICE", "IS_PUBLIC", "LOG_RESPONSE_CONTENT",
    "BACKGROUND_UPDATE_INTERVAL_MINUTES", "ConfigDocument", "RequestType", "ResponseType",
})


def add_arguments(parser):
    parser.add_argument("--schema", required=True, help="the message schema file")
    parser.add_argument("--out-dir", required=True, help="directory of the generated files")
    parser.add_argument("--depfile", help="write the schema files read, for the build tool")


def outputs(stem):
    return stem + "_document.h", stem + "_document.cpp"


def emit(args):
    universe = model.Universe(args.source_root)
    scope = universe.load(args.schema)
    plans = [DocumentPlan(scope, c) for c in scope.file.classes if c.document is not None]
    if not plans:
        raise SchemaError(f'{scope.file.source}: no class with a "document"')
    header_name, source_name = outputs(scope.file.stem)
    include = scope.header[: -len(".h")] + "_document.h"
    header_path = os.path.join(args.out_dir, header_name)
    source_path = os.path.join(args.out_dir, source_name)
    out = {header_path: header(scope, plans), source_path: source(scope, plans, include)}
    if args.depfile:
        deps = " ".join(p.replace(" ", "\\ ") for p in universe.paths())
        out[args.depfile] = f"{header_path} {source_path}: {deps}\n"
    return out


class DocumentPlan:
    """One document: its response class, its members resolved and its names checked."""

    def __init__(self, scope, definition):
        self.scope, self.d = scope, definition
        self.document = definition.document
        self.name = self.document.name
        self.where = f"class {definition.name}"
        self.info = scope.own[definition.name]
        self.namespace = self.info.namespace.replace(".", "::")
        self.cpp = f"::{self.namespace}::{self.name}"
        self.response = f"::{self.namespace}::{self.name}Response"
        self.request = f"::{self.namespace}::{self.name}Request"
        self.members = []
        for m in definition.members:
            if m.name in _TAKEN or m.name == self.name:
                raise scope.error(self.where, f"member {m.name}: the accessor {self.name} "
                                              "declares this name")
            self.members.append((m, scope.resolve_type(m.type, f"{self.where}: member {m.name}")))
        self.service, prefix = _SERVICES[self.document.service]
        self.cache_name = prefix + self.name

    @property
    def base(self):
        return f"{_FRAMEWORK}::ConfigDocument<{self.cpp}, {self.request}, {self.response}>"


def _text(s):
    return cpp.string_literal(s)


def header(scope, plans):
    f = scope.file
    lines = cpp.banner([f.source]) + ["#pragma once",
                                      "// The configuration document accessors of this schema.", "",
                                      "#include <memory>", "#include <optional>", "#include <string>",
                                      "#include <string_view>", "",
                                      '#include "network/config/framework/config_document.h"',
                                      f'#include "{scope.header}"']
    for p in plans:
        lines += ["", cpp.open_namespace(p.namespace), ""]
        lines += _value_class(p)
        lines += [""] + _picker(p)
        lines += ["", cpp.close_namespace(p.namespace)]
    lines.append("")
    for p in plans:
        lines.append(f"extern template class {p.base};")
    lines.append("")
    return "\n".join(lines)


def _value_class(p):
    d = p.document
    lines = cpp.comment(f"The {p.name} document: a fetched value and, through its static operations, "
                        "the document's variants.")
    lines += [f"class {p.name} final : public {p.base} {{", "public:"]
    constants = [("std::string_view", "DOCUMENT_NAME", _text(p.name)),
                 ("std::string_view", "CACHE_NAME", _text(p.cache_name)),
                 ("std::string_view", "TIMING_SCOPE", _text(f"Get{p.name}Response")),
                 ("std::string_view", "PATH", _text(f"/getconfig/{p.name}")),
                 (f"{_FRAMEWORK}::ConfigService", "SERVICE", f"{_FRAMEWORK}::ConfigService::{p.service}"),
                 ("bool", "IS_PUBLIC", "true" if d.public else "false"),
                 ("bool", "LOG_RESPONSE_CONTENT", "true" if d.log_content else "false")]
    lines += [f"    static constexpr {t} {n} = {v};" for t, n, v in constants]
    lines += ["",
              "    std::optional<std::string> Identifier = std::string();",
              "    ::common::reflection::Array<std::optional<std::string>> ABTags;",
              "    ::platform::time::DateTime Timestamp = ::platform::time::DateTime::UtcNow();"]
    for m, t in p.members:
        if m.doc:
            lines += cpp.comment(m.doc, "    ")
        init = ""
        if t.number:
            init = " = 0"
        elif t.kind == "bool":
            init = " = false"
        elif t.kind == "enum":
            init = "{}"
        lines.append(f"    {t.storage()} {m.name}{init};")
    lines += ["",
              "    // The value of a response and the response of this value; both share the sections.",
              f"    static std::shared_ptr<{p.name}> FromResponse(const {p.name}Response& response);",
              f"    std::shared_ptr<{p.name}Response> ToResponse() const;",
              "};"]
    return lines


def _picker(p):
    ext = f"{p.name}Extensions"
    lines = cpp.comment(f"The {p.name} document out of a record of combined results.")
    lines += [f"class {ext} {{", "public:",
              f"    using Document = std::shared_ptr<const {p.cpp}>;", "",
              f"    {ext}() = delete;", "",
              "    template <class... Ts>",
              f"        requires {_FRAMEWORK}::HeldOnce<Document, Ts...>",
              f"    static Document {p.name}(const ::common::swizzle::Swizzle<Ts...>& values) {{",
              f"        return {_FRAMEWORK}::PickOne<Document>(values);",
              "    }",
              f"    static Document {p.name}(Document value) {{ return value; }}",
              "};"]
    return lines


def source(scope, plans, include):
    f = scope.file
    lines = cpp.banner([f.source]) + [f'#include "{include}"', ""]
    for p in plans:
        lines.append(f"template class {p.base};")
    for p in plans:
        copied = ["Identifier", "ABTags", "Timestamp"] + [m.name for m, _ in p.members]
        lines += ["", cpp.open_namespace(p.namespace), "",
                  f"std::shared_ptr<{p.name}> {p.name}::FromResponse(const {p.name}Response& response) {{",
                  f"    auto value = std::make_shared<{p.name}>();"]
        lines += [f"    value->{n} = response.{n};" for n in copied]
        lines += ["    return value;", "}", "",
                  f"std::shared_ptr<{p.name}Response> {p.name}::ToResponse() const {{",
                  f"    auto response = std::make_shared<{p.name}Response>();"]
        lines += [f"    response->{n} = {n};" for n in copied]
        lines += ["    return response;", "}", "", cpp.close_namespace(p.namespace)]
    lines.append("")
    return "\n".join(lines)
