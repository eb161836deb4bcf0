"""Bit-packed wire classes of the live-match link: per schema file one header and one source (and
a depfile for the build).

For every class of the file's "wire_classes" section (schema.parse_wire_classes) the header
declares, in the C++ form of the schema's namespace:
    ID, ID_STR and CHANNEL, and the message base's three getters that return them;
    Fields(): the base's fields, then the class's own, as wire names and member pointers in wire
        order (network/link/protocol/wire_fields.h);
    Serialize: the one walk over Fields() (defined in the source);
    Get and Set per field, and Enumerate, Get (by index), Add, Remove (by index) and Num per list
        field, named after the field;
    the constructor, which creates every nested record (the other fields start at zero, empty or
        absent);
and checks the id against its tag at compile time. A class nested in another is declared inside
it and defined after it. Every call of the "wire_calls" section becomes a struct of constants:
REQUEST_ID and REQUEST_ID_STR (with RESPONSE_ID and RESPONSE_ID_STR when it has an answer), and
the message classes as Request (and Response).

Names resolve in the file's own wire classes, then in those and the enumerations of the files it
imports, by declared name ("PlayerChangeMessage.PlayerSwap") or qualified name.
"""

import os

from .. import cpp, model, naming
from ..schema import SchemaError

_SCALARS = {"bool": "bool", "int32": "std::int32_t", "uint32": "std::uint32_t", "float": "float",
            "string": "std::string", "guid": "::KLDMatchProtocol::Guid"}
_BY_VALUE = ("bool", "int32", "uint32", "float", "enum")
_CHANNEL = "::network::link::packet::Channel"
_STREAM = "::network::link::serialization::Stream"
_WIRE = "wire"  # ::KLDMatchProtocol::wire, seen from the protocol's namespaces
_INCLUDES = ("network/link/packet/enums.h", "network/link/protocol/guid.h",
             "network/link/protocol/identifier.h", "network/link/protocol/wire_fields.h",
             "network/link/rpc/message_base.h", "network/link/serialization/stream.h")
_STD_INCLUDES = ("cstddef", "cstdint", "memory", "string", "string_view", "tuple", "utility",
                 "vector")


def add_arguments(parser):
    parser.add_argument("--schema", required=True, help="the schema file")
    parser.add_argument("--out-dir", required=True, help="directory of the generated files")
    parser.add_argument("--depfile", help="write the schema files read, for the build tool")


def emit(args):
    universe = model.Universe(args.source_root)
    scope = universe.load(args.schema)
    f = scope.file
    if not f.section("wire_classes") and not f.section("wire_calls"):
        raise SchemaError(f'{f.source}: no "wire_classes" or "wire_calls" section')
    for other in ("enums", "classes", "handwritten", "routings"):
        if f.section(other):
            raise SchemaError(f'{f.source}: a wire schema has no "{other}" section')
    if scope.header is None:
        raise SchemaError(f'{f.source}: a wire schema lives in a folder named "schema"')
    plan = FilePlan(scope)
    header_path = os.path.join(args.out_dir, f.stem + ".h")
    source_path = os.path.join(args.out_dir, f.stem + ".cpp")
    out = {header_path: plan.header(), source_path: plan.source()}
    if args.depfile:
        deps = " ".join(p.replace(" ", "\\ ") for p in universe.paths())
        out[args.depfile] = f"{header_path} {source_path}: {deps}\n"
    return out


class WireClass:
    """A wire class as the file sees it."""

    def __init__(self, definition, header, own):
        self.d, self.header, self.own = definition, header, own

    @property
    def name(self):
        return self.d.name

    @property
    def qualified(self):
        return f"{self.d.namespace}.{self.d.name}"

    @property
    def cpp(self):
        """The C++ name as the generated file spells it: inside the file's namespace for its own
        classes, fully qualified for imported ones."""
        local = self.d.name.replace(".", "::")
        return local if self.own else naming.cpp_qualified(self.d.namespace, local)

    @property
    def short(self):
        return self.d.name.rsplit(".", 1)[-1]

    @property
    def outer(self):
        return self.d.name.rsplit(".", 1)[0] if "." in self.d.name else None


class Field:
    """One field with its type resolved."""

    def __init__(self, definition, kind, cpp_type, target=None, element=None):
        self.d = definition
        self.kind = kind  # a scalar keyword, "enum", "record" or "list"
        self.cpp_type = cpp_type  # the member's type
        self.target = target  # WireClass of a record, or of a list's record elements
        self.element = element  # a list's element type

    @property
    def member(self):
        return self.d.wire_name + "_"


class FilePlan:
    def __init__(self, scope):
        self.scope, self.file = scope, scope.file
        self.used_headers = set()
        self.own = [WireClass(d, scope.header, True) for d in self.file.section("wire_classes")]
        self.imported = [WireClass(d, s.header, False)
                         for s in scope.imports for d in s.file.section("wire_classes")]
        self.by_name = {c.name: c for c in self.own}
        self.index = {c.name: i for i, c in enumerate(self.own)}
        self._check_ids()
        self.children = {c.name: [] for c in self.own}
        for c in self.own:
            if c.outer is not None:
                if c.outer not in self.index or self.index[c.outer] > self.index[c.name]:
                    raise self._error(c, f"its holder {c.outer} must be declared before it "
                                         "in this file")
                self.children[c.outer].append(c)
        self.bases = {c.name: self._base(c) for c in self.own}
        self.fields = {c.name: [self._field(c, fd) for fd in c.d.fields] for c in self.own}
        self.calls = [self._call(d) for d in self.file.section("wire_calls")]

    def _error(self, c, message):
        return SchemaError(f"{self.file.source}: wire class {c.name}: {message}")

    def _check_ids(self):
        seen = {}
        ids = [(c.d.id, f"class {c.name}") for c in self.own]
        for call in self.file.section("wire_calls"):
            ids.append((call.request_id, f"call {call.name}"))
            if call.response_id is not None:
                ids.append((call.response_id, f"the answer of call {call.name}"))
        for value, what in ids:
            if value in seen:
                raise SchemaError(f"{self.file.source}: {what} has the id of {seen[value]}")
            seen[value] = what

    def _lookup_class(self, name, where):
        if name in self.by_name:
            return self.by_name[name]
        own = [c for c in self.own if c.qualified == name]
        if own:
            return own[0]
        hits = [c for c in self.imported if name in (c.name, c.qualified)]
        if len(hits) > 1:
            places = ", ".join(c.qualified for c in hits)
            raise SchemaError(f"{self.file.source}: {where}: {name} is ambiguous ({places}); "
                              "qualify it")
        if hits:
            self.used_headers.add(hits[0].header)
            return hits[0]
        return None

    def _class_named(self, name, where):
        found = self._lookup_class(name, where)
        if found is None:
            raise SchemaError(f"{self.file.source}: {where}: {name} is no wire class")
        return found

    def _base(self, c):
        if c.d.base is None:
            return None
        base = self._class_named(c.d.base, f"wire class {c.name}")
        if base.own and self.index[base.name] >= self.index[c.name]:
            raise self._error(c, f"its base {base.name} must be declared before it")
        return base

    def _nameable(self, c, target):
        """Whether class c's definition may name `target`: every class that holds it must be
        complete there, or be c itself or one that holds c."""
        if not target.own or target.outer is None:
            return True
        holders = target.name.split(".")[:-1]
        mine = c.name.split(".")
        for j in range(1, len(holders) + 1):
            prefix = ".".join(holders[:j])
            if prefix == ".".join(mine[:j]) and j <= len(mine):
                continue
            if self.index[prefix] >= self.index[c.name]:
                return False
        return True

    def _record(self, c, name, where):
        target = self._class_named(name, where)
        if not self._nameable(c, target):
            raise self._error(c, f"{target.name} must be declared before it")
        return target

    def _field(self, c, fd):
        where = f"wire class {c.name}: field {fd.name}"
        t = fd.type
        if isinstance(t, tuple):
            inner = t[1]
            if inner == "guid":
                return Field(fd, "list", f"std::vector<{_SCALARS['guid']}>", element="guid")
            target = self._record(c, inner, where)
            return Field(fd, "list", f"std::vector<std::shared_ptr<{target.cpp}>>", target=target,
                         element="record")
        if t in _SCALARS:
            return Field(fd, t, _SCALARS[t])
        target = self._lookup_class(t, where)
        if target is not None:
            if not self._nameable(c, target):
                raise self._error(c, f"{target.name} must be declared before it")
            if target is c:
                raise self._error(c, "a class cannot hold itself inline")
            return Field(fd, "record", f"std::shared_ptr<{target.cpp}>", target=target)
        info = self.scope.lookup(t, where)
        if not isinstance(info, model.EnumInfo):
            raise SchemaError(f"{self.file.source}: {where}: {t} is no wire class or enumeration")
        self.used_headers.add(info.include)
        return Field(fd, "enum", info.cpp)

    def _call(self, d):
        where = f"wire call {d.name}"
        request = self._class_named(d.request, where)
        response = self._class_named(d.response, where) if d.response else None
        return d, request, response

    # --- The header ---------------------------------------------------------------------------

    def header(self):
        f = self.file
        lines = cpp.banner([f.source]) + ["#pragma once"]
        if f.doc:
            lines += cpp.comment(f.doc)
        lines.append("")
        lines += [f"#include <{h}>" for h in _STD_INCLUDES]
        lines.append("")
        headers = sorted(set(_INCLUDES) | (self.used_headers - {self.scope.header}))
        lines += [f'#include "{h}"' for h in headers]
        lines += ["", cpp.open_namespace(f.cpp_namespace), ""]
        top = [c for c in self.own if c.outer is None]
        if top:
            lines += [f"class {c.short};" for c in top] + [""]
        for c in self.own:
            lines += self._class(c) + [""]
        for d, request, response in self.calls:
            lines += self._call_struct(d, request, response) + [""]
        lines += [cpp.close_namespace(f.cpp_namespace), ""]
        return "\n".join(lines)

    def _local(self, c):
        """The C++ name of an own class inside the file's namespace ("Outer::Inner")."""
        return c.name.replace(".", "::")

    def _class(self, c):
        base = self.bases[c.name]
        base_cpp = base.cpp if base else "::KLDMatchProtocol::MessageBase"
        fields = self.fields[c.name]
        name = self._local(c)
        lines = cpp.comment(c.d.doc) if c.d.doc else []
        lines.append(f"class {name} : public {base_cpp} {{")
        lines.append("public:")
        children = self.children[c.name]
        if children:
            lines += [f"    class {k.short};" for k in children] + [""]
        lines += [
            f"    static constexpr std::uint32_t ID = {c.d.id};",
            f"    static constexpr std::string_view ID_STR = {cpp.string_literal(c.d.tag)};",
            f"    static constexpr {_CHANNEL} CHANNEL = {_CHANNEL}::{c.d.channel};",
            "",
        ]
        if any(fl.kind == "record" for fl in fields):
            lines.append(f"    {c.short}();")
            lines.append("")
        lines += [
            "    std::uint32_t GetTypeId() const override { return ID; }",
            "    std::string_view GetTypeIdString() const override { return ID_STR; }",
            f"    {_CHANNEL} GetNetworkChannel() const override {{ return CHANNEL; }}",
            f"    bool Serialize({_STREAM}& stream) override;",
            "",
            "    // The fields in wire order" + (": the base's, then these." if base else "."),
            "    static constexpr auto Fields() {",
        ]
        entries = [f'{_WIRE}::Field{{{cpp.string_literal(fl.d.wire_name)}, '
                   f'&{c.short}::{fl.member}}}' for fl in fields]
        if base:
            lines += ["        return std::tuple_cat(", f"            {base.cpp}::Fields(),"]
            lines += _call_lines("std::make_tuple", entries, "            ", ");")
        else:
            lines += _call_lines("return std::make_tuple", entries, "        ", ";")
        lines.append("    }")
        for fl in fields:
            lines.append("")
            lines += self._accessors(fl)
        if fields:
            lines += ["", "private:"]
            for fl in fields:
                init = "{}" if fl.kind in _BY_VALUE else ""
                lines.append(f"    {fl.cpp_type} {fl.member}{init};")
        lines.append("};")
        lines.append(f"static_assert(IsIdentifierTag({name}::ID, {name}::ID_STR),")
        lines.append(f'              "{c.name}: the tag is not the id\'s");')
        return lines

    def _accessors(self, fl):
        n, m, t = fl.d.name, fl.member, fl.cpp_type
        lines = cpp.comment(fl.d.doc, "    ") if fl.d.doc else []
        if fl.kind == "list":
            element = t[len("std::vector<"):-1]
            functions = [
                (f"const {t}& Enumerate{n}() const", f"return {m};"),
                (f"const {element}& Get{n}(std::size_t index) const",
                 f"return {_WIRE}::ElementAt({m}, index);"),
                (f"void Add{n}({element} value)", f"{m}.push_back(std::move(value));"),
                (f"void Remove{n}(std::size_t index)", f"{_WIRE}::RemoveAt({m}, index);"),
                (f"std::size_t Num{n}() const", f"return {m}.size();"),
            ]
        elif fl.kind in _BY_VALUE:
            functions = [(f"{t} Get{n}() const", f"return {m};"),
                         (f"void Set{n}({t} value)", f"{m} = value;")]
        elif fl.kind == "guid":
            functions = [(f"const {t}& Get{n}() const", f"return {m};"),
                         (f"void Set{n}(const {t}& value)", f"{m} = value;")]
        else:
            functions = [(f"const {t}& Get{n}() const", f"return {m};"),
                         (f"void Set{n}({t} value)", f"{m} = std::move(value);")]
        for signature, body in functions:
            lines += _inline(signature, body)
        return lines

    def _call_struct(self, d, request, response):
        lines = cpp.comment(d.doc) if d.doc else []
        lines += [
            f"struct {d.name} {{",
            f"    {d.name}() = delete;",
            "",
            f"    static constexpr std::uint32_t REQUEST_ID = {d.request_id};",
            f"    static constexpr std::string_view REQUEST_ID_STR = "
            f"{cpp.string_literal(d.request_tag)};",
        ]
        if response:
            lines += [
                f"    static constexpr std::uint32_t RESPONSE_ID = {d.response_id};",
                f"    static constexpr std::string_view RESPONSE_ID_STR = "
                f"{cpp.string_literal(d.response_tag)};",
            ]
        lines += ["", f"    using Request = {request.cpp};"]
        if response:
            lines.append(f"    using Response = {response.cpp};")
        lines.append("};")
        check = f"IsIdentifierTag({d.name}::REQUEST_ID, {d.name}::REQUEST_ID_STR)"
        if response:
            lines.append(f"static_assert({check} &&")
            lines.append(f"                  IsIdentifierTag({d.name}::RESPONSE_ID, "
                         f"{d.name}::RESPONSE_ID_STR),")
        else:
            lines.append(f"static_assert({check},")
        lines.append(f'              "{d.name}: a tag is not its id\'s");')
        return lines

    # --- The source ---------------------------------------------------------------------------

    def source(self):
        f = self.file
        lines = cpp.banner([f.source]) + [f'#include "{self.scope.header}"', ""]
        lines += [cpp.open_namespace(f.cpp_namespace), ""]
        for c in self.own:
            name = self._local(c)
            records = [fl for fl in self.fields[c.name] if fl.kind == "record"]
            if records:
                lines.append(f"{name}::{c.short}()")
                for i, fl in enumerate(records):
                    lead = "    : " if i == 0 else "      "
                    end = "," if i < len(records) - 1 else " {}"
                    lines.append(f"{lead}{fl.member}(std::make_shared<{fl.target.cpp}>()){end}")
                lines.append("")
            lines += [
                f"bool {name}::Serialize({_STREAM}& stream) {{",
                f"    return {_WIRE}::SerializeFields(*this, stream);",
                "}",
                "",
            ]
        lines += [cpp.close_namespace(f.cpp_namespace), ""]
        return "\n".join(lines)


def _inline(signature, body, indent="    ", width=100):
    """An inline member function: on one line when it fits, else its body on a line of its own."""
    line = f"{indent}{signature} {{ {body} }}"
    if len(line) <= width:
        return [line]
    return [f"{indent}{signature} {{", f"{indent}    {body}", f"{indent}}}"]


def _call_lines(head, args, indent, tail, width=100):
    """`head(args...)tail` on one line when it fits, else one argument a line."""
    line = f"{indent}{head}({', '.join(args)}){tail}"
    if len(line) <= width:
        return [line]
    lines = [f"{indent}{head}("]
    lines += [f"{indent}    {a}," for a in args[:-1]]
    lines.append(f"{indent}    {args[-1]}){tail}")
    return lines
