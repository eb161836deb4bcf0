"""The served-call table of the local service: one constant row per call of the routing classes of
the schemas (schema.parse_routings), in schema order and, within a routing, in declaration order.

Per run over routing schemas <stem>.json, with --name N (a snake_case file stem):
    <N>.h            declares, in tools::local_service::calls, the index <Pascal N>() over every
                     row and <RoutingClass>Calls() per routing class;
    <N>.cpp          defines the index;
    <stem>_calls.cpp defines the rows of one schema's routings.
A row (tools/local_service/calls/served_call.h) holds the routing class and its service, the call's
name, method and path ("/" + route + "/" + the name in lower case, as CallPath builds it), argument,
result and token kinds, the expected codes, the options (key and type), and for the request and
response classes their world::kMessageClass (description, envelope reading and writing).
"""

import os

from .. import cpp, model
from ..schema import SchemaError
from .routings import CallPlan, status_names

_ARGUMENTS = {"none": "None", "id": "Id", "ids": "Ids", "request": "Request", "requests": "Requests"}
_RESULTS = {"status": "Status", "one": "One", "many": "Many"}
_TOKENS = {"bearer": "Bearer", "none": "None", "refresh": "Refresh"}
_OPTION_TYPES = {"bool": "Flag", "int32": "Integer", "text": "Text"}
_NAMESPACE = "tools::local_service::calls"
_ROW_HEADER = "tools/local_service/calls/served_call.h"
_STATUS_HEADER = "network/core/status/request_status_code.h"


def add_arguments(parser):
    parser.add_argument("--schema", required=True, nargs="+", help="the routing schema files")
    parser.add_argument("--out-dir", required=True, help="directory of the generated files")
    parser.add_argument("--include-dir", required=True, help="include path of the generated header's folder")
    parser.add_argument("--name", required=True, help="stem of the index header and source")
    parser.add_argument("--depfile", help="write the files read, for the build tool")


def pascal(stem):
    return "".join(word[:1].upper() + word[1:] for word in stem.split("_"))


def emit(args):
    universe = model.Universe(args.source_root)
    scopes = [universe.load(s) for s in args.schema]
    status_path = os.path.join(universe.source_root, _STATUS_HEADER)
    statuses = status_names(status_path)
    plans = []  # (scope, [(routing, [(call, request info, response info)])])
    for scope in scopes:
        routings = scope.file.section("routings")
        if not routings:
            raise SchemaError(f'{scope.file.source}: no "routings" section')
        plans.append((scope, [(r, [_call(scope, r, c, statuses) for c in r.calls]) for r in routings]))
    header_name = args.name + ".h"
    include = f"{args.include_dir}/{header_name}" if args.include_dir else header_name
    out = {os.path.join(args.out_dir, header_name): _header(scopes, plans, args.name),
           os.path.join(args.out_dir, args.name + ".cpp"): _index(scopes, plans, args.name, include)}
    stems = set()
    for scope, routings in plans:
        stem = scope.file.stem
        if stem in stems:
            raise SchemaError(f"{scope.file.source}: a second schema of the stem {stem}")
        stems.add(stem)
        out[os.path.join(args.out_dir, f"{stem}_calls.cpp")] = _rows(scope, routings, include)
    if args.depfile:
        # In the order of the outputs: ninja reads a depfile only when it names the first one (the
        # header) first, and runs the generator again at every build otherwise.
        targets = " ".join(out)
        deps = " ".join(p.replace(" ", "\\ ") for p in universe.paths() + [os.path.abspath(status_path)])
        out[args.depfile] = f"{targets}: {deps}\n"
    return out


def _call(scope, routing, call, statuses):
    """(call, request class, response class); the classes resolve as the routing classes resolve them."""
    plan = CallPlan(scope, routing, call, statuses)
    return call, plan.request, plan.response


def _header(scopes, plans, name):
    lines = cpp.banner([s.file.source for s in scopes]) + [
        "#pragma once", "", "#include <span>", "", f'#include "{_ROW_HEADER}"', "",
        cpp.open_namespace(_NAMESPACE), "",
        "// Every row: routing by routing in schema order, each routing's calls in declaration order.",
        f"std::span<const ServedCall> {pascal(name)}();"]
    lines.append("// The rows of one routing class.")
    for _, routings in plans:
        for routing, _ in routings:
            lines.append(f"std::span<const ServedCall> {routing.name}Calls();")
    lines += ["", cpp.close_namespace(_NAMESPACE)]
    return "\n".join(lines) + "\n"


def _index(scopes, plans, name, include):
    functions = [f"{routing.name}Calls()" for _, routings in plans for routing, _ in routings]
    lines = cpp.banner([s.file.source for s in scopes]) + [
        f'#include "{include}"', "", "#include <vector>", "", cpp.open_namespace(_NAMESPACE), "",
        f"std::span<const ServedCall> {pascal(name)}() {{",
        "    static const std::vector<ServedCall> rows = [] {",
        "        std::vector<ServedCall> all;"]
    for f in functions:
        lines.append(f"        for (const ServedCall& row : {f}) all.push_back(row);")
    lines += ["        return all;", "    }();", "    return rows;", "}", "", cpp.close_namespace(_NAMESPACE)]
    return "\n".join(lines) + "\n"


def _rows(scope, routings, include):
    includes = set()
    for _, calls in routings:
        for _, request, response in calls:
            for info in (request, response):
                if info is not None:
                    includes.add(info.include)
    lines = cpp.banner([scope.file.source]) + [f'#include "{include}"', ""]
    if includes:
        lines += [f'#include "{i}"' for i in sorted(includes)] + [""]
    lines += [cpp.open_namespace(_NAMESPACE), "namespace {", "",
              "using network::core::status::RequestStatusCode;", "using network::routing::TokenKind;"]
    for routing, calls in routings:
        lines.append("")
        names = []
        for call, request, response in calls:
            prefix = f"k{routing.name}{call.name}"
            expected = options = "{}"
            if call.expected:
                codes = ", ".join(f"RequestStatusCode::{e}" for e in call.expected)
                lines.append(f"constexpr RequestStatusCode {prefix}Expected[] = {{{codes}}};")
                expected = f"{prefix}Expected"
            if call.options:
                items = ", ".join(f"{{{cpp.string_literal(o.key)}, OptionType::{_OPTION_TYPES[o.type]}}}"
                                  for o in call.options)
                lines.append(f"constexpr OptionDesc {prefix}Options[] = {{{items}}};")
                options = f"{prefix}Options"
            names.append((call, request, response, expected, options))
        lines.append(f"constexpr ServedCall k{routing.name}Rows[] = {{")
        for call, request, response, expected, options in names:
            path = "/" + routing.route + "/" + call.name.lower()
            fields = [cpp.string_literal(routing.name), cpp.string_literal(routing.service),
                      cpp.string_literal(call.name), cpp.string_literal(call.method), cpp.string_literal(path),
                      f"ArgumentKind::{_ARGUMENTS[call.argument]}", f"ResultKind::{_RESULTS[call.result]}",
                      f"TokenKind::{_TOKENS[call.token]}", expected, options,
                      _message(request), _message(response)]
            lines.append("    {")
            lines += cpp.wrap_items(fields, "        ")
            lines.append("    },")
        lines.append("};")
    lines += ["", "}  // namespace", ""]
    for routing, calls in routings:
        if calls:
            lines.append(f"std::span<const ServedCall> {routing.name}Calls() {{ return k{routing.name}Rows; }}")
        else:
            lines.append(f"std::span<const ServedCall> {routing.name}Calls() {{ return {{}}; }}")
    lines += ["", cpp.close_namespace(_NAMESPACE)]
    text = "\n".join(lines) + "\n"
    # A routing without calls has no rows array (a zero-length array is no C++).
    for routing, calls in routings:
        if not calls:
            text = text.replace(f"constexpr ServedCall k{routing.name}Rows[] = {{\n}};\n", "")
    return text


def _message(info):
    return "nullptr" if info is None else f"&world::kMessageClass<{info.cpp}>"
