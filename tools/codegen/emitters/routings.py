"""Routing classes: per schema file of a "routings" section (schema.parse_routings) one header and
one source (and a depfile for the build); with --index, one header and source over all schemas
whose RegisterRoutingServices() registers every class with RoutingServices.

For every routing the header declares, in network::routing, the class over
RoutingFrame<Class> (network/routing/frame/routing_frame.h) with
    kClassName, kName, kRoute ("api/" + the name in lower case) and kHasEvents;
    the owned-type holders as nested structs of std::string_view constants;
    CALL_NAMES, the calls in declaration order;
    the three public constructors;
    per call X: the overloads X (for ids and requests: the array, any collection, one element),
        the private static SendXAsync, one call into the engine (call_engine.h) with the call's
        constant CallDesc, and, for calls with options, the private static SerializeXOptions.
The array and collection overloads copy the caller's list when the request is sent.
"""

import os
import re

from .. import cpp, model, naming
from ..schema import NO_DEFAULT, SchemaError

_STATUS_HEADER = "network/core/status/request_status_code.h"
_IDS = "std::optional<std::string>"
_OPTION_TYPES = {"bool": "bool", "int32": "std::int32_t", "text": "std::optional<std::string>"}
_OPTION_WRITERS = {"bool": "Flag", "int32": "Integer", "text": "Text"}
_TOKENS = {"bearer": "Bearer", "none": "None", "refresh": "Refresh"}


def add_arguments(parser):
    parser.add_argument("--schema", required=True, nargs="+", help="the schema file(s)")
    parser.add_argument("--out-dir", required=True, help="directory of the generated files")
    parser.add_argument("--depfile", help="write the files read, for the build tool")
    parser.add_argument("--index", help="write this index header (and its source) over all schemas")


def emit(args):
    universe = model.Universe(args.source_root)
    scopes = [universe.load(s) for s in args.schema]
    for scope in scopes:
        if not scope.file.section("routings"):
            raise SchemaError(f'{scope.file.source}: no "routings" section')
        for section in ("enums", "classes"):
            if scope.file.section(section):
                raise SchemaError(f"{scope.file.source}: a routing schema declares no {section}")
    if args.index:
        return _index(args, scopes)
    if len(scopes) != 1:
        raise SchemaError("one schema file per run without --index")
    scope = scopes[0]
    if scope.header is None:
        raise SchemaError(f'{scope.file.source}: a routing schema lives in a folder named "schema"')
    status_path = os.path.join(universe.source_root, _STATUS_HEADER)
    statuses = status_names(status_path)
    plans = [RoutingPlan(scope, r, statuses) for r in scope.file.section("routings")]
    stem = scope.file.stem
    header_path = os.path.join(args.out_dir, stem + ".h")
    source_path = os.path.join(args.out_dir, stem + ".cpp")
    out = {header_path: header(scope, plans), source_path: source(scope, plans)}
    if args.depfile:
        deps = " ".join(p.replace(" ", "\\ ") for p in universe.paths() + [os.path.abspath(status_path)])
        out[args.depfile] = f"{header_path} {source_path}: {deps}\n"
    return out


def status_names(path):
    """The member names of RequestStatusCode, read from its header."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise SchemaError(f"{path}: {e.strerror}") from None
    body = re.search(r"enum class RequestStatusCode\b[^{]*\{(.*?)\};", text, re.S)
    if not body:
        raise SchemaError(f"{path}: no RequestStatusCode")
    return frozenset(re.findall(r"^\s*([A-Za-z][A-Za-z0-9]*)\s*=", body.group(1), re.M))


class CallPlan:
    def __init__(self, scope, routing, call, statuses):
        self.c = call
        where = f"routing {routing.name}: {call.where.split(': ', 1)[1]}"
        self.request = self._class(scope, call.request, f"{where}: request")
        self.response = self._class(scope, call.response, f"{where}: response")
        for code in call.expected:
            if code not in statuses:
                raise scope.error(where, f"unknown RequestStatusCode name {code}")

    @staticmethod
    def _class(scope, name, where):
        if name is None:
            return None
        info = scope.lookup(name, where)
        if not isinstance(info, model.ClassInfo):
            raise scope.error(where, f"{name} is no class")
        return info.record_target()

    @property
    def name(self):
        return self.c.name

    def result(self):
        kind = self.c.result
        if kind == "status":
            return "engine::StatusOnly"
        return f"engine::{'One' if kind == 'one' else 'Many'}<{self.response.cpp}>"

    def returns(self):
        return f"std::shared_ptr<{self.result()}::Request>"

    def option_params(self, defaults):
        out = []
        for o in self.c.options:
            text = f"{_OPTION_TYPES[o.type]} {o.name}"
            if defaults and o.default is not NO_DEFAULT:
                text += " = " + _default(o)
            out.append(text)
        return out

    def option_names(self):
        return [o.name for o in self.c.options]

    def list_element(self):
        """The element type of the list kinds; None for the others."""
        if self.c.argument == "ids":
            return _IDS
        if self.c.argument == "requests":
            return f"std::shared_ptr<{self.request.cpp}>"
        return None


def _default(option):
    v = option.default
    if option.type == "bool":
        return "true" if v else "false"
    if option.type == "int32":
        return str(v)
    return "std::nullopt" if v is None else cpp.string_literal(v)


class RoutingPlan:
    def __init__(self, scope, routing, statuses):
        self.r = routing
        self.calls = [CallPlan(scope, routing, c, statuses) for c in routing.calls]

    def includes(self):
        out = set()
        for p in self.calls:
            for info in (p.request, p.response):
                if info is not None:
                    out.add(info.include)
        return out


def _params(items):
    return ", ".join(items)


def header(scope, plans):
    f = scope.file
    lines = cpp.banner([f.source]) + ["#pragma once", ""]
    lines += ["#include <array>", "#include <cstdint>", "#include <memory>", "#include <optional>",
              "#include <string>", "#include <string_view>", "",
              '#include "network/routing/frame/call_engine.h"',
              '#include "network/routing/frame/routing_frame.h"']
    includes = set().union(*(p.includes() for p in plans))
    lines += [f'#include "{i}"' for i in sorted(includes)]
    lines += ["", cpp.open_namespace("network::routing")]
    for plan in plans:
        lines += [""] + _class_declaration(plan)
    lines += ["", cpp.close_namespace("network::routing")]
    return "\n".join(lines) + "\n"


def _class_declaration(plan):
    r = plan.r
    lines = cpp.comment(r.doc) if r.doc else []
    lines += [f"class {r.name} final : public RoutingFrame<{r.name}> {{", "public:",
              f"    static constexpr std::string_view kClassName = {cpp.string_literal(r.name)};",
              f"    static constexpr std::string_view kName = {cpp.string_literal(r.service)};",
              f"    static constexpr std::string_view kRoute = {cpp.string_literal(r.route)};",
              f"    static constexpr bool kHasEvents = {'true' if r.has_events else 'false'};"]
    for h in r.holders:
        if not h.constants:
            lines.append(f"    struct {h.name} {{}};")
            continue
        lines.append(f"    struct {h.name} {{")
        for name, text in h.constants:
            lines.append(f"        static constexpr std::string_view {name} = {cpp.string_literal(text)};")
        lines.append("    };")
    names = [cpp.string_literal(p.name) for p in plan.calls]
    lines.append("    // The calls in declaration order.")
    if names:
        lines.append(f"    static constexpr std::array<std::string_view, {len(names)}> CALL_NAMES{{")
        lines += cpp.wrap_items(names, "        ")
        lines.append("    };")
    else:
        lines.append("    static constexpr std::array<std::string_view, 0> CALL_NAMES{};")
    lines += ["", f"    {r.name}();", f"    explicit {r.name}(CommunicationPtr communication);",
              f"    {r.name}(CommunicationPtr communication, std::string staticToken);"]
    private = []
    for p in plan.calls:
        lines.append("")
        lines += _overloads(r, p)
        private += _private_declarations(p)
    if private:
        lines += ["", "private:"] + private
    lines.append("};")
    return lines


def _summary(p):
    c = p.c
    what = {"status": "status only", "one": f"one {c.response}", "many": f"many {c.response}"}[c.result]
    arg = {"none": "", "id": ", an id", "ids": ", ids", "request": f", one {c.request}",
           "requests": f", {c.request} list"}[c.argument]
    return f"    // {c.method} {c.path}{arg}: {what}."


def _argument_params(p):
    """(parameter, the value handed on) of the single overload of the id, request and none
    kinds."""
    kind = p.c.argument
    if kind == "id":
        return [f"{_IDS} id"], ["std::move(id)"]
    if kind == "request":
        return [f"std::shared_ptr<{p.request.cpp}> request"], ["std::move(request)"]
    return [], []


def _overloads(r, p):
    lines = [_summary(p)]
    options = p.option_params(True)
    ret = p.returns()
    element = p.list_element()
    if element is None:
        params, _ = _argument_params(p)
        lines += cpp.declaration(f"{ret} {p.name}", _params(params + options), " const;", "    ")
        return lines
    arg = "ids" if p.c.argument == "ids" else "requests"
    single = _IDS if arg == "ids" else element
    lines += cpp.declaration(f"{ret} {p.name}", _params([f"engine::Array<{element}> {arg}"] + options),
                             " const;", "    ")
    lines.append(f"    template <engine::CollectionOf<{element}> C>")
    lines += cpp.declaration(f"{ret} {p.name}", _params([f"std::shared_ptr<C> {arg}"] + options),
                             " const {", "    ")
    captures = ", ".join(["call = MakeCall()", f"{arg} = std::move({arg})"] + p.option_names())
    handed = ", ".join(["call", f"engine::CopyOf<{element}>({arg})"] + p.option_names())
    lines += [f"        return engine::Defer<{p.result()}>([{captures}] {{",
              f"            return Send{p.name}Async({handed});",
              "        });", "    }"]
    lines += cpp.declaration(f"{ret} {p.name}", _params([f"{single} {arg}"] + options), " const;", "    ")
    return lines


def _send_params(p):
    kind = p.c.argument
    first = ["engine::CallPtr call"]
    if kind in ("ids", "requests"):
        first.append(f"engine::Array<{p.list_element()}> {'ids' if kind == 'ids' else 'requests'}")
    else:
        first += _argument_params(p)[0]
    return first + p.option_params(False)


def _private_declarations(p):
    lines = cpp.declaration(f"static platform::async::Task<{p.result()}::Value> Send{p.name}Async",
                            _params(_send_params(p)), ";", "    ")
    if p.c.options:
        lines += cpp.declaration(f"static std::string Serialize{p.name}Options",
                                 _params(p.option_params(False)), ";", "    ")
    return lines


def source(scope, plans):
    f = scope.file
    lines = cpp.banner([f.source]) + [f'#include "{scope.header}"', "",
                                      '#include "network/routing/frame/path_text.h"', "",
                                      cpp.open_namespace("network::routing")]
    for plan in plans:
        lines += [""] + _class_definition(plan)
    lines += ["", cpp.close_namespace("network::routing")]
    return "\n".join(lines) + "\n"


def _desc_name(r, p):
    return f"k{r.name}{p.name}"


def _class_definition(plan):
    r = plan.r
    lines = []
    if plan.calls:
        lines.append("namespace {")
        for p in plan.calls:
            c = p.c
            expected = "{}"
            if c.expected:
                codes = ", ".join(f"RequestStatusCode::{e}" for e in c.expected)
                lines.append(f"constexpr RequestStatusCode {_desc_name(r, p)}Expected[] = {{{codes}}};")
                expected = f"{_desc_name(r, p)}Expected"
            flags = ", ".join("true" if b else "false"
                              for b in (c.log_request, c.log_response, c.validate_version))
            lines.append(f"constexpr CallDesc {_desc_name(r, p)}{{{cpp.string_literal(c.name)}, "
                         f"{cpp.string_literal(c.method)}, {cpp.string_literal(c.path)}, "
                         f"TokenKind::{_TOKENS[c.token]}, {expected}, {flags}}};")
        lines += ["}  // namespace", ""]
    lines += [f"{r.name}::{r.name}() = default;",
              f"{r.name}::{r.name}(CommunicationPtr communication) : RoutingFrame(std::move(communication)) {{}}",
              f"{r.name}::{r.name}(CommunicationPtr communication, std::string staticToken)",
              "    : RoutingFrame(std::move(communication), std::move(staticToken)) {}"]
    for p in plan.calls:
        lines.append("")
        lines += _call_definitions(r, p)
    return lines


def _call_definitions(r, p):
    lines = []
    ret = p.returns()
    options = p.option_params(False)
    names = p.option_names()
    element = p.list_element()
    kind = p.c.argument
    if element is None:
        params, handed = _argument_params(p)
        value = {"id": "id", "request": "request"}.get(kind)
        captures = ", ".join(["call = MakeCall()"] + ([value] if value else []) + names)
        passed = ", ".join(["call"] + ([value] if value else []) + names)
        lines += cpp.declaration(f"{ret} {r.name}::{p.name}", _params(params + options), " const {")
        lines += [f"    return engine::Defer<{p.result()}>([{captures}] {{ return Send{p.name}Async({passed}); }});",
                  "}"]
    else:
        arg = "ids" if kind == "ids" else "requests"
        single = _IDS if arg == "ids" else element
        rest = "".join(", " + n for n in names)
        lines += cpp.declaration(f"{ret} {r.name}::{p.name}",
                                 _params([f"engine::Array<{element}> {arg}"] + options), " const {")
        lines += [f"    return {p.name}<std::vector<{element}>>(std::move({arg}){rest});", "}"]
        lines += cpp.declaration(f"{ret} {r.name}::{p.name}", _params([f"{single} {arg}"] + options),
                                 " const {")
        lines += [f"    return {p.name}(engine::OneOf<{element}>(std::move({arg})){rest});", "}"]
    # The send: one call into the engine.
    lines += cpp.declaration(f"platform::async::Task<{p.result()}::Value> {r.name}::Send{p.name}Async",
                             _params(_send_params(p)), " {")
    if kind in ("request", "requests"):
        factory = "Request(std::move(request))" if kind == "request" else "Requests(std::move(requests))"
        argument = f"engine::BodyArg<{p.request.cpp}>::{factory}"
        engine_call = f"engine::SendBody<{p.result()}, {p.request.cpp}>"
    else:
        argument = {"none": "engine::PathArg::None()", "id": "engine::PathArg::Id(std::move(id))",
                    "ids": "engine::PathArg::Ids(std::move(ids))"}[kind]
        engine_call = f"engine::SendPath<{p.result()}>"
    options_text = f"Serialize{p.name}Options({', '.join(names)})" if names else "std::string()"
    lines += [f"    return {engine_call}(std::move(call), {_desc_name(r, p)}, {argument},",
              f"        {options_text});", "}"]
    if p.c.options:
        lines += cpp.declaration(f"std::string {r.name}::Serialize{p.name}Options", _params(options), " {")
        chain = "".join(f".{_OPTION_WRITERS[o.type]}({cpp.string_literal(o.key)}, {o.name})"
                        for o in p.c.options)
        lines += [f"    return OptionsText(){chain}.Take();", "}"]
    return lines


def _index(args, scopes):
    base = os.path.splitext(args.index)[0]
    include_dir = None
    classes, headers = [], []
    for scope in scopes:
        if scope.header is None:
            raise SchemaError(f'{scope.file.source}: a routing schema lives in a folder named "schema"')
        headers.append(scope.header)
        include_dir = os.path.dirname(scope.header)
        classes += [r for r in scope.file.section("routings")]
    sources = [s.file.source for s in scopes]
    index_include = f"{include_dir}/{args.index}" if include_dir else args.index
    h = cpp.banner(sources) + [
        "#pragma once", "", cpp.open_namespace("network::routing"), "",
        "// Registers every generated routing class with core::routing::RoutingServices, once;",
        "// safe from any thread. Services call it before they read the registry.",
        "void RegisterRoutingServices();", "", cpp.close_namespace("network::routing")]
    s = cpp.banner(sources) + [f'#include "{index_include}"', "", "#include <memory>", "",
                               '#include "network/core/routing/routing_services.h"']
    s += [f'#include "{i}"' for i in sorted(headers)]
    s += ["", cpp.open_namespace("network::routing"), "", "void RegisterRoutingServices() {",
          "    using core::routing::RoutingServices;",
          "    static const bool registered = [] {"]
    for r in classes:
        s.append(f"        RoutingServices::Register({r.name}::kName, [] {{ "
                 f"return std::shared_ptr<core::routing::Routing>({r.name}::Default()); }});")
    s += ["        return true;", "    }();", "    (void)registered;", "}", "",
          cpp.close_namespace("network::routing")]
    return {os.path.join(args.out_dir, args.index): "\n".join(h) + "\n",
            os.path.join(args.out_dir, base + ".cpp"): "\n".join(s) + "\n"}
